/*
 * Gives a scene node its Box2D body and keeps the two in step. Loading creates the body, applies
 * its settings and then builds fixtures for the document's shape kind. Afterwards
 * updatePhysicsTransform pushes a moved node's pose into the body, visitPhysicsProtocol brings the
 * body's pose back to the node, and updatePhysicsScale resizes the fixtures. Box2D refuses
 * structural changes during a step, so removal may be left pending and is finished by a later
 * call. The world can die before the node, so world_ is checked with isAlive before it is used.
 */
#include "runtime/physics/LHPhysicsProtocol.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/base/CachedCast.h"
#include "engine/base/Collections.h"
#include "engine/data/TextGeometry.h"
#include "engine/scene/Node.h"
#include "runtime/LHAsset.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHNodeTransform.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUtils.h"
#include "runtime/physics/LHBodyKinds.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHBox2dWorld.h"
#include "runtime/physics/LHDescriptionReads.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsGuards.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

// createBody casts the document's number straight to b2BodyType, so a mismatch has to stop the
// build.
static_assert(int(LHBodyType::Static) == b2_staticBody &&
                  int(LHBodyType::Kinematic) == b2_kinematicBody &&
                  int(LHBodyType::Dynamic) == b2_dynamicBody,
              "document body types are Box2D's");

namespace {

using physics::boolOf;
using physics::find;
using physics::floatOf;
using physics::intOf;

// A body setting held to its range, with one warning naming node and key.
float settingOf(const Node* node, const ValueMap& map, const char* key, physics::Range range) {
  return physics::limitSetting(node, key, floatOf(map, key), range);
}

// Layers end the ancestor walk of the body-to-node sync: bodies live in the
// game world layer's space.
bool isLayer(Node* node) {
  // A node without the protocol counts as no layer, so the ancestor walk continues through it.
  const LHNodeProtocol* p = LHNodeProtocol::LHGetNodeProtocol(node);
  return p && (p->isGameWorldNode() || p->isUINode() || p->isBackUINode());
}

bool worldDirty(Node* node) {
  const LHNodeProtocol* p = LHNodeProtocol::LHGetNodeProtocol(node);
  return p && p->isB2WorldDirty();
}

LHScene* sceneOfWorld(b2World* world) {
  // The pointer may outlive its world, so isAlive has to come before the cast and the call.
  return LHBox2dWorld::isAlive(world) ? static_cast<LHBox2dWorld*>(world)->getScene() : nullptr;
}

// Body flags, damping and velocities from the document, each held to its
// range.
void applyBodySettings(b2Body* body, const Node* node, const ValueMap& physics) {
  namespace limits = physics::limits;
  // SetFixedRotation clears the angular velocity in Box2D, so it must stay ahead of
  // SetAngularVelocity.
  body->SetFixedRotation(boolOf(physics, "fixedRotation"));
  body->SetGravityScale(settingOf(node, physics, "gravityScale", limits::kGravityScale));
  body->SetSleepingAllowed(boolOf(physics, "allowSleep"));
  body->SetBullet(boolOf(physics, "bullet"));
  body->SetAngularDamping(settingOf(node, physics, "angularDamping", limits::kDamping));
  body->SetAngularVelocity(settingOf(node, physics, "angularVelocity", limits::kAngularSpeed));
  body->SetLinearDamping(settingOf(node, physics, "linearDamping", limits::kDamping));
  // The velocity is stored as text holding a point. Each axis is limited and reported separately,
  // and without the key the body keeps the zero velocity it was created with.
  if (const Value* v = find(physics, "linearVelocity")) {
    Vec2 velocity = PointFromString(v->asString());
    body->SetLinearVelocity(
        b2Vec2(physics::limitSetting(node, "linearVelocity x", velocity.x, limits::kLinearSpeed),
               physics::limitSetting(node, "linearVelocity y", velocity.y, limits::kLinearSpeed)));
  }
}

}  // namespace

LHPhysicsProtocol::LHPhysicsProtocol() = default;

LHPhysicsProtocol::~LHPhysicsProtocol() = default;

Node* LHPhysicsProtocol::selfNode() {
  // A failed cast is not remembered, so the next call tries again.
  if (!node_) node_ = cachedCast<Node>(this);
  return node_;
}

Node* LHPhysicsProtocol::LHGetNode(LHPhysicsProtocol* protocol) {
  return protocol ? protocol->selfNode() : nullptr;
}

