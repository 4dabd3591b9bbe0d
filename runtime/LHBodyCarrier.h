#pragma once
// The transform setters of every node class that can carry a body (LHSprite,
// LHNode, LHAsset, LHShape, LHBezier): the engine value first, then the body
// (Derived::updatePhysicsTransform / updatePhysicsScale, from its
// LHPhysicsProtocol base), then each child's own value re-applied through
// its virtual setter, so that children carrying bodies follow their parent.
// The uniform setScale(s) is left to the engine: it changes the picture only.
//
// Use: class LHSprite : public LHBodyCarrier<LHSprite, Sprite>, ... — Base is
// the engine node class the carrier would otherwise derive from.

#include "engine/scene/Node.h"

namespace cf {

template <class Derived, class Base>
class LHBodyCarrier : public Base {
 public:
  using Base::setPosition;
  using Base::setScale;

  void setPosition(const Vec2& position) override {
    Base::setPosition(position);
    self()->updatePhysicsTransform();
    for (Node* child : this->getChildren()) child->setPosition(child->getPosition());
  }
  void setRotation(float degrees) override {
    Base::setRotation(degrees);
    self()->updatePhysicsTransform();
    for (Node* child : this->getChildren()) child->setRotation(child->getRotation());
  }
  void setScaleX(float sx) override {
    Base::setScaleX(sx);
    self()->updatePhysicsScale();
    reapplyScaleX();
  }
  void setScaleY(float sy) override {
    Base::setScaleY(sy);
    self()->updatePhysicsScale();
    for (Node* child : this->getChildren()) child->setScaleY(child->getScaleY());
  }
  // Children get their x scale re-applied, which refreshes a child body's
  // whole scale.
  void setScale(float sx, float sy) override {
    Base::setScale(sx, sy);
    self()->updatePhysicsScale();
    reapplyScaleX();
  }

 protected:
  // Engine values only: the body's pose written back to the node.
  void setEnginePosition(const Vec2& position) { Base::setPosition(position); }
  void setEngineRotation(float degrees) { Base::setRotation(degrees); }

 private:
  Derived* self() { return static_cast<Derived*>(this); }
  void reapplyScaleX() {
    for (Node* child : this->getChildren()) child->setScaleX(child->getScaleX());
  }
};

}  // namespace cf
