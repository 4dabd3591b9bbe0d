/*
 * Builds layer-like UI nodes from a document: init needs Node::init to succeed, then leaves the
 * rest to the shared document loader.
 */
#include "runtime/LHUINode.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"

namespace cf {

LHUINode* LHUINode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHUINode>(dictionary, parent);
}

bool LHUINode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init()) return false;
  LHLoadDocumentNode(*this, dictionary, parent, LHLayerLoadSteps());
  return true;
}

}  // namespace cf
