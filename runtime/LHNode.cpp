/*
 * Creates the grouping node, either bare with a name or loaded from a dictionary, and on each
 * visit updates its body and animation before the engine draws it.
 */
#include "runtime/LHNode.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"

namespace cf {

LHNode* LHNode::createWithName(const std::string& name) {
  // The smart pointer owns the new node, so the early return on a failed init releases it.
  RefPtr<LHNode> node = RefPtr<LHNode>::adopt(new LHNode());
  if (!node->Node::init()) return nullptr;
  node->setName(name);
  return node.autorelease();
}

LHNode* LHNode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHNode>(dictionary, parent);
}

LHNode::LHNode() = default;

LHNode::~LHNode() {
  shouldRemoveBody();
}

bool LHNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent);
  return true;
}

void LHNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                   uint32_t parentFlags) {
  visitPhysicsProtocol();
  visitActiveAnimation();
  // Without a renderer the body and animation steps above still run.
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf
