#pragma once
// Registrations in the runtime's global tables that last for one scope only,
// so that a test which stops at a failed assertion cannot leave its node
// type or user-property class behind for the tests that run after it.

#include <optional>
#include <string>
#include <utility>

#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/LHUserPropertyProtocol.h"

namespace cf::test {

// Registers a node type; puts back what the name meant before (or nothing).
class ScopedNodeType {
 public:
  ScopedNodeType(std::string nodeType, LHNodeCreationFunction create, bool isJoint = false)
      : nodeType_(std::move(nodeType)) {
    if (const LHNodeTypeRegistry::Entry* previous = LHNodeTypeRegistry::find(nodeType_))
      previous_ = *previous;
    LHNodeTypeRegistry::registerNodeType(nodeType_, std::move(create), isJoint);
  }
  ~ScopedNodeType() {
    if (previous_)
      LHNodeTypeRegistry::registerNodeType(nodeType_, previous_->create, previous_->isJoint);
    else
      LHNodeTypeRegistry::registerNodeType(nodeType_, nullptr);
  }
  ScopedNodeType(const ScopedNodeType&) = delete;
  ScopedNodeType& operator=(const ScopedNodeType&) = delete;

 private:
  std::string nodeType_;
  std::optional<LHNodeTypeRegistry::Entry> previous_;
};

// Registers a user-property class under a name nothing else uses.
class ScopedUserPropertyClass {
 public:
  ScopedUserPropertyClass(std::string className, LHUserPropertyProtocol::Maker maker)
      : className_(std::move(className)) {
    LHUserPropertyProtocol::registerClass(className_, std::move(maker));
  }
  ~ScopedUserPropertyClass() { LHUserPropertyProtocol::registerClass(className_, nullptr); }
  ScopedUserPropertyClass(const ScopedUserPropertyClass&) = delete;
  ScopedUserPropertyClass& operator=(const ScopedUserPropertyClass&) = delete;

 private:
  std::string className_;
};

}  // namespace cf::test
