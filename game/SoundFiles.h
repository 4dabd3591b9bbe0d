#pragma once
// Paths of the game's music and effects, relative to the resource root.

#include <array>

namespace cf::sounds {

inline constexpr const char* kMorningMusic = "Sounds/Morning_Music_01.mp3";
inline constexpr const char* kDoubleMusic = "Sounds/Double_Music_01.mp3";
inline constexpr const char* kBlueMusic = "Sounds/Blue_Music_01.mp3";
inline constexpr const char* kMatchMusic = "Sounds/Match_Music_01.mp3";
// Track of each playable zone, by zone index; also the menu's random picks.
inline constexpr std::array<const char*, 4> kZoneMusic = {kMorningMusic, kDoubleMusic, kBlueMusic,
                                                          kMatchMusic};

inline constexpr const char* kButtonPressed = "Sounds/ogg/ButtonPressed.ogg";  // menus, overlays
inline constexpr const char* kButtonPress1 =
    "Sounds/ogg/ButtonPress1.ogg";  // level, pause, failure
inline constexpr const char* kShapeSettle = "Sounds/ogg/shapeSettle.ogg";
inline constexpr const char* kLevelComplete = "Sounds/LevelComplete_01.wav";
inline constexpr const char* kLost = "Sounds/Lost.wav";

}  // namespace cf::sounds
