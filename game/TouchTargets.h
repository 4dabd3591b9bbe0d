#pragma once
// The hit rule shared by every control of the game's scenes and overlays: a
// touch belongs to a control when its location, taken into the control's own
// node space, lies inside (0, 0, width, height) of it, edges included.

#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Node;
class Touch;

// True when the touch lies on `node` (false for no node).
bool TouchIsOnNode(const Touch* touch, const Node* node);
// The same for a point in scene points.
bool PointIsOnNode(Vec2 scenePoint, const Node* node);
// The same for the node the event is being delivered to.
bool TouchIsOnTarget(const Touch* touch, const Event* event);
// A level or overlay button's touch began: on the target it plays the button
// sound and claims the touch (true); elsewhere it refuses it.
bool PressButton(const Touch* touch, const Event* event);
// The engine name of the event's target; "" without a target.
std::string TargetName(const Event* event);

// Registers `listener` on the first node and clones of it on the others, at
// scene-graph priority; null nodes are skipped.
void AttachToControls(EventListenerTouchOneByOne* listener, Node* const* nodes, int count);

}  // namespace cf
