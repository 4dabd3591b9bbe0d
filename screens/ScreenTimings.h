#pragma once
// Timings of the front-end screens, in seconds.

namespace cf::timing {

constexpr float kLogoShown = 2.0f;           // maker logo alone, before the cross-fade
constexpr float kLogoCrossFade = 0.5f;       // both logos fading
constexpr float kLogoPublisherShown = 2.0f;  // from the cross-fade to the hand-over
constexpr float kSceneFade = 0.5f;           // fade between screens

}  // namespace cf::timing
