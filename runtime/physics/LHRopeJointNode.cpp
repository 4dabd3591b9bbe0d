/*
 * Loads a rope's settings, supplies its joint to the base class, and on each visit with both nodes
 * found rebuilds the drawn strip from the curve in LHRopeCurve. A cut looks for the crossing on
 * that same curve, removes the joint, then builds two weights, two shorter ropes and a link joint
 * in the same world, while two draw nodes replace the single one. Later visits draw each half to
 * its weight's current position and may fade both. The cut's Box2D pointers are raw, so the
 * world's life, and for joints their presence in its list, is checked before use.
 */
#include "runtime/physics/LHRopeJointNode.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Director.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHScene.h"
#include "runtime/LHUtils.h"
#include "runtime/LHValue.h"
#include "runtime/physics/LHBox2dWorld.h"
#include "runtime/physics/LHDrawNode.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHShape.h"

namespace cf {

namespace {

// Rope tuning: the documented ranges a document's settings are held to, and
// the weights a cut hangs on the loose ends.
namespace tuning {
constexpr physics::Range kLengthPoints{0.0f, 1.0e6f};
constexpr physics::Range kThicknessPoints{0.0f, 1000.0f};
constexpr physics::Range kFadeSeconds{0.0f, 3600.0f};
constexpr float kWeightDensity = 1.0f;  // kg/m²
constexpr float kWeightFriction = 0.2f;
constexpr float kWeightRestitution = 0.2f;
constexpr float kMinWeightRadius = 0.01f;  // m: a zero radius gives no mass
// Box2D keeps a distance joint's lengths at least this long.
constexpr float kMinRopeMeters = b2_linearSlop;
}  // namespace tuning

}  // namespace

LHRopeJointNode::LHRopeJointNode() = default;

LHRopeJointNode::~LHRopeJointNode() {
  // Inside a destructor this virtual call runs this class's own version, which clears the cut's
  // parts before the joint.
  shouldRemoveJoint();
}

bool LHRopeJointNode::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!LHJointNodeBase::initWithDictionary(dictionary, parent)) return false;
  thickness_ = limited(dictionary->floatForKey("thickness"), tuning::kThicknessPoints, "thickness");
  segments_ = dictionary->intForKey("segments");
  canBeCut_ = dictionary->boolForKey("canBeCut");
  fadeOutDelay_ =
      limited(dictionary->floatForKey("fadeOutDelay"), tuning::kFadeSeconds, "fadeOutDelay");
  removeAfterCut_ = dictionary->boolForKey("removeAfterCut");
  if (dictionary->boolForKey("shouldDraw")) {
    wholeDraw_ = LHDrawNode::create();
    if (wholeDraw_) addChild(wholeDraw_);
  }
  // Must come after wholeDraw_ is created, because the texture is set on that node.
  readLook(dictionary);
  return true;
}

void LHRopeJointNode::readLook(LHDictionary* dictionary) {
  if (wholeDraw_ && dictionary->objectForKey("relativeImagePath") &&
      dictionary->boolForKey("useTexture")) {
    // A missing image leaves the rope untextured.
    if (Texture2D* texture = LHShape::loadTexture(dictionary->stringForKey("relativeImagePath"),
                                                  LHScene::sceneOfNode(this), false))
      wholeDraw_->setTexture(texture);
  }
  Color3B c = dictionary->colorForKey("colorOverlay");
  float alpha = std::clamp(dictionary->floatForKey("alpha"), 0.0f, 255.0f) / 255.0f;
  colour_ = Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha);
  // colour_.a keeps the full alpha as the fade's starting point; currentAlpha_ is the value drawn
  // and the one the fade lowers.
  currentAlpha_ = alpha;
  length_ = limited(dictionary->floatForKey("length"), tuning::kLengthPoints, "length");
  uvRepetitions_ = dictionary->pointForKey("uvRepetitions");
}

// Shared by the whole rope and the ropes a cut makes, so both behave alike. The anchors are in
// metres, local to their bodies, while the length is in points.
b2DistanceJointDef LHRopeJointNode::ropeDefinition(b2Body* a, b2Vec2 anchorA, b2Body* b,
                                                   b2Vec2 anchorB, float lengthPoints) {
  b2DistanceJointDef def;
  def.bodyA = a;
  def.bodyB = b;
  def.localAnchorA = anchorA;
  def.localAnchorB = anchorB;
  // Slack below the length, taut at it: a rope.
  def.maxLength = std::max(LHScene::metersFromValue(lengthPoints), tuning::kMinRopeMeters);
  def.minLength = 0;
  def.length = def.maxLength;
  // Without stiffness there is no spring pulling towards def.length, so the bodies move freely
  // until maxLength stops them.
  def.stiffness = 0;
  def.damping = 0;
  return def;
}

