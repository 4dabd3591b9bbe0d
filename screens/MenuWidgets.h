#pragma once
// Small pieces the menu, its cards and its grid share.

#include <string>
#include <string_view>

namespace cf {

class Label;
class Node;

// A "fonts/Regular.ttf" label of `size` points added to `parent` at the
// position of `spot` (the parent's origin without one).
Label* AddLabelAt(Node* parent, const std::string& text, float size, const Node* spot);
// "won / max", both in decimal.
std::string StarsOutOf(int won, int max);
// A progress bar filled to won / max along x (empty for max 0).
void ShowFraction(Node* bar, int won, int max);
// Poses a node on a frame of its named animation without making it active:
// restart, then the frame. Nothing when the node or animation is missing.
void ShowAnimationFrame(Node* node, std::string_view animation, int frame);

}  // namespace cf
