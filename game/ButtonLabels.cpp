/*
 * Looks up buttons and their place markers by name in a loaded node tree to put text on them, and
 * restarts named node animations; whatever is not found is skipped without an error.
 */
#include "game/ButtonLabels.h"

#include <string>

#include "engine/scene/Label.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

void AddButtonLabel(Node* root, const ButtonLabel& spec) {
  LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(root);
  Node* button = protocol ? protocol->getChildNodeWithName(std::string(spec.button)) : nullptr;
  if (!button) return;
  Label* label = Label::createWithTTF(std::string(spec.text), std::string(spec.font), spec.size);
  if (spec.coloured) label->setColor(spec.colour);
  LHNodeProtocol* buttonProtocol = LHNodeProtocol::LHGetNodeProtocol(button);
  // The marker's position is relative to its own parent, so it goes through world space into the
  // button's space, where the label is added.
  if (Node* place = buttonProtocol
                        ? buttonProtocol->getChildNodeWithName(std::string(spec.position))
                        : nullptr)
    label->setPosition(
        button->convertToNodeSpace(place->getParent()->convertToWorldSpace(place->getPosition())));
  button->addChild(label);
}

void PlayNodeAnimation(Node* node, std::string_view name) {
  auto* animated = dynamic_cast<LHNodeAnimationProtocol*>(node);
  // The cast also gives null for a null node, so one test covers both cases.
  if (!animated) return;
  LHAnimation* animation = animated->getAnimationWithName(std::string(name));
  if (!animation) return;
  animation->restart();
  animated->setActiveAnimation(animation);
}

}  // namespace cf