b2Joint* LHRopeJointNode::makeRope(b2World* world, b2Body* a, b2Vec2 anchorA, b2Body* b,
                                   b2Vec2 anchorB, float lengthPoints) {
  b2DistanceJointDef def = ropeDefinition(a, anchorA, b, anchorB, lengthPoints);
  def.collideConnected = getCollideConnected();
  // The cast to Node* comes first because a base class can sit at a different address within the
  // object; owns() makes the same cast, so the two values compare equal.
  def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Node*>(this));
  return world->CreateJoint(&def);
}

b2Joint* LHRopeJointNode::createJointWithBodies(b2World* world, b2Body* bodyA, b2Body* bodyB,
                                                const b2Vec2&, const b2Vec2&) {
  // The definition wants body-local anchors, so the world anchors passed in are ignored.
  b2Vec2 anchorA = LHScene::metersFromPoint(getLocalAnchorA());
  b2Vec2 anchorB = LHScene::metersFromPoint(getLocalAnchorB());
  if (!physics::isInRange(anchorA) || !physics::isInRange(anchorB)) {
    warnOnce("not created: an anchor lies beyond the world");
    return nullptr;
  }
  b2DistanceJointDef def = ropeDefinition(bodyA, anchorA, bodyB, anchorB, length_);
  return createJoint(world, def);
}

rope::RopePoints LHRopeJointNode::ropePointsFromPointA(Vec2 a, Vec2 b, float length,
                                                       float segments) const {
  return rope::ropePoints(a, b, length, segments, gravityDirectionAngle());
}

// Each neighbouring pair of outline points gives one quad of two triangles, six vertices in all;
// fewer than two pairs hand over empty lists. Positions and texture coordinates are appended in
// the same vertex order and must stay in step.
void LHRopeJointNode::drawRopeShape(LHDrawNode* draw, Vec2 a, Vec2 b, float length,
                                    float segments) const {
  if (!draw) return;
  const rope::RopePoints line = ropePointsFromPointA(a, b, length, segments);
  const auto pairs = rope::shapePoints(line.points, thickness_, line.swapped);
  std::vector<Vec2> positions, uvs;
  positions.reserve(pairs.size() * 6);
  uvs.reserve(pairs.size() * 6);
  const float across = uvRepetitions_.x;
  const float along = uvRepetitions_.y;
  // The texture runs along the whole rope, so each half keeps its stretch.
  const float whole = length_ > 0 ? length_ : 1.0f;
  // A swapped line runs from B to A, so v counts down from 1. With a 100 point rope and
  // uvRepetitions_.y of 1, v after 25 points is 0.25, or 0.75 when swapped.
  float v = line.swapped ? 1.0f : 0.0f;
  float travelled = 0;
  for (std::size_t i = 1; i < pairs.size(); ++i) {
    const Vec2 prev0 = pairs[i - 1][0], prev1 = pairs[i - 1][1];
    const Vec2 cur0 = pairs[i][0], cur1 = pairs[i][1];
    positions.insert(positions.end(), {prev0, cur0, cur1, cur1, prev0, prev1});
    travelled += LHUtils::LHPointLength(cur0 - prev0);
    float next = travelled / whole * along;
    if (line.swapped) next = 1.0f - next;
    uvs.insert(uvs.end(), {Vec2(across, v), Vec2(across, next), Vec2(0, next), Vec2(0, next),
                           Vec2(across, v), Vec2(0, v)});
    v = next;
  }
  draw->setShapeTriangles(positions, uvs, Color4F(colour_.r, colour_.g, colour_.b, currentAlpha_));
}

// Goes from metres to the game world layer's points, then to world space, then into this node's
// space, where the curve is computed. Without a layer the middle step is skipped.
Vec2 LHRopeJointNode::weightPosition(b2Body* weight) const {
  Vec2 p = LHScene::pointFromMeters(weight->GetPosition());
  LHScene* scene = LHScene::sceneOfNode(const_cast<LHRopeJointNode*>(this));
  if (LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr)
    p = layer->convertToWorldSpace(p);
  return convertToNodeSpaceAR(p);
}

void LHRopeJointNode::visit(Renderer* renderer, const AffineTransform& parentTransform,
                            uint32_t parentFlags) {
  if (!getNodeA() || !getNodeB()) return;
  const Vec2 a = getAnchorA(), b = getAnchorB();
  const float steps = float(segments_);
  // After a cut wholeDraw_ is null and this call does nothing.
  drawRopeShape(wholeDraw_, a, b, length_, steps);
  // Runs before the halves are drawn so that they use this frame's alpha. On true the node may
  // already be destroyed, so nothing of it may be touched after this.
  if (fadeAfterCut()) return;
  if (b2Body* weight = drawA_ ? getCutBodyA() : nullptr)
    drawRopeShape(drawA_, a, weightPosition(weight), lengthA_, steps);
  if (b2Body* weight = drawB_ ? getCutBodyB() : nullptr)
    drawRopeShape(drawB_, weightPosition(weight), b, lengthB_, steps);
  Node::visit(renderer, parentTransform, parentFlags);
}

