#include "runtime/physics/LHGameWorldNode.h"

#include "runtime/physics/LHBox2dWorld.h"

namespace cf {

LHGameWorldNode* LHGameWorldNode::nodeWithDictionary(LHDictionary*, Node*) {
  return nullptr;
}
LHGameWorldNode::LHGameWorldNode() = default;
LHGameWorldNode::~LHGameWorldNode() = default;
bool LHGameWorldNode::initWithDictionary(LHDictionary*, Node*) {
  return Node::init();
}
bool LHGameWorldNode::isLHGameWorldNode(const Node* n) {
  return dynamic_cast<const LHGameWorldNode*>(n) != nullptr;
}
b2World* LHGameWorldNode::getBox2dWorld() {
  return getLHBox2dWorld();
}
LHBox2dWorld* LHGameWorldNode::getLHBox2dWorld() {
  if (!world_) world_ = std::make_unique<LHBox2dWorld>(b2Vec2(0, 0), scene_);
  return world_.get();
}
Vec2 LHGameWorldNode::getGravity() {
  return {};
}
void LHGameWorldNode::setGravity(Vec2) {}
void LHGameWorldNode::step(float) {}
void LHGameWorldNode::update(float dt) {
  step(dt);
}
void LHGameWorldNode::afterStep(float) {}
void LHGameWorldNode::scheduleDidBeginContact(LHContactInfo info) {
  beginReports_.push_back(std::move(info));
}
void LHGameWorldNode::scheduleDidEndContact(LHContactInfo info) {
  endReports_.push_back(std::move(info));
}
void LHGameWorldNode::removeScheduledContactsWithNode(Node*) {}
void LHGameWorldNode::setPosition(const Vec2& p) {
  Node::setPosition(p);
}
void LHGameWorldNode::setScale(float s) {
  Node::setScale(s);
}
void LHGameWorldNode::onEnter() {
  Node::onEnter();
}
void LHGameWorldNode::visit(Renderer* r, const AffineTransform& t, uint32_t f) {
  Node::visit(r, t, f);
}
bool LHGameWorldNode::sceneIsLoading() const {
  return false;
}
void LHGameWorldNode::deliver(std::vector<LHContactInfo>&, bool) {}

}  // namespace cf