b2Body* LHPhysicsProtocol::LHGetBox2dBody(Node* node) {
  auto* p = cachedCast<LHPhysicsProtocol>(node);
  return p ? p->getBox2dBody() : nullptr;
}

// --- creation ------------------------------------------------------------------

void LHPhysicsProtocol::loadPhysicsFromDictionary(const LHDictionary* physics, LHScene* scene) {
  // A null dictionary changes nothing: a body that already exists stays.
  if (!physics) return;
  loadPhysicsFromValueMap(LHUtils::Dictionary_To_ValueMap(physics->ref()), scene);
}

void LHPhysicsProtocol::loadPhysicsFromValueMap(const ValueMap& physics, LHScene* scene) {
  Node* node = selfNode();
  if (!node) return;
  if (!scene) scene = dynamic_cast<LHScene*>(node->getScene());
  // Loading again replaces the body. If its world is in a step, the old body is only marked for
  // removal and createBody refuses the same world, so no second body appears.
  if (body_) removeBody();
  // The order matters: the settings and the fixtures both need the body_ that createBody sets.
  if (!createBody(physics, scene)) return;
  applyBodySettings(body_, node, physics);
  createFixtures(physics, scene);
}

// On true, body_ and world_ are set and the scene is known to be non-null. On false neither has
// been touched.
bool LHPhysicsProtocol::createBody(const ValueMap& physics, LHScene* scene) {
  Node* node = selfNode();
  b2World* world = scene ? scene->getBox2dWorld() : nullptr;
  if (!world) {
    physics::warn(node, "has physics but the scene has no game world layer; no body");
    return false;
  }
  if (world->IsLocked()) {
    physics::warn(node, "body not created: the physics world is stepping");
    return false;
  }
  int type = intOf(physics, "type");
  // bodyTypeName answers "?" for a number it does not know. A type of 7, for example, is reported
  // and becomes static, so the cast below only sees valid values.
  if (std::string_view(bodyTypeName(type)) == "?") {
    physics::warn(node, "body type " + std::to_string(type) + " is not 0, 1 or 2; made static");
    type = int(LHBodyType::Static);
  }

  b2BodyDef def;
  def.type = static_cast<b2BodyType>(type);
  // The node's position is relative to its parent, while a body has no parent, so the position is
  // taken to world space before the change to metres.
  Vec2 position = node->getPosition();
  if (Node* parent = node->getParent()) position = parent->convertToWorldSpace(position);
  def.position = units::metersFromPoint(position);
  // Nodes measure rotation in degrees and turn the opposite way to Box2D, which uses
  // counter-clockwise radians. A global 90 degrees becomes about -1.571.
  def.angle = -LHNodeTransform::globalAngleFromLocalAngle(node, node->getRotation()) * kDegToRad;
  // Box2D asserts that a new body's position and angle are finite, so bad values have to stop
  // here.
  if (!physics::isInRange(def.position) || !std::isfinite(def.angle)) {
    physics::warn(node, "position is too far away or rotation is not a finite number; no body");
    return false;
  }
  // The way back from body to node. removeBody sets it to zero before the body goes or starts
  // waiting.
  def.userData.pointer = reinterpret_cast<uintptr_t>(node);
  body_ = world->CreateBody(&def);
  world_ = world;
  removalPending_ = false;
  return true;
}