// Needs both half draw nodes, so a rope that isn't drawn is not removed here. With a delay of 2
// seconds and a full alpha of 0.8, 0.5 seconds gives t = 0.25 and an alpha of 0.6. A delay of 0
// gives t = 1 and removal on the first call.
bool LHRopeJointNode::fadeAfterCut() {
  if (!removeAfterCut_ || !drawA_ || !drawB_) return false;
  // The initial -1 marks a fade not yet started; the first frame counts as zero seconds, and
  // paused frames add nothing.
  if (fadeSeconds_ < 0) {
    fadeSeconds_ = 0;
  } else {
    Director* director = Director::getInstance();
    if (!director->isPaused()) fadeSeconds_ += director->getDeltaTime();
  }
  const double t = fadeOutDelay_ > 0 ? fadeSeconds_ / fadeOutDelay_ : 1.0;
  currentAlpha_ = float(colour_.a - colour_.a * std::min(t, 1.0));
  if (t < 1.0) return false;
  RefPtr<Node> keep(this);  // the parent may hold the last reference
  removeFromParent();
  return true;
}

// Box2D destroys a body's joints along with it, so the stored pointer may dangle. It is therefore
// only compared with the world's list and never dereferenced before a match; the user data then
// rules out another owner's joint that reuses the address.
bool LHRopeJointNode::owns(b2Joint* joint) const {
  if (!joint || !LHBox2dWorld::isAlive(cutWorld_)) return false;
  const auto self = reinterpret_cast<uintptr_t>(static_cast<const Node*>(this));
  for (b2Joint* j = cutWorld_->GetJointList(); j; j = j->GetNext())
    if (j == joint) return j->GetUserData().pointer == self;
  return false;
}

bool LHRopeJointNode::isCut() const {
  // Tests the stored pointer rather than getCutBodyA(), so the rope still counts as cut once its
  // world is gone.
  return cutBodyA_ != nullptr;
}

b2Body* LHRopeJointNode::getCutBodyA() const {
  return LHBox2dWorld::isAlive(cutWorld_) ? cutBodyA_ : nullptr;
}
b2Body* LHRopeJointNode::getCutBodyB() const {
  return LHBox2dWorld::isAlive(cutWorld_) ? cutBodyB_ : nullptr;
}
b2Joint* LHRopeJointNode::getCutJointA() const {
  return owns(cutJointA_) ? cutJointA_ : nullptr;
}
b2Joint* LHRopeJointNode::getCutJointB() const {
  return owns(cutJointB_) ? cutJointB_ : nullptr;
}
b2Joint* LHRopeJointNode::getLinkJoint() const {
  return owns(linkJoint_) ? linkJoint_ : nullptr;
}

bool LHRopeJointNode::firstCrossing(const rope::RopePoints& line, Vec2 p, Vec2 q, Vec2& at,
                                    float& upTo) const {
  upTo = 0;
  for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
    const Vec2 s = line.points[i], e = line.points[i + 1];
    // Adds the whole segment before testing it, so upTo ends at the crossed segment's far end:
    // with segments of 10, a crossing anywhere in the third gives 30.
    upTo += LHUtils::LHPointLength(e - s);
    if (LHValue* crossing = LHUtils::LHLinesIntersection(s, e, p, q)) {
      at = crossing->getPoint();
      return true;
    }
  }
  return false;
}

b2Body* LHRopeJointNode::makeWeight(b2World* world, b2Vec2 at) const {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = at;
  def.angle = 0;
  def.gravityScale = 1;
  def.fixedRotation = false;
  def.allowSleep = true;
  b2Body* body = world->CreateBody(&def);
  b2CircleShape circle;
  circle.m_radius = std::max(LHScene::metersFromValue(thickness_) * 0.5f, tuning::kMinWeightRadius);
  b2FixtureDef fixture;
  fixture.shape = &circle;
  fixture.density = tuning::kWeightDensity;
  fixture.friction = tuning::kWeightFriction;
  fixture.restitution = tuning::kWeightRestitution;
  // A sensor collides with nothing, so the two weights made at one point don't push each other
  // apart, yet its density still gives the body mass.
  fixture.isSensor = true;
  fixture.filter.categoryBits = 1;
  fixture.filter.maskBits = 0xFFFF;
  fixture.filter.groupIndex = 0;
  body->CreateFixture(&fixture);
  return body;
}

