#pragma once
// The built-in part of the node factory's table. Each runtime folder names
// its own document node classes in one function below; the registry calls
// them all when the table is first used, so a class that is renamed or goes
// missing fails the build instead of turning its documents' nodes into
// unknown node types.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "runtime/LHNodeTypeRegistry.h"

namespace cf {

// Looked up by the document's own text, without a copy of it.
struct LHNodeTypeHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view type) const {
    return std::hash<std::string_view>{}(type);
  }
};

// Hashed: the factory looks up every node's type. Entries keep their address
// while others are added, as LHNodeTypeRegistry::find needs.
using LHNodeTypeTable =
    std::unordered_map<std::string, LHNodeTypeRegistry::Entry, LHNodeTypeHash, std::equal_to<>>;

// The entry that builds a T with T::nodeWithDictionary(dictionary, parent).
template <class T>
LHNodeTypeRegistry::Entry LHNodeKind(bool isJoint = false) {
  return {[](LHDictionary* dictionary, Node* parent) -> Node* {
            return T::nodeWithDictionary(dictionary, parent);
          },
          isJoint};
}

// Layers, sprites, plain nodes and assets (runtime/).
void registerCoreNodeTypes(LHNodeTypeTable& table);
// The game world, shapes, beziers and joints (runtime/physics/).
void registerPhysicsNodeTypes(LHNodeTypeTable& table);
// Bones (runtime/animation/).
void registerAnimationNodeTypes(LHNodeTypeTable& table);
// Camera and parallax (runtime/camera/).
void registerCameraNodeTypes(LHNodeTypeTable& table);
// Water and gravity areas (runtime/water/).
void registerWaterNodeTypes(LHNodeTypeTable& table);

}  // namespace cf
