#pragma once
// Tuning of cameras and pinch or wheel zoom: every fixed number of the
// subsystem, with its unit, in one place. Zoom values are scales of the game
// world layer (1: one world point per screen point).

namespace cf::camera {

// Lowest zoom a camera allows before its document is read, and the lowest a
// document camera allows unless a restriction to a world larger than the
// screen asks for more (then the world must fill the screen).
constexpr float kMinimumZoomAtConstruction = 0.01f;
constexpr float kMinimumZoom = 0.1f;

// Zoom change per qualifying two-finger move (scale units; the sign follows
// the fingers: apart zooms in, together zooms out).
constexpr float kPinchZoomStep = 0.2f;
// Zoom change per wheel notch, as a fraction of the current zoom.
constexpr float kWheelZoomFraction = 0.025f;

// With smooth movement, the share of each frame's travel the look-ahead
// offset takes (the rest of the way is left for later frames).
constexpr float kSmoothShare = 0.5f;

// Timed looks and zooms run on game time, milliseconds per second.
constexpr double kMillisecondsPerSecond = 1000.0;

}  // namespace cf::camera
