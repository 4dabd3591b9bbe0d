#pragma once
// Labels drawn on the buttons of the pause overlay and the failure screen.

#include <string_view>

#include "engine/math/Geometry.h"

namespace cf {

class Node;

struct ButtonLabel {
  std::string_view button;  // sprite the label is added to
  std::string_view text;
  std::string_view font;
  float size;     // points
  bool coloured;  // false: the label's default colour
  Color3B colour;
  std::string_view position;  // child of the button giving the label's place
};

// Adds the label to its button below `root`; nothing when the button is missing.
void AddButtonLabel(Node* root, const ButtonLabel& label);

// Restarts the named animation of a node and makes it the active one; nothing
// when the node or the animation is missing.
void PlayNodeAnimation(Node* node, std::string_view animation);

}  // namespace cf
