#pragma once
// The names of the notifications the game's screens post to each other
// through the engine's NotificationCenter. Poster and observer both name
// them from here.

namespace cf::notification {

// The level grid, after it set GameEngine's currentLevel: the main menu
// replaces itself with that level.
inline constexpr char kLaunchLevel[] = "LaunchLevel";
// The about overlay's close control: the main menu slides it away.
inline constexpr char kRemoveAboutScreen[] = "RemoveAboutScreen";
// The share overlay's close control: the main menu slides it away.
inline constexpr char kRemoveShareScreen[] = "RemoveShareScreen";
// The score board's close control: the main menu or the result screen
// slides it away.
inline constexpr char kRemoveLeaderboard[] = "RemoveLeaderboard";
// The pause overlay's continue control: the level scene clears its pause.
inline constexpr char kGamePaused[] = "GamePaused";

}  // namespace cf::notification
