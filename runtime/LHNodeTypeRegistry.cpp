#include "runtime/LHNodeTypeRegistry.h"

#include "runtime/LHAsset.h"
#include "runtime/LHBackUINode.h"
#include "runtime/LHNode.h"
#include "runtime/LHNodeTypeNames.h"
#include "runtime/LHNodeTypeTable.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/physics/LHJointsProtocol.h"

namespace cf {

void registerCoreNodeTypes(LHNodeTypeTable& t) {
  t[nodetype::kBackUINode] = LHNodeKind<LHBackUINode>();
  t[nodetype::kUINode] = LHNodeKind<LHUINode>();
  t[nodetype::kSprite] = LHNodeKind<LHSprite>();
  t[nodetype::kNode] = LHNodeKind<LHNode>();
  t[nodetype::kAsset] = LHNodeKind<LHAsset>();
}

namespace {

LHNodeTypeTable builtInTypes() {
  LHNodeTypeTable t;
  registerCoreNodeTypes(t);
  registerPhysicsNodeTypes(t);
  registerAnimationNodeTypes(t);
  registerCameraNodeTypes(t);
  registerWaterNodeTypes(t);
  return t;
}

LHNodeTypeTable& table() {
  static LHNodeTypeTable types = builtInTypes();
  return types;
}

// The entry found last, and its key in the table: a document's nodes come in
// runs of one kind. Forgotten whenever the table changes; the table is used
// on the main thread only, as every load is.
struct LastFound {
  const std::string* type = nullptr;
  const LHNodeTypeRegistry::Entry* entry = nullptr;
};
LastFound gLastFound;

}  // namespace

void LHNodeTypeRegistry::registerNodeType(const std::string& nodeType,
                                          LHNodeCreationFunction create, bool isJoint) {
  gLastFound = {};
  if (create)
    table()[nodeType] = {std::move(create), isJoint};
  else
    table().erase(nodeType);
}

const LHNodeTypeRegistry::Entry* LHNodeTypeRegistry::find(std::string_view nodeType) {
  if (gLastFound.entry && *gLastFound.type == nodeType) return gLastFound.entry;
  auto it = table().find(nodeType);
  if (it == table().end()) return nullptr;
  gLastFound = {&it->first, &it->second};
  return &it->second;
}

bool LHNodeTypeRegistry::isJointType(const std::string& nodeType) {
  const Entry* entry = find(nodeType);
  return entry && entry->isJoint;
}

bool LHNodeTypeRegistry::isJointNode(Node* node, const std::string& nodeType) {
  if (!node) return false;
  if (dynamic_cast<LHJointsProtocol*>(node)) return true;
  return isJointType(nodeType);
}

}  // namespace cf
