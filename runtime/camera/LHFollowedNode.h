#pragma once
// The node a camera or parallax follows: named by the document's unique id
// and found on first use, or set by code. Held (retained) while followed, so
// a node removed from the tree cannot leave its follower pointing at freed
// memory.

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace cf {

class LHFollowedNode {
 public:
  // The document's id; the node is looked up when first asked for.
  void setUuid(std::string uuid) { uuid_ = std::move(uuid); }
  // Sets the node directly (nullptr: follow nothing) and forgets the id.
  void set(Node* node);
  // The node, looking for it by id first if need be: in the game world layer
  // of `follower`'s scene, else anywhere in the scene (a parallax in the
  // world may follow a camera placed beside the layers). nullptr while no
  // node has that id; the id is dropped once found.
  Node* resolve(Node* follower);
  // The node without looking for it.
  Node* get() const { return node_.get(); }

 private:
  std::string uuid_;
  RefPtr<Node> node_;
};

}  // namespace cf
