#pragma once
// A small text button drawn by code, in the menus' panel style: a rounded
// indigo pill with a 4 pt cream outline and bold cream text with a darker
// shadow. Used where the documents have no button to offer (watching a
// kept run). Its content rectangle is the pill, so the game's touch rule
// (TouchTargets.h) and the key focus treat it as any document button.

#include <string>

#include "engine/scene/Node.h"

namespace cf {

class Label;

class PillButton : public Node {
 public:
  // Autoreleased; named `name` (what TargetName gives its touches). `height`
  // in points; the width follows the text.
  static PillButton* create(const std::string& name, const std::string& text, float height);
  void setText(const std::string& text);
  Label* getLabel() const { return label_; }
  // True when `scenePoint` lies on the pill, shown.
  bool contains(Vec2 scenePoint) const;

 private:
  void redraw();
  Label* label_ = nullptr;          // child
  class DrawNode* pill_ = nullptr;  // child
  float height_ = 0;
};

}  // namespace cf