void LHPhysicsProtocol::createFixtures(const ValueMap& physics, LHScene* scene) {
  Node* node = selfNode();
  Size size = node->getContentSize();
  Size meters(size.width / units::kPointsPerMeter, size.height / units::kPointsPerMeter);
  const Vec2 scale =
      LHNodeTransform::convertToWorldScale(node, Vec2(node->getScaleX(), node->getScaleY()));
  // The fixtures are built at this scale, and updatePhysicsScale later divides by it to find the
  // next size.
  previousScale_ = scale;
  // Rectangles and circles receive a size with the scale already in it. The other kinds built here
  // from point lists or stored shapes get scale.x and scale.y passed along instead.
  meters = Size(meters.width * scale.x, meters.height * scale.y);

  static const ValueMap kEmpty;
  const Value* generic = find(physics, "genericFixture");
  const ValueMap& fixture = generic ? generic->asValueMap() : kEmpty;
  bodyShapes_.clear();
  const Value* shapeValue = find(physics, "shape");
  // Without a "shape" key the default kind is used, but a number that matches no kind reaches the
  // default branch and leaves the body without fixtures.
  switch (shapeValue ? LHBodyShapeKind(shapeValue->asInt()) : kDefaultBodyShapeKind) {
    case LHBodyShapeKind::Rectangle:
      keepShape(LHBodyShape::createRectangleWithDictionary(fixture, body_, node, scene, meters));
      break;
    case LHBodyShapeKind::Circle:
      keepShape(LHBodyShape::createCircleWithDictionary(fixture, body_, node, scene, meters));
      break;
    case LHBodyShapeKind::Polygon: {
      std::vector<Vec2> triangles;
      // When the node supplies no triangles the body stays without fixtures. The chain case below
      // works the same way.
      if (physicsTrianglePoints(triangles))
        keepShape(LHBodyShape::createWithDictionaryAndTriangles(fixture, triangles, body_, node,
                                                                scene, scale.x, scale.y));
      break;
    }
    case LHBodyShapeKind::Chain: {
      std::vector<Vec2> points;
      bool closed = false;
      if (physicsChainPoints(points, closed))
        keepShape(LHBodyShape::createChainWithDictionaryAndPoints(fixture, points, closed, body_,
                                                                  node, scene, scale.x, scale.y));
      break;
    }
    case LHBodyShapeKind::Oval:
      if (const Value* oval = find(physics, "ovalShape"))
        keepShape(LHBodyShape::createWithDictionary(fixture, oval->asValueVector(), body_, node,
                                                    scene, scale.x, scale.y));
      break;
    case LHBodyShapeKind::Traced:
      createTracedFixtures(fixture, physics, scene, scale);
      break;
    case LHBodyShapeKind::EditorBody:
      createEditorBodyFixtures(physics, scene, scale);
      break;
    default:
      break;
  }
}

void LHPhysicsProtocol::keepShape(LHBodyShape* shape) {
  // A factory may return null, in which case there is nothing to keep.
  if (shape) bodyShapes_.emplace_back(shape);
}

void LHPhysicsProtocol::createTracedFixtures(const ValueMap& fixture, const ValueMap& physics,
                                             LHScene* scene, Vec2 scale) {
  Node* node = selfNode();
  const Value* uuidValue = find(physics, "fixtureUUID");
  std::string uuid = uuidValue ? uuidValue->asString() : std::string();
  // The scene's own fixtures come first, and the nearest enclosing asset is asked only if the
  // scene has none under this id. The scene needs no null check, since createBody fails without
  // one.
  RefArray* traced = scene->tracedFixturesWithUUID(uuid);
  if (!traced)
    if (auto* asset = dynamic_cast<LHAsset*>(assetParent()))
      traced = asset->tracedFixturesWithUUID(uuid);
  if (traced)
    keepShape(LHBodyShape::createWithDictionary(fixture, LHUtils::Array_To_ValueVector(traced),
                                                body_, node, scene, scale.x, scale.y));
  else
    physics::warn(node, "traced fixture \"" + uuid + "\" not found; body has no fixtures");
}

void LHPhysicsProtocol::createEditorBodyFixtures(const ValueMap& physics, LHScene* scene,
                                                 Vec2 scale) {
  // Only sprites have the frame name and image path that the lookup needs, so other nodes get no
  // fixtures from this kind.
  auto* sprite = dynamic_cast<LHSprite*>(selfNode());
  if (!sprite) return;
  const ValueMap* editorBody = scene->getEditorBodyInfoForSpriteName(sprite->getSpriteFrameName(),
                                                                     sprite->getImageFilePath());
  // A sprite made from its frame passes the frame's body description
  // itself; it serves when the scene has none recorded under the name.
  if (!editorBody && find(physics, "shapes")) editorBody = &physics;
  if (!editorBody) return;
  if (const Value* shapes = find(*editorBody, "shapes"))
    for (const Value& entry : shapes->asValueVector())
      keepShape(LHBodyShape::createWithValueMap(entry.asValueMap(), body_, sprite, scene, scale.x,
                                                scale.y));
}

// --- queries -------------------------------------------------------------------

Node* LHPhysicsProtocol::assetParent() {
  // The walk starts at the node itself, so an asset with a body of its own is its own asset
  // parent.
  for (Node* n = selfNode(); n; n = n->getParent())
    if (dynamic_cast<LHAsset*>(n)) return n;
  return nullptr;
}

RefArray* LHPhysicsProtocol::jointList() {
  // Callers always get a list, empty when there is no body or the world is gone.
  RefArray* joints = RefArray::create();
  if (!body_ || !LHBox2dWorld::isAlive(world_)) return joints;
  for (b2JointEdge* edge = body_->GetJointList(); edge; edge = edge->next)
    if (uintptr_t data = edge->joint->GetUserData().pointer)
      joints->addObject(reinterpret_cast<Node*>(data));
  return joints;
}

