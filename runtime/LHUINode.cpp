#include "runtime/LHUINode.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHUINode* LHUINode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHUINode>(dictionary, parent);
}

bool LHUINode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init()) return false;
  if (parent) parent->addChild(this);
  loadGenericInfoFromDictionary(dictionary);
  Node::setPosition(Vec2(0, 0));
  loadChildrenFromDictionary(dictionary);
  return true;
}

}  // namespace cf
