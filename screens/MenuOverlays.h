#pragma once
// The overlays the main menu slides in over its dimming layer: the about
// text, sharing and the score board. Each is made once per menu, on the UI
// layer, out of view below the window.

namespace cf {

class Node;

enum class MenuOverlay { About, Share, Leaderboard };

// The overlay as a child of `parent`, or nullptr when it cannot be made (the
// menu's button for it then does nothing).
Node* CreateMenuOverlay(MenuOverlay which, Node* parent);

}  // namespace cf
