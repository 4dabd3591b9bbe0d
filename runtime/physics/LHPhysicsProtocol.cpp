#include "runtime/physics/LHPhysicsProtocol.h"

#include <box2d/box2d.h>

#include "engine/base/Collections.h"
#include "engine/scene/Node.h"
#include "runtime/physics/LHBodyShape.h"

namespace cf {

LHPhysicsProtocol::LHPhysicsProtocol() = default;
LHPhysicsProtocol::~LHPhysicsProtocol() = default;
void LHPhysicsProtocol::loadPhysicsFromDictionary(const LHDictionary*, LHScene*) {}
void LHPhysicsProtocol::loadPhysicsFromValueMap(const ValueMap&, LHScene*) {}
b2Body* LHPhysicsProtocol::LHGetBox2dBody(Node* node) {
  auto* p = dynamic_cast<LHPhysicsProtocol*>(node);
  return p ? p->getBox2dBody() : nullptr;
}
Node* LHPhysicsProtocol::LHGetNode(LHPhysicsProtocol* protocol) {
  return dynamic_cast<Node*>(protocol);
}
Node* LHPhysicsProtocol::assetParent() {
  return nullptr;
}
RefArray* LHPhysicsProtocol::jointList() {
  return RefArray::create();
}
bool LHPhysicsProtocol::removeAllAttachedJoints() {
  return true;
}
void LHPhysicsProtocol::removeBody() {}
void LHPhysicsProtocol::shouldRemoveBody() {}
void LHPhysicsProtocol::updatePhysicsTransform() {}
void LHPhysicsProtocol::updatePhysicsScale() {}
AffineTransform LHPhysicsProtocol::absoluteTransform() {
  return {};
}
void LHPhysicsProtocol::visitPhysicsProtocol() {}
Node* LHPhysicsProtocol::selfNode() {
  return node_ ? node_ : (node_ = dynamic_cast<Node*>(this));
}

}  // namespace cf
