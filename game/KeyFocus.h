#pragma once
// Keyboard and gamepad focus over a screen's controls, drawn as a ring.
//
// The controls are the nodes the screen's touch listeners would take a tap
// on now, shown and on screen, that the screen's filter accepts; they are
// walked in reading order (rows top to bottom, each left to right). Tab, the
// right and down arrows step forward, Shift + Tab, the left and up arrows
// step back; the first step lands on the first (or last) control. Enter and
// Space tap the focused control at its centre, through the same touch path
// a finger takes, so a key does exactly what a tap does.
//
// Add it to the scene above everything else; it follows a control that
// moves (an overlay sliding) and lets go of one that goes.

#include <functional>
#include <vector>

#include "engine/input/Event.h"
#include "engine/scene/Node.h"

namespace cf {

class DrawNode;

// Above everything a screen draws.
inline constexpr int kKeyFocusZ = 100000;

class KeyFocus : public Node {
 public:
  using Filter = std::function<bool(const Node*)>;
  // Autoreleased. A null filter accepts every control.
  static KeyFocus* create(Filter accepts);

  // A key pressed or released: true when it moved the focus or tapped.
  bool onKey(EventKeyboard::KeyCode code, bool pressed);
  // The focused control, null when none.
  Node* getFocused() const;
  // The controls the focus walks now, in order.
  std::vector<Node*> controls() const;
  // Forgets the focus (the screen changed under it).
  void clear();

  void update(float dt) override;

 private:
  void step(int by);
  void tap(Node* control);
  void drawRing();

  Filter accepts_;
  Node* focused_ = nullptr;  // non-owning; only ever compared with live controls
  bool shift_ = false;
  DrawNode* ring_ = nullptr;  // child
};

// True when `node` is `root` or lies below it.
bool IsWithin(const Node* node, const Node* root);

}  // namespace cf