bool LHPhysicsProtocol::removeAllAttachedJoints() {
  // The nodes are gathered before any is removed, because destroying a joint unlinks its edge from
  // the body's list, which would upset a walk along that list.
  RefPtr<RefArray> joints(jointList());
  for (const RefPtr<Ref>& joint : *joints)
    if (auto* node = dynamic_cast<Node*>(joint.get())) node->removeFromParent();
  return true;
}

// --- removal -------------------------------------------------------------------

void LHPhysicsProtocol::removeBody() {
  // There are three ways out: the world is already dead and only the fields are reset, the world
  // is in a step and the removal waits, or the body is destroyed now. Calling it again while
  // waiting is fine, as it repeats the clearing and tests the lock anew.
  if (!body_) return;
  if (!LHBox2dWorld::isAlive(world_)) {
    // The world went first and took the body with it.
    body_ = nullptr;
    world_ = nullptr;
    bodyShapes_.clear();
    removalPending_ = false;
    return;
  }
  // Fixtures may outlive their shapes while removal waits for the world.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
  bodyShapes_.clear();
  // The body may remain in the world for a while, and from here on it no longer leads back to this
  // node.
  body_->GetUserData().pointer = 0;
  if (world_->IsLocked()) {
    // body_ and world_ are kept so that visitPhysicsProtocol or updatePhysicsTransform can finish
    // the removal once the step is over.
    removalPending_ = true;
    return;
  }
  // DestroyBody deletes the attached joints itself, so the joint nodes are removed first, while
  // their joints still exist. The list also needs body_, so this cannot move below the reset.
  removeAllAttachedJoints();
  world_->DestroyBody(body_);
  body_ = nullptr;
  world_ = nullptr;
  removalPending_ = false;
}

void LHPhysicsProtocol::shouldRemoveBody() {
  if (!body_) return;
  Node* node = selfNode();
  // A node that reports its world as dirty keeps its body for now.
  if (!node || worldDirty(node)) return;
  // Scheduled contacts naming this node are dropped before the body goes, so that none is left to
  // be handled afterwards.
  if (LHScene* scene = sceneOfWorld(world_))
    if (LHGameWorldNode* layer = scene->getGameWorldNode())
      layer->removeScheduledContactsWithNode(node);
  removeBody();
}

// --- node to body --------------------------------------------------------------

void LHPhysicsProtocol::updatePhysicsTransform() {
  // If the world is still locked the body survives this call, and the lock test below then
  // returns. Otherwise body_ is null and there is nothing to move.
  if (body_ && removalPending_) removeBody();
  Node* node = selfNode();
  if (!node || !body_ || !LHBox2dWorld::isAlive(world_)) return;
  if (world_->IsLocked()) return;  // moved from inside a contact callback
  Vec2 position = node->getPosition();
  LHScene* scene = sceneOfWorld(world_);
  LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr;
  Node* parent = node->getParent();
  // Directly under the game world layer the node's position is already in the layer's space.
  // Deeper nodes go through world space and back into the layer.
  if (parent && parent != layer) {
    position = parent->convertToWorldSpace(position);
    if (layer) position = layer->convertToNodeSpace(position);
  }
  float angle = -LHNodeTransform::globalAngleFromLocalAngle(node, node->getRotation()) * kDegToRad;
  b2Vec2 meters = units::metersFromPoint(position);
  // A pose that Box2D could not take is dropped without a message, and the body stays where it
  // was.
  if (!physics::isInRange(meters) || !std::isfinite(angle)) return;
  body_->SetTransform(meters, angle);
  // SetTransform does not wake a sleeping body, so a moved one would otherwise hang in its new
  // place.
  body_->SetAwake(true);
}

// --- body to node --------------------------------------------------------------

AffineTransform LHPhysicsProtocol::absoluteTransform() {
  Node* node = selfNode();
  if (!node || !body_) return AffineTransform::IDENTITY();
  const b2Transform& xf = body_->GetTransform();
  Vec2 p = units::pointFromMeters(xf.p);
  const Size& size = node->getContentSize();
  // The body's rotation, counter-clockwise, from its stored cosine and sine.
  AffineTransform turn{xf.q.c, xf.q.s, -xf.q.s, xf.q.c, 0, 0};
  // Read from the right: the middle of the content goes to the origin, is turned, then moves to
  // the body. A 40 by 20 node whose unrotated body is at point (100, 50) has its lower corner (0,
  // 0) at (80, 40).
  return AffineTransform::translation(p.x, p.y) * turn *
         AffineTransform::translation(-size.width * 0.5f, -size.height * 0.5f);
}

