#pragma once
// Timings and looks of the front-end screens: seconds, scale factors,
// opacities 0-255.

namespace cf::timing {

constexpr float kLogoShown = 2.0f;           // maker logo alone, before the cross-fade
constexpr float kLogoCrossFade = 0.5f;       // both logos fading
constexpr float kLogoPublisherShown = 2.0f;  // from the cross-fade to the hand-over
constexpr float kSceneFade = 0.5f;           // fade between screens

constexpr float kOverlaySlide = 0.25f;      // an overlay moving in or out
constexpr float kRippleGrow = 0.25f;        // a button's ripple growing
constexpr float kRippleFade = 0.5f;         // and fading out meanwhile
constexpr float kRippleScale = 1.3f;        // replay and exit ripples
constexpr float kNextRippleScale = 1.5f;    // the next ripple
constexpr unsigned char kDimOpacity = 150;  // the dimming layer under an overlay

}  // namespace cf::timing
