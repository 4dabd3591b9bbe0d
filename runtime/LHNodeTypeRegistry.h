#pragma once
// The node factory's table: document "nodeType" text to the function that
// builds that class. The runtime's own classes are registered on first use;
// the water and camera folders' classes are named there directly (a missing
// one fails the build), and those of the other runtime folders (physics/,
// animation/) by a guarded include of their headers. Code outside the runtime (or a test) may add or
// replace entries at any time with registerNodeType; registration is explicit because the runtime
// is a static library whose unreferenced objects the linker drops.
//
// Joint types are registered with isJoint = true: the factory creates them
// only inside a scene, queues them for the scene's late-loading pass and
// returns nullptr for them.

#include <functional>
#include <string>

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
  static const Entry* find(const std::string& nodeType);
  // Whether nodes built for this type are joints (false for unknown types).
  static bool isJointType(const std::string& nodeType);

  // Recognises joint nodes made by a scene's subclass creation function: the
  // installed test when there is one; otherwise a node carrying the joints
  // mix-in (once runtime/physics/LHJointsProtocol.h exists) or one whose
  // "nodeType" is a registered joint type.
  static void setJointTest(std::function<bool(Node*)> test);
  static bool isJointNode(Node* node, const std::string& nodeType);
};

}  // namespace cf
