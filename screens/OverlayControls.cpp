/*
 * Gives overlays their labels, their touch tests and their slide. Labels take their place from a
 * document node found by name. Press and release go through the same visibility and hit test, so a
 * control hidden between the two does not count as released on. A slide is tagged, so that the
 * next one on the same overlay can replace it.
 */
#include "screens/OverlayControls.h"

#include "engine/actions/Actions.h"
#include "engine/input/Event.h"
#include "engine/scene/Label.h"
#include "game/GameSound.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "runtime/LHNodeProtocol.h"

namespace cf {

Node* FindNamed(const Node* root, std::string_view name) {
  auto* protocol = LHNodeProtocol::LHGetNodeProtocol(const_cast<Node*>(root));
  return protocol ? protocol->getChildNodeWithName(std::string(name)) : nullptr;
}

Label* AddLabelAt(Node* owner, const Node* place, const std::string& text, float size,
                  const Color3B& colour) {
  if (!owner) return nullptr;
  Label* label = Label::createWithTTF(text, kFrontEndFont, size);
  label->setColor(colour);
  if (place) {
    // The anchor comes along with the position, so the label lines up the way the node does.
    label->setAnchorPoint(place->getAnchorPoint());
    label->setPosition(place->getPosition());
  }
  owner->addChild(label);
  return label;
}

Label* AddPlacedLabel(Node* owner, const PlacedLabel& spec) {
  return AddLabelAt(owner, FindNamed(owner, spec.place), std::string(spec.text), spec.size,
                    spec.colour);
}

namespace {

// The control and everything above it are shown.
bool shown(const Node* node) {
  // A hidden ancestor does not clear its children's own flags, so the whole chain is walked up to
  // the root.
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

bool onVisibleTarget(const Touch* touch, const Event* event) {
  const Node* target = event ? event->getCurrentTarget() : nullptr;
  return target && shown(target) && TouchIsOnTarget(touch, event);
}

// The slide of an overlay, so that the next one replaces it.
constexpr int kSlideTag = 0x736c6964;

}  // namespace

bool PressOverlayControl(const Touch* touch, const Event* event) {
  if (!onVisibleTarget(touch, event)) return false;
  GameSound::GetInstance()->PlaySound(sounds::kButtonPressed);
  return true;
}

bool ReleasedOnControl(const Touch* touch, const Event* event) {
  return onVisibleTarget(touch, event);
}

void SlideOverlayTo(Node* overlay, Vec2 to, bool in, float seconds) {
  if (!overlay) return;
  // Also cancels a pending hide: without this, an overlay brought back during its way out would
  // vanish when the old sequence finished.
  overlay->stopActionByTag(kSlideTag);
  Action* slide = nullptr;
  if (in) {
    overlay->setVisible(true);
    slide = MoveTo::create(seconds, to);
  } else {
    slide = Sequence::create(MoveTo::create(seconds, to),
                             CallFunc::create([overlay] { overlay->setVisible(false); }));
  }
  slide->setTag(kSlideTag);
  overlay->runAction(slide);
}

}  // namespace cf
