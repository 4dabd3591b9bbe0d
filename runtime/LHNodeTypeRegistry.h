#pragma once
// The node factory's table: document "nodeType" text to the function that
// builds that class. The runtime's own classes are registered on first use,
// each folder's by name in its register...NodeTypes function
// (runtime/LHNodeTypeTable.h), so a missing class fails the build. Code
// outside the runtime (or a test) may add or replace entries at any time with
// registerNodeType.
//
// Joint types are registered with isJoint = true: the factory creates them
// only inside a scene, queues them for the scene's late-loading pass and
// returns nullptr for them.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/LHNodeProtocol.h"

namespace cf {

class LHNodeTypeRegistry {
 public:
  struct Entry {
    LHNodeCreationFunction create;
    bool isJoint = false;
  };

  // Adds or replaces the entry for a type; an empty function removes it.
  static void registerNodeType(const std::string& nodeType, LHNodeCreationFunction create,
                               bool isJoint = false);
  // The entry for a type, or nullptr when none is registered.
  static const Entry* find(std::string_view nodeType);
  // Whether nodes built for this type are joints (false for unknown types).
  static bool isJointType(const std::string& nodeType);

  // Recognises joint nodes made by a scene's subclass creation function: a
  // node carrying the joints mix-in, or one whose "nodeType" is a registered
  // joint type.
  static bool isJointNode(Node* node, const std::string& nodeType);
};

}  // namespace cf
