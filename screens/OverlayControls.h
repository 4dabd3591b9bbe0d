#pragma once
// What the front end's overlays and screens share: labels placed where a
// document node says, the rule of their controls (a touch counts only on a
// control shown with everything above it, inside its own content rectangle)
// and the slide of an overlay in and out of view.

#include <string>
#include <string_view>

#include "engine/math/Geometry.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Label;
class Node;
class Touch;

inline constexpr const char* kFrontEndFont = "fonts/Regular.ttf";

// A label of the front end: placed at the document node `place`.
struct PlacedLabel {
  std::string_view place;
  std::string_view text;
  float size;  // points
  Color3B colour;
};

// A "fonts/Regular.ttf" label in `colour`, added to `owner` with the anchor
// point and position of `place` (a node of owner's own children); at the
// owner's origin without it.
Label* AddLabelAt(Node* owner, const Node* place, const std::string& text, float size,
                  const Color3B& colour);
// The same, the place looked up by name below `owner`.
Label* AddPlacedLabel(Node* owner, const PlacedLabel& label);

// The node named `name` below `root` (document names), or nullptr.
Node* FindNamed(const Node* root, std::string_view name);

// An overlay control's touch began: claimed (true, with the press sound)
// when it is visible and the touch lies on it.
bool PressOverlayControl(const Touch* touch, const Event* event);
// The touch ended on the target, still visible: the release acts.
bool ReleasedOnControl(const Touch* touch, const Event* event);

// Slides an overlay to `to` (its parent's space) in `seconds`. It shows
// before it moves in and hides once it is out: its resting place lies beyond
// the design area only, which a window of another shape shows. A new slide
// takes over from one under way.
void SlideOverlayTo(Node* overlay, Vec2 to, bool in, float seconds);

// A swallowing one-by-one listener calling `began` and `ended` of `owner`.
template <class Owner>
EventListenerTouchOneByOne* MakeControlListener(Owner* owner);

}  // namespace cf

#include "engine/input/EventListener.h"

namespace cf {

template <class Owner>
EventListenerTouchOneByOne* MakeControlListener(Owner* owner) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  listener->onTouchBegan = [owner](Touch* t, Event* e) { return owner->onButtonTouchBegan(t, e); };
  listener->onTouchEnded = [owner](Touch* t, Event* e) { owner->onButtonTouchEnded(t, e); };
  return listener;
}

}  // namespace cf
