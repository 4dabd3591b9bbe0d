#pragma once
// Where the front end offers to watch a level's kept run (ReplayWatch.h):
// a "WATCH" button on the result screen, and a small watch badge on the
// level grid's tile of each open level that has one. A tap starts the watch.

namespace cf {

class Node;
class PillButton;

// The result screen's "WATCH" button for level `levelNumber`, added to
// `layer` (a design-sized layer) beside the play buttons, or nullptr when
// the level has no kept run. Its touches are the screen's to take; its name
// is kWatchButtonName.
inline constexpr const char* kWatchButtonName = "watchButton";
PillButton* AddResultWatchButton(Node* layer, int levelNumber);

// Shows the watch badge on `levelNode`'s tile when level `levelNumber` is
// offered and has a kept run, else hides it; the badge is made at first use
// and takes its own taps, before the tile's.
void ShowTileWatchBadge(Node* levelNode, int levelNumber, bool offered);
// Switches the badge's taps on or off with its grid's.
void SetTileWatchTouch(Node* levelNode, bool on);
// The badge of `levelNode`, or nullptr before it is made.
PillButton* GetTileWatchBadge(const Node* levelNode);

}  // namespace cf
