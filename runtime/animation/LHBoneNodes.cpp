/*
 * Creates the container node for skinned nodes and loads it like other document nodes, children
 * included; bones search it by name when they resolve their connections.
 */
#include "runtime/animation/LHBoneNodes.h"

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"

namespace cf {

LHBoneNodes* LHBoneNodes::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBoneNodes>(dictionary, parent);
}

LHBoneNodes::LHBoneNodes() = default;

LHBoneNodes::~LHBoneNodes() = default;

bool LHBoneNodes::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent);
  return true;
}

}  // namespace cf