void LHRopeJointNode::splitDrawing() {
  if (!wholeDraw_) return;
  drawA_ = LHDrawNode::create();
  drawB_ = LHDrawNode::create();
  for (LHDrawNode* half : {drawA_, drawB_}) {
    if (!half) continue;
    // The texture must be copied before the whole node is removed below, since the tree owns that
    // node and removal may free it.
    half->setTexture(wholeDraw_->getTexture());
    addChild(half);
  }
  wholeDraw_->removeFromParent();
  wholeDraw_ = nullptr;
}

void LHRopeJointNode::cutWithLineFromPointA(Vec2 pointA, Vec2 pointB) {
  if (isCut() || !getJoint()) return;
  Node* nodeA = getNodeA();
  Node* nodeB = getNodeB();
  b2Body* bodyA = LHPhysicsProtocol::LHGetBox2dBody(nodeA);
  b2Body* bodyB = LHPhysicsProtocol::LHGetBox2dBody(nodeB);
  LHScene* scene = LHScene::sceneOfNode(this);
  LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr;
  b2World* world = sceneWorld();
  // Box2D can't create or destroy bodies and joints while it is stepping. These checks and the
  // crossing test come before removeJoint(), so a cut that stops at one of them leaves the rope
  // whole.
  if (!bodyA || !bodyB || !layer || !world || world->IsLocked()) return;

  const rope::RopePoints line =
      ropePointsFromPointA(getAnchorA(), getAnchorB(), length_, float(segments_));
  Vec2 crossing;
  float upTo = 0;
  // The curve is in this node's space, so the cutting line is brought there from world space
  // first.
  if (!firstCrossing(line, convertToNodeSpaceAR(pointA), convertToNodeSpaceAR(pointB), crossing,
                     upTo))
    return;
  if (!removeJoint()) return;
  splitDrawing();

  const b2Vec2 at =
      LHScene::metersFromPoint(layer->convertToNodeSpace(convertToWorldSpaceAR(crossing)));
  // upTo is measured from the curve's first point, which is B when swapped. For a length of 100
  // and upTo of 30, A gets 30 and B 70, or A 70 and B 30 when swapped.
  lengthA_ = line.swapped ? length_ - upTo : upTo;
  lengthB_ = line.swapped ? upTo : length_ - upTo;
  cutWorld_ = world;
  cutBodyA_ = makeWeight(world, at);
  cutJointA_ = makeRope(world, bodyA, LHScene::metersFromPoint(getLocalAnchorA()), cutBodyA_,
                        b2Vec2(0, 0), lengthA_);
  cutBodyB_ = makeWeight(world, at);
  cutJointB_ = makeRope(world, cutBodyB_, b2Vec2(0, 0), bodyB,
                        LHScene::metersFromPoint(getLocalAnchorB()), lengthB_);
  // Keeps the two bodies' collide-connected relation; never taut.
  linkJoint_ = makeRope(world, bodyA, b2Vec2(0, 0), bodyB, b2Vec2(0, 0), FLT_MAX);
  // Called last, so the scene finds the weights, joints and half lengths already in place.
  scene->didCutRopeJoint(this);
}

void LHRopeJointNode::destroyCutParts() {
  // cutBodyA_ marks whether a cut's parts exist; it is cleared below, so repeated calls do
  // nothing.
  if (!cutBodyA_) return;
  if (LHBox2dWorld::isAlive(cutWorld_) && !cutWorld_->IsLocked()) {
    // The link ties the two connected bodies, not the weights, so destroying the weights would
    // leave it behind. The getter yields null if it already went with one of those bodies.
    if (b2Joint* link = getLinkJoint()) cutWorld_->DestroyJoint(link);
    // Each weight takes its half's joint with it.
    cutWorld_->DestroyBody(cutBodyA_);
    cutWorld_->DestroyBody(cutBodyB_);
  }
  cutBodyA_ = cutBodyB_ = nullptr;
  cutJointA_ = cutJointB_ = linkJoint_ = nullptr;
  cutWorld_ = nullptr;
}

void LHRopeJointNode::shouldRemoveJoint() {
  if (!isB2WorldDirty()) destroyCutParts();
  LHJointsProtocol::shouldRemoveJoint();
}

void LHRopeJointNode::removeFromParentAndCleanup(bool cleanup) {
  // Clearing the parts here nulls their pointers, so the shouldRemoveJoint() call in the
  // destructor finds none left to destroy.
  if (getParent() && !isB2WorldDirty()) destroyCutParts();
  LHJointNodeBase::removeFromParentAndCleanup(cleanup);
}

}  // namespace cf
