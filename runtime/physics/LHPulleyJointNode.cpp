/*
 * Reads a pulley's two ground points and ratio, moving the points into scene space at load time.
 * Creation then converts them to metres, refuses unusable values and builds the Box2D joint from
 * the bodies' current anchors.
 */
#include "runtime/physics/LHPulleyJointNode.h"

#include <box2d/box2d.h>

#include "runtime/LHDictionary.h"
#include "runtime/LHScene.h"

namespace cf {

LHPulleyJointNode::LHPulleyJointNode() = default;

bool LHPulleyJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  // Ground points are written in design points from the top left.
  LHScene* scene = sceneOf(parent);
  Size design = scene ? scene->getDesignResolutionSize() : Size();
  Vec2 offset = scene ? scene->getDesignOffset() : Vec2();
  // Flips y and adds the offset: with a design height of 320 and an offset of (10, 20), the point
  // (100, 50) becomes (110, 290).
  auto toScene = [&](Vec2 p) { return Vec2(p.x + offset.x, design.height - p.y + offset.y); };
  groundAnchorA_ = toScene(dictionary->pointForKey("groundAnchorA"));
  groundAnchorB_ = toScene(dictionary->pointForKey("groundAnchorB"));
  ratio_ = dictionary->floatForKey("ratio");
  return true;
}

b2Joint* LHPulleyJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                  const b2Vec2& worldAnchorA,
                                                  const b2Vec2& worldAnchorB) {
  if (!checkFinite({groundAnchorA_.x, groundAnchorA_.y, groundAnchorB_.x, groundAnchorB_.y, ratio_},
                   "a ground anchor or the ratio"))
    return nullptr;
  // Box2D asserts on a ratio this small, so zero and negative ratios stop here, before the range
  // limit below.
  if (!(ratio_ > b2_epsilon)) {
    warnOnce("not created: the ratio must be greater than 0");
    return nullptr;
  }
  const b2Vec2 groundA = LHScene::metersFromPoint(groundAnchorA_);
  const b2Vec2 groundB = LHScene::metersFromPoint(groundAnchorB_);
  if (!physics::isInRange(groundA) || !physics::isInRange(groundB)) {
    warnOnce("not created: a ground anchor is too far away");
    return nullptr;
  }
  b2PulleyJointDef def;
  // The rope lengths are taken from the current anchor distances, so the bodies must already be in
  // place. Length A plus ratio times length B then stays constant: with ratio 2, lengths 3 and 4
  // give 11, and lengthening A by 2 shortens B by 1.
  def.Initialize(bodyA, bodyB, groundA, groundB, worldAnchorA, worldAnchorB,
                 limited(ratio_, physics::limits::kRatio, "ratio"));
  return createJoint(world, def);
}

}  // namespace cf
