/*
 * Walks a highlight over the nodes that could take a touch now and turns keys into taps on them.
 * onKey is the way in: arrows and Tab go to step, Enter and Space to tap, which sends a press and
 * a release through InputSystem. The list of controls is not stored; controls() works it out
 * afresh for a step, a lookup or a redraw, so focused_ is only a remembered address that counts
 * while the list still holds it. update redraws the ring and drops a focus that has gone.
 */
#include "game/KeyFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/DrawNode.h"
#include "engine/widgets/ScrollView.h"

namespace cf {

namespace {

using Key = EventKeyboard::KeyCode;

// The touch a key's tap goes as: past the fingers a hand has, so a real
// finger or the mouse held meanwhile keeps its own.
constexpr int kKeyTapTouch = EventTouch::MAX_TOUCHES + 1;
// Controls whose centres lie this close in height share a row.
constexpr float kRowTolerance = 24;
constexpr float kRingMargin = 6;
constexpr float kRingWidth = 3;
const Color4F kRingOuter{1.0f, 1.0f, 1.0f, 0.95f};
const Color4F kRingInner{1.0f, 0.78f, 0.2f, 1.0f};

bool ShownAll(const Node* node) {
  for (; node; node = node->getParent())
    if (!node->isVisible()) return false;
  return true;
}

Vec2 CentreOf(const Node* node) {
  const Size s = node->getContentSize();
  return node->convertToWorldSpace(Vec2(s.width / 2, s.height / 2));
}

// The control's box in world points.
Rect WorldBox(const Node* node) {
  const Size s = node->getContentSize();
  // All four corners are converted because a turned control's extremes can lie at any of them.
  const Vec2 corners[] = {
      node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
      node->convertToWorldSpace({s.width, s.height}), node->convertToWorldSpace({0, s.height})};
  float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
  for (const Vec2& c : corners) {
    left = std::min(left, c.x);
    right = std::max(right, c.x);
    bottom = std::min(bottom, c.y);
    top = std::max(top, c.y);
  }
  return Rect(left, bottom, right - left, top - bottom);
}

// A layer that takes every touch over the whole window (a dimming behind an
// overlay) catches taps; it is not a control to walk to.
bool CoversScreen(const Node* node) {
  Director* d = Director::getInstance();
  const Vec2 o = d->getVisibleOrigin();
  const Size v = d->getVisibleSize();
  const Rect box = WorldBox(node);
  // On a visible area of 1000 by 600 from the origin, a 1000 by 600 layer there counts as covering
  // and a 990 wide one does not.
  return box.getMinX() <= o.x && box.getMinY() <= o.y && box.getMaxX() >= o.x + v.width &&
         box.getMaxY() >= o.y + v.height;
}

bool OnScreen(Vec2 p) {
  Director* d = Director::getInstance();
  const Vec2 o = d->getVisibleOrigin();
  const Size v = d->getVisibleSize();
  return p.x >= o.x && p.x <= o.x + v.width && p.y >= o.y && p.y <= o.y + v.height;
}

}  // namespace

bool IsWithin(const Node* node, const Node* root) {
  if (!root) return false;
  for (; node; node = node->getParent())
    if (node == root) return true;
  return false;
}

KeyFocus* KeyFocus::create(Filter accepts) {
  auto* focus = createAutoreleased<KeyFocus>();
  focus->accepts_ = std::move(accepts);
  focus->ring_ = DrawNode::create();
  focus->addChild(focus->ring_);
  focus->scheduleUpdate();
  return focus;
}

std::vector<Node*> KeyFocus::controls() const {
  std::vector<Node*> out;
  for (Node* n : getEventDispatcher()->touchTargets()) {
    // Scrolling pages take taps for their content; they are not a control.
    if (dynamic_cast<ScrollView*>(n)) continue;
    const Size s = n->getContentSize();
    // The centre must be on screen because that is the point tap() presses.
    if (s.width <= 0 || s.height <= 0 || !ShownAll(n) || !OnScreen(CentreOf(n)) || CoversScreen(n))
      continue;
    if (accepts_ && !accepts_(n)) continue;
    out.push_back(n);
  }
  std::stable_sort(out.begin(), out.end(), [](const Node* a, const Node* b) {
    const Vec2 pa = CentreOf(a), pb = CentreOf(b);
    if (std::fabs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

Node* KeyFocus::getFocused() const {
  if (!focused_) return nullptr;
  const std::vector<Node*> now = controls();
  // focused_ is compared by address and not followed, since the node may be gone by now.
  return std::find(now.begin(), now.end(), focused_) != now.end() ? focused_ : nullptr;
}

void KeyFocus::clear() {
  focused_ = nullptr;
  drawRing();
}

bool KeyFocus::onKey(Key code, bool pressed) {
  if (code == Key::KEY_SHIFT) {
    // Shift is tracked on press and release but reported as unused, since it only sets the
    // direction of Tab.
    shift_ = pressed;
    return false;
  }
  if (!pressed) return false;
  switch (code) {
    case Key::KEY_TAB:
      step(shift_ ? -1 : 1);
      return true;
    case Key::KEY_RIGHT_ARROW:
    case Key::KEY_DOWN_ARROW:
      step(1);
      return true;
    case Key::KEY_LEFT_ARROW:
    case Key::KEY_UP_ARROW:
      step(-1);
      return true;
    case Key::KEY_ENTER:
    case Key::KEY_KP_ENTER:
    case Key::KEY_SPACE:
      if (Node* control = getFocused()) {
        tap(control);
        return true;
      }
      return false;
    default:
      return false;
  }
}

void KeyFocus::step(int by) {
  const std::vector<Node*> now = controls();
  if (now.empty()) {
    clear();
    return;
  }
  const int n = int(now.size());
  const auto at = std::find(now.begin(), now.end(), focused_);
  // The + n keeps the remainder from going negative: of 3 controls, a step back from index 0 gives
  // (0 - 1 + 3) % 3 = 2, and a step on from index 2 gives 6 % 3 = 0.
  int index = at == now.end() ? (by > 0 ? 0 : n - 1) : (int(at - now.begin()) + by + n) % n;
  focused_ = now[std::size_t(index)];
  drawRing();
}

void KeyFocus::tap(Node* control) {
  RefPtr<Node> keep(control);  // the tap may replace the scene
  // Taken once, so the release lands where the press did even if the press moved the control.
  const Vec2 at = CentreOf(control);
  InputSystem::dispatchTouchBegan(kKeyTapTouch, at);
  InputSystem::dispatchTouchEnded(kKeyTapTouch, at);
}

void KeyFocus::update(float) {
  drawRing();
}

void KeyFocus::drawRing() {
  ring_->clear();
  Node* control = getFocused();
  if (!control) {
    // Forgotten for good: a control found hidden at a redraw does not get the focus back when it
    // returns.
    focused_ = nullptr;
    return;
  }
  const Rect box = WorldBox(control);
  // The box is in world points and ring_ draws inside this node, so the corners are converted
  // back.
  const Vec2 lo = convertToNodeSpace({box.getMinX() - kRingMargin, box.getMinY() - kRingMargin});
  const Vec2 hi = convertToNodeSpace({box.getMaxX() + kRingMargin, box.getMaxY() + kRingMargin});
  const Vec2 ring[] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  // Drawn first and wider, so a white edge shows around the narrower ring that follows.
  for (int i = 0; i < 4; ++i)
    ring_->drawSegment(ring[i], ring[(i + 1) % 4], kRingWidth + 1.5f, kRingOuter);
  for (int i = 0; i < 4; ++i)
    ring_->drawSegment(ring[i], ring[(i + 1) % 4], kRingWidth, kRingInner);
}

}  // namespace cf
