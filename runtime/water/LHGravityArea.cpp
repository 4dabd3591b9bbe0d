/*
 * Loads a gravity area from its document entry and, on each visit, walks the world's body list to
 * hand out impulses. Loading bounds the size, direction and force; afterwards only the force has a
 * setter here. The radial case compares positions in metres, while the rectangular case converts
 * each body's position to points. No impulse is given without a game world layer, with zero force
 * or while the layer is frozen.
 */
#include "runtime/water/LHGravityArea.h"

#include <box2d/box2d.h>

#include <cmath>

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsGuards.h"
#include "runtime/physics/LHUnits.h"
#include "runtime/water/LHWaterTuning.h"

namespace cf {

LHGravityArea* LHGravityArea::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHGravityArea>(dictionary, parent);
}

LHGravityArea::LHGravityArea() = default;
LHGravityArea::~LHGravityArea() = default;

bool LHGravityArea::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent, {.children = false});
  // The document's scale is folded into the size: the node stays unscaled.
  setScale(1.0f);
  // Without a "scale" the node keeps its own 1, not the reader's (0,0).
  const Vec2 scale =
      dictionary->objectForKey("scale") ? dictionary->pointForKey("scale") : Vec2(1, 1);
  // The absolute values below let a mirrored scale still give a positive size: width 100 at scale
  // -2 becomes 200.
  const Size size = dictionary->sizeForKey("size");
  const float limit = physics::kMaxCoordinate * units::kPointsPerMeter;
  const physics::Range extent{0.0f, limit};
  setContentSize(Size(physics::clampToRange(std::fabs(size.width * scale.x), extent),
                      physics::clampToRange(std::fabs(size.height * scale.y), extent)));
  setAnchorPoint(Vec2(0.5f, 0.5f));
  const Vec2 direction = dictionary->pointForKey("direction");
  direction_ = Vec2(physics::clampToRange(direction.x, {-limit, limit}),
                    physics::clampToRange(direction.y, {-limit, limit}));
  setForce(
      physics::limitSetting(this, "force", dictionary->floatForKey("force"), water::kAreaForce));
  // Only type 1 makes a disc; every other value gives a rectangle.
  radial_ = dictionary->intForKey("type") == 1;
  return true;
}

void LHGravityArea::setForce(float force) {
  // Clamping here too keeps forces set after loading within the same range as the document's.
  force_ = physics::clampToRange(force, water::kAreaForce);
}

Vec2 LHGravityArea::gameWorldCentre() const {
  Vec2 c = convertToWorldSpace(getAnchorPointInPoints());
  LHScene* scene = LHScene::sceneOfNode(const_cast<LHGravityArea*>(this));
  // Without a scene or layer the centre stays in world space instead of layer space.
  if (LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr)
    c = layer->convertToNodeSpace(c);
  return c;
}

Rect LHGravityArea::globalRect() const {
  const Vec2 c = gameWorldCentre();
  const Size& size = getContentSize();
  // Built from the centre and plain content size, so the rectangle stays upright even if the node
  // is rotated.
  return Rect(c.x - size.width / 2, c.y - size.height / 2, size.width, size.height);
}

void LHGravityArea::visit(Renderer* renderer, const AffineTransform& parentTransform,
                          uint32_t parentFlags) {
  LHScene* scene = LHScene::sceneOfNode(this);
  LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr;
  // Impulses given to bodies that are not stepped would all land at once.
  const bool pushes = layer && force_ != 0.0f && !layer->isFrozen();
  if (b2World* world = pushes ? layer->getBox2dWorld() : nullptr) {
    // A force of 64 gives 2 N·s per drawn frame, whatever the frame's duration.
    const float perFrame = force_ / units::kPointsPerMeter;  // N·s
    const Rect rect = globalRect();
    const b2Vec2 centre = units::metersFromPoint(gameWorldCentre());
    // The disc's radius comes from the width alone; the height plays no part.
    const float radius = units::metersFromValue(getContentSize().width / 2);
    for (b2Body* body = world->GetBodyList(); body; body = body->GetNext()) {
      // A body counts by its origin alone: one that merely overlaps the area gets no push.
      const b2Vec2 p = body->GetPosition();
      if (!radial_) {
        const Vec2 point = units::pointFromMeters(p);
        // Edges count as inside.
        if (rect.containsPoint(point))
          body->ApplyLinearImpulse(perFrame * b2Vec2(direction_.x, direction_.y), p, true);
        continue;
      }
      const b2Vec2 d = p - centre;
      const float dist = d.Length();
      // At the very centre there is no direction to pull in (atan2 would
      // say +x and kick the body sideways at full strength).
      if (dist >= radius || dist < b2_epsilon) continue;
      // Negative for a positive force, because the angle points outwards from the centre. With
      // radius 4 m, distance 1 m and force 64 this is 3/4 × -2 = -1.5, a pull of 1.5 N·s inwards.
      const float strength = (radius - dist) / radius * -perFrame;
      const float angle = std::atan2(d.y, d.x);
      body->ApplyLinearImpulse(b2Vec2(std::cos(angle) * strength, std::sin(angle) * strength), p,
                               true);
    }
  }
  Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf
