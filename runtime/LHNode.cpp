#include "runtime/LHNode.h"

#include "runtime/LHChildTransforms.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHScene.h"

namespace cf {

LHNode* LHNode::createWithName(const std::string& name) {
  RefPtr<LHNode> node = RefPtr<LHNode>::adopt(new LHNode());
  if (!node->Node::init()) return nullptr;
  node->setName(name);
  node->retain();
  node->autorelease();
  return node.get();
}

LHNode* LHNode::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHNode>(dictionary, parent);
}

LHNode::LHNode() = default;

LHNode::~LHNode() {
  shouldRemoveBody();
}

bool LHNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  loadGenericInfoFromDictionary(dictionary);
  if (parent) parent->addChild(this);
  loadTransformationInfoFromDictionary(dictionary);
  loadPhysicsFromDictionary(dictionary->dictForKey("nodePhysics"), LHScene::sceneOfNode(this));
  loadChildrenFromDictionary(dictionary);
  createAnimationsFromDictionary(dictionary);
  return true;
}

void LHNode::setPosition(const Vec2& position) {
  Node::setPosition(position);
  updatePhysicsTransform();
  lhchildren::reapplyPositions(this);
}

void LHNode::setRotation(float degrees) {
  Node::setRotation(degrees);
  updatePhysicsTransform();
  lhchildren::reapplyRotations(this);
}

void LHNode::setScaleX(float sx) {
  Node::setScaleX(sx);
  updatePhysicsScale();
  lhchildren::reapplyScaleX(this);
}

void LHNode::setScaleY(float sy) {
  Node::setScaleY(sy);
  updatePhysicsScale();
  lhchildren::reapplyScaleY(this);
}

void LHNode::setScale(float sx, float sy) {
  Node::setScale(sx, sy);
  updatePhysicsScale();
  lhchildren::reapplyScaleX(this);
}

void LHNode::updatePosition(const Vec2& position) {
  Node::setPosition(position);
}

void LHNode::updateRotation(float degrees) {
  Node::setRotation(degrees);
}

void LHNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                   uint32_t parentFlags) {
  visitPhysicsProtocol();
  visitActiveAnimation();
  if (renderer) Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf
