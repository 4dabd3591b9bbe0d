/*
 * Creates the back UI layer through the shared node factory, and loads it with the layer steps
 * once the engine's own init has succeeded.
 */
#include "runtime/LHBackUINode.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"

namespace cf {

LHBackUINode* LHBackUINode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBackUINode>(dictionary, parent);
}

bool LHBackUINode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init()) return false;
  LHLoadDocumentNode(*this, dictionary, parent, LHLayerLoadSteps());
  return true;
}

}  // namespace cf
