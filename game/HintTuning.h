#pragma once
// Tuning of the hints: timings in seconds, lengths in points, colours 0-1.

#include "engine/math/Geometry.h"

namespace cf::hint {

// The ghost of the next drop: a pale fill inside a light line on a dark rim,
// which reads on every zone's sky and over the platforms.
constexpr Color4F kGhostFill{0.88f, 0.95f, 1.0f, 0.38f};
constexpr Color4F kGhostLine{0.95f, 0.98f, 1.0f, 1.0f};
constexpr Color4F kGhostRim{0.10f, 0.10f, 0.28f, 0.75f};
constexpr float kGhostLineWidth = 2.0f;  // on each side of the outline: 4 points
constexpr float kGhostRimWidth = 4.0f;   // the dark rim under it: 8 points
// The soft pulse: out to this scale and opacity and back, forever.
constexpr float kPulseHalf = 0.6f;
constexpr float kPulseScale = 1.06f;
constexpr int kPulseOpacity = 150;
// Over the shapes and platforms of the game world, under the level's pop-ups.
constexpr int kGhostZ = 900;

// "with a hint" on the result screen.
constexpr Color3B kResultNoteColour{225, 242, 255};
constexpr float kResultNoteSize = 26;
// Its place is under the score; when that says more, this far above "LEVEL SCORE"'s centre.
constexpr float kResultNoteAboveTitle = 36;

}  // namespace cf::hint
