/*
 * Builds a callback action whose captured RefPtr holds the node until the callback is destroyed.
 */
#include "game/NodeActions.h"

#include "engine/actions/Actions.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace cf {

FiniteTimeAction* RemoveNodeAction(Node* node) {
  RefPtr<Node> keep(node);
  return CallFunc::create([keep] { keep->removeFromParent(); });
}

}  // namespace cf