void LHPhysicsProtocol::visitPhysicsProtocol() {
  // The draw pass runs outside the step: a removal that had to wait for the
  // world is finished here, so the body does not linger until the node moves.
  if (body_ && removalPending_) removeBody();
  Node* node = selfNode();
  if (!node || !body_) return;
  AffineTransform absolute = absoluteTransform();
  Node* parent = node->getParent();
  // The layer test is repeated only when the parent changes, as this runs on every visit.
  if (parent != checkedParent_) {
    checkedParent_ = parent;
    checkedParentIsLayer_ = parent && isLayer(parent);
  }
  if (parent && !checkedParentIsLayer_) {
    // Each step outward multiplies on the left, giving the transform from the parent's space to
    // the layer's. Its inverse then brings the body's pose into the parent's space. The layer
    // itself is left out because bodies already live in its space.
    AffineTransform ancestors = AffineTransform::IDENTITY();
    for (Node* n = parent; n && !isLayer(n); n = n->getParent())
      ancestors = n->getNodeToParentTransform() * ancestors;
    absolute = ancestors.inverse() * absolute;
  }
  // A node's position is where its anchor point lies, not its centre, so the anchor is what gets
  // mapped.
  Vec2 position = absolute.apply(node->getAnchorPointInPoints());
  // The angle comes from the body rather than the matrix, because GetAngle keeps whole turns that
  // a sine and cosine lose.
  float rotation = LHNodeTransform::localAngleFromGlobalAngle(node, -body_->GetAngle() * kRadToDeg);
  updatePosition(position);
  updateRotation(rotation);
}

// --- rescaling -----------------------------------------------------------------

void LHPhysicsProtocol::updatePhysicsScale() {
  Node* node = selfNode();
  if (!node || !body_ || !LHBox2dWorld::isAlive(world_)) return;
  Vec2 scale =
      LHNodeTransform::convertToWorldScale(node, Vec2(node->getScaleX(), node->getScaleY()));
  // An accepted scale becomes the divisor of the next rescale, so values around zero are refused
  // on either axis. Negative scales beyond the band, such as -1, are allowed and mirror the shape.
  if (-0.01 < double(scale.x) && double(scale.x) < 0.01) {
    physics::logLine("WARNING - SCALE X value CANNOT BE 0 - BODY WILL NOT GET SCALED.");
    return;
  }
  if (-0.01 < double(scale.y) && double(scale.y) < 0.01) {
    physics::logLine("WARNING - SCALE Y value CANNOT BE 0 - BODY WILL NOT GET SCALED.");
    return;
  }
  if (world_->IsLocked()) return;
  // Every fixture is resized first and the body takes the new sizes only if
  // all of them can: one fixture refused (too thin for Box2D) while the
  // others grew would leave no single scale that the next rescale could
  // start from.
  std::vector<RescaledFixture> resized;
  // This call only computes and checks. The shapes are still untouched when it fails, so returning
  // here leaves fixtures and previousScale_ in agreement.
  if (!rescaledFixtures(previousScale_, scale, resized)) {
    physics::warn(node, "a fixture cannot take the new scale; the body keeps its previous size");
    return;
  }
  for (const RescaledFixture& r : resized) r.apply();
  // Stored only once every fixture has its new size, since the next call takes the fixtures to be
  // at exactly this scale.
  previousScale_ = scale;
  refreshBroadPhase();
}

