#include "runtime/animation/LHBoneNodes.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHBoneNodes* LHBoneNodes::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBoneNodes>(dictionary, parent);
}

LHBoneNodes::LHBoneNodes() = default;

LHBoneNodes::~LHBoneNodes() = default;

bool LHBoneNodes::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  loadGenericInfoFromDictionary(dictionary);
  if (parent) parent->addChild(this);
  loadTransformationInfoFromDictionary(dictionary);
  loadChildrenFromDictionary(dictionary);
  return true;
}

}  // namespace cf
