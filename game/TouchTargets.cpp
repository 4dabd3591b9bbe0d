/*
 * Decides whether a touch falls on a control and hooks one listener up to several controls. The
 * touch and event checks all narrow down to PointIsOnNode, which does the geometry.
 */
#include "game/TouchTargets.h"

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "game/GameSound.h"
#include "game/SoundFiles.h"

namespace cf {

bool TouchIsOnNode(const Touch* touch, const Node* node) {
  return touch && PointIsOnNode(touch->getLocation(), node);
}

bool PointIsOnNode(Vec2 scenePoint, const Node* node) {
  if (!node) return false;
  // In the node's own space the rectangle starts at the origin, wherever the node sits in the
  // scene.
  const Vec2 local = node->convertToNodeSpace(scenePoint);
  return Rect(Vec2(), node->getContentSize()).containsPoint(local);
}

bool TouchIsOnTarget(const Touch* touch, const Event* event) {
  return event && TouchIsOnNode(touch, event->getCurrentTarget());
}

bool PressButton(const Touch* touch, const Event* event) {
  if (!TouchIsOnTarget(touch, event)) return false;
  GameSound::GetInstance()->PlaySound(sounds::kButtonPress1);
  return true;
}

std::string TargetName(const Event* event) {
  const Node* target = event ? event->getCurrentTarget() : nullptr;
  return target ? target->getName() : std::string();
}

void AttachToControls(EventListenerTouchOneByOne* listener, Node* const* nodes, int count) {
  // Tracks the first node that exists, not index 0: for {null, a, b}, a gets the listener itself
  // and b a clone.
  bool first = true;
  for (int i = 0; i < count; ++i) {
    Node* node = nodes[i];
    if (!node) continue;
    EventListener* l = first ? listener : listener->clone();
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, node);
    first = false;
  }
}

}  // namespace cf