bool LHPhysicsProtocol::rescaledFixtures(Vec2 prev, Vec2 scale,
                                         std::vector<RescaledFixture>& out) const {
  // Sizes go from the old scale to the new: x = 2 at scale 1 becomes 3 at 1.5, and later 3 / 1.5 *
  // 3 = 6 at scale 3. An unchanged axis is passed through as it is, which avoids rounding drift.
  auto sx = [&](float x) { return scale.x != prev.x ? x / prev.x * scale.x : x; };
  auto sy = [&](float y) { return scale.y != prev.y ? y / prev.y * scale.y : y; };
  // Mirroring one axis reverses the winding of a polygon, while mirroring both is a half turn and
  // keeps it. With opposite signs the vertices are therefore stored in reverse.
  const bool sameSigns = (scale.x < 0) == (scale.y < 0);
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
    RescaledFixture r{f->GetShape(), {}, 0};
    switch (f->GetType()) {
      case b2Shape::e_polygon: {
        auto* poly = static_cast<b2PolygonShape*>(r.shape);
        const int n = poly->m_count;
        r.vertices.resize(n);
        for (int i = 0; i < n; ++i) {
          const b2Vec2& v = poly->m_vertices[i];
          r.vertices[sameSigns ? i : n - 1 - i] = b2Vec2(sx(v.x), sy(v.y));
        }
        // A false answer flips the order once more before the safety check sees the vertices.
        if (!LHBodyShape::LHValidateCentroid(r.vertices.data(), n))
          std::reverse(r.vertices.begin(), r.vertices.end());
        if (!physics::isSafePolygon(r.vertices.data(), n)) return false;
        break;
      }
      case b2Shape::e_circle: {
        auto* circle = static_cast<b2CircleShape*>(r.shape);
        // A mirrored x scale would give a negative radius; the circle is the same.
        r.radius = std::fabs(circle->m_radius / prev.x * scale.x);
        if (!physics::isSafeCircle(r.radius, circle->m_p)) return false;
        break;
      }
      case b2Shape::e_edge:
        physics::logLine("EDGE SHAPE");
        continue;
      case b2Shape::e_chain: {
        auto* chain = static_cast<b2ChainShape*>(r.shape);
        auto scaled = [&](const b2Vec2& v) {
          return b2Vec2(v.x / prev.x * scale.x, v.y / prev.y * scale.y);
        };
        // The chain's own vertices, then its two ghosts.
        for (int i = 0; i < chain->m_count; ++i) r.vertices.push_back(scaled(chain->m_vertices[i]));
        // The two ghosts go behind the real vertices: a chain of 4 fills 6 entries, with the
        // previous ghost at index 4 and the next at 5. apply() relies on this layout.
        r.vertices.push_back(scaled(chain->m_prevVertex));
        r.vertices.push_back(scaled(chain->m_nextVertex));
        for (const b2Vec2& v : r.vertices)
          if (!physics::isInRange(v)) return false;
        // Box2D's edges need their ends apart, as when the chain was made.
        for (int i = 1; i < chain->m_count; ++i)
          if (b2DistanceSquared(r.vertices[i - 1], r.vertices[i]) <= b2_linearSlop * b2_linearSlop)
            return false;
        break;
      }
      default:
        continue;
    }
    out.push_back(std::move(r));
  }
  return true;
}

void LHPhysicsProtocol::RescaledFixture::apply() const {
  switch (shape->GetType()) {
    case b2Shape::e_polygon:
      // Set rebuilds the hull, normals and centroid, and asserts on bad input, which is why
      // isSafePolygon had to accept these vertices first.
      static_cast<b2PolygonShape*>(shape)->Set(vertices.data(), int32(vertices.size()));
      break;
    case b2Shape::e_circle:
      shape->m_radius = radius;
      break;
    case b2Shape::e_chain: {
      auto* chain = static_cast<b2ChainShape*>(shape);
      // Written into the chain's own array. The vertex count has not changed, so the array still
      // fits.
      std::copy_n(vertices.begin(), chain->m_count, chain->m_vertices);
      chain->m_prevVertex = vertices[std::size_t(chain->m_count)];
      chain->m_nextVertex = vertices[std::size_t(chain->m_count) + 1];
      break;
    }
    default:
      break;
  }
}

void LHPhysicsProtocol::refreshBroadPhase() {
  // Box2D keeps a fixture's old broad-phase box until its body moves: a
  // static or sleeping body that grew would go on colliding at its old size.
  // Setting the same pose refreshes every box and looks for new contacts.
  body_->SetTransform(body_->GetPosition(), body_->GetAngle());
  // The new size can upset a resting body's balance, so it must be simulated again.
  body_->SetAwake(true);
  // A static body cannot wake; the sleeping bodies it grew into must.
  struct WakeOverlapping : b2QueryCallback {
    // Called for each fixture whose box overlaps the queried one. Returning true keeps the query
    // going, as false would end it at the first hit.
    bool ReportFixture(b2Fixture* fixture) override {
      fixture->GetBody()->SetAwake(true);
      return true;
    }
  } wake;
  // The boxes are read after SetTransform has refreshed them. A chain has one box per edge, so 4
  // vertices mean 3 queries.
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
      world_->QueryAABB(&wake, f->GetAABB(child));
}

}  // namespace cf
