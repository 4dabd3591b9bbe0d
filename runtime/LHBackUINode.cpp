#include "runtime/LHBackUINode.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHBackUINode* LHBackUINode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBackUINode>(dictionary, parent);
}

bool LHBackUINode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init()) return false;
  if (parent) parent->addChild(this);
  loadGenericInfoFromDictionary(dictionary);
  Node::setPosition(Vec2(0, 0));
  loadChildrenFromDictionary(dictionary);
  return true;
}

}  // namespace cf
