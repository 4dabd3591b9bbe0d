#pragma once
// The one order in which every document node kind loads, after its own
// engine initialisation: generic info, added to the parent, transformation
// info, physics, children, animations. The order matters: a nested position
// is computed from the parent it joined, a body is made from the finished
// transform, children read their parent's size and body, and animations
// start from the loaded pose. Once the document is refused for its size, the
// remaining steps are left out.
//
// A kind states which steps it leaves out and inserts its own at the fixed
// points of LHNodeLoadSteps. Physics and animations follow from its mix-ins
// (LHPhysicsProtocol, LHNodeAnimationProtocol), so a kind cannot carry a
// body it never loads.
//
// Use, in a kind's initWithDictionary once its engine base is initialised:
//   LHLoadDocumentNode(*this, dictionary, parent,
//                      {.afterGenericInfo = [&] { loadShapeFromDictionary(dictionary); }});

#include <functional>
#include <type_traits>

#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHNodeKeys.h"
#include "runtime/LHScene.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

// When a node joins its parent, relative to its generic info and transform.
enum class LHJoinParent {
  BeforeGenericInfo,  // layers, water: added first, then read
  AfterGenericInfo,   // the plain node's order, kept by most kinds
  AfterTransform,     // joints: placed as if top level, then added
};

struct LHNodeLoadSteps {
  LHJoinParent joinParent = LHJoinParent::AfterGenericInfo;
  // false: the node is placed at (0,0) through the engine setter, as the
  // layers are, instead of reading "anchor" and "generalPosition".
  bool transform = true;
  // false: the kind has no children in documents (joints, water, areas).
  bool children = true;
  std::function<void()> afterGenericInfo = nullptr;
  std::function<void()> afterTransform = nullptr;
  // Loads the children instead of the node dictionary's "children".
  std::function<void()> loadChildren = nullptr;
  std::function<void()> afterChildren = nullptr;
};

// The three layers: added first, placed at (0,0), no transform of their own.
inline LHNodeLoadSteps LHLayerLoadSteps() {
  return {.joinParent = LHJoinParent::BeforeGenericInfo, .transform = false};
}

template <class T>
void LHLoadDocumentNode(T& node, LHDictionary* dictionary, Node* parent,
                        const LHNodeLoadSteps& steps = {}) {
  auto join = [&](LHJoinParent when) {
    if (parent && steps.joinParent == when) parent->addChild(&node);
  };
  join(LHJoinParent::BeforeGenericInfo);
  node.loadGenericInfoFromDictionary(dictionary);
  if (steps.afterGenericInfo) steps.afterGenericInfo();
  join(LHJoinParent::AfterGenericInfo);
  if (steps.transform)
    node.loadTransformationInfoFromDictionary(dictionary);
  else
    node.Node::setPosition(Vec2(0, 0));
  join(LHJoinParent::AfterTransform);
  if (steps.afterTransform) steps.afterTransform();
  // A limit passed in the node's own lists (a path's points) refuses the
  // document: nothing more of it is built, or said.
  if (LHDocumentBuild::stopped()) return;
  if constexpr (std::is_base_of_v<LHPhysicsProtocol, T>)
    node.loadPhysicsFromDictionary(
        LHDictionary::fromObject(LHNodeKeys::of(dictionary, &LHNodeKeys::nodePhysics)),
        LHScene::sceneOfNode(parent));
  if (steps.loadChildren)
    steps.loadChildren();
  else if (steps.children)
    node.loadChildrenFromDictionary(dictionary);
  if (steps.afterChildren) steps.afterChildren();
  if (LHDocumentBuild::stopped()) return;
  if constexpr (std::is_base_of_v<LHNodeAnimationProtocol, T>)
    node.createAnimationsFromDictionary(dictionary);
}

}  // namespace cf
