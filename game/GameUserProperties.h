#pragma once
// Makes the game's user-property classes known to the scene runtime. The app
// calls it once at start, before the first document loads.

namespace cf {

void RegisterGameUserProperties();

}  // namespace cf
