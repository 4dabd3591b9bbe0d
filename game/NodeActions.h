#pragma once
// Small action pieces the game's scenes share.

namespace cf {

class FiniteTimeAction;
class Node;

// An instant action that takes `node` out of its parent when its turn comes.
// The action keeps the node alive until the action itself is released, so a
// sequence may end with it safely.
FiniteTimeAction* RemoveNodeAction(Node* node);

}  // namespace cf
