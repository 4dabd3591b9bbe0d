#pragma once
// Connects the game's scenes to the front end's screens (game/SceneRoutes.h).
// The application calls it once at start-up, tests before they play a level.

namespace cf {

void installFrontEndRoutes();

}  // namespace cf
