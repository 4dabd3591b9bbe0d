/*
 * Builds the labels, star counts, progress bars and animation poses used across the menu; the
 * helpers keep no state of their own.
 */
#include "screens/MenuWidgets.h"

#include "engine/scene/Label.h"
#include "game/Utility.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "screens/MenuTables.h"

namespace cf {

Label* AddLabelAt(Node* parent, const std::string& text, float size, const Node* spot) {
  Label* label = Label::createWithTTF(text, menu::kRegularFont, size);
  // Copied without conversion, so the spot has to share the parent's coordinate space.
  if (spot) label->setPosition(spot->getPosition());
  parent->addChild(label);
  return label;
}

std::string StarsOutOf(int won, int max) {
  Utility* u = Utility::GetInstance();
  return u->stringFromInt(won) + " / " + u->stringFromInt(max);
}

void ShowFraction(Node* bar, int won, int max) {
  if (!bar) return;
  // 3 of 12 gives a scale of 0.25; a max of 0 or less gives an empty bar, not a division by zero.
  bar->setScaleX(max > 0 ? float(won) / float(max) : 0.0f);
  bar->setScaleY(1.0f);
}

void ShowAnimationFrame(Node* node, std::string_view animation, int frame) {
  auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(node);
  LHAnimation* a = animated ? animated->getAnimationWithName(std::string(animation)) : nullptr;
  if (!a) return;
  a->restart();
  a->setCurrentFrame(float(frame));
}

}  // namespace cf
