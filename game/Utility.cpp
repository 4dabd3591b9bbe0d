/*
 * Looks shapes up by name in the catalogue tables and answers small questions of geometry, motion,
 * colour and chance for the gameplay code. Node names are searched for canonical names row by row,
 * and the name found can then be used to compare families. Input that fits nothing gives a
 * fallback value such as kNoShape, kNoScore or black.
 */
#include "game/Utility.h"

#include <SDL.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/Node.h"
#include "game/ShapeCatalogue.h"
#include "runtime/LHSprite.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

namespace {

// Needs the exact canonical name, as isShapeName returns it; a node name with extra text around it
// gives None.
shapes::Family familyOf(std::string_view canonical) {
  for (const auto& entry : shapes::kCatalogue)
    if (entry.name == canonical) return entry.family;
  return shapes::Family::None;
}

// Countdown digit colour per zone index.
constexpr std::array<Color3B, 4> kZoneColours = {Color3B(255, 1, 1), Color3B(254, 96, 0),
                                                 Color3B(46, 1, 212), Color3B(7, 98, 0)};

}  // namespace

Utility* Utility::m_sUtility = nullptr;

Utility* Utility::GetInstance() {
  if (!m_sUtility) m_sUtility = new Utility();
  return m_sUtility;
}

std::string Utility::stringFromInt(int value) const {
  return std::to_string(value);
}

// The product is taken in 64 bits because it would overflow 32 before the shift. With n = 6, a
// draw of 2^31 gives 3.
int Utility::GetRandomNumber(int n) const {
  if (n < 1) return 0;
  // r / 2^32 × n, truncated: uniform over 0 … n − 1 and never n.
  uint64_t scaled = (uint64_t(randomUInt32()) * uint64_t(n)) >> 32;
  return int(scaled);
}

bool Utility::IsNodeConatainsPoint(const Node* node, const Vec2& p) const {
  if (!node) return false;
  // The position is taken as the centre: a 40 by 20 node at (100, 50) covers x 80 to 120 and y 40
  // to 60.
  const Vec2& c = node->getPosition();
  const Size& s = node->getContentSize();
  return p.x >= c.x - s.width / 2 && p.x <= c.x + s.width / 2 && p.y >= c.y - s.height / 2 &&
         p.y <= c.y + s.height / 2;
}

std::string Utility::isShape(const Node* node) const {
  return node ? isShapeName(node->getName()) : std::string(shapes::kNoShape);
}

// Table order decides, not the place in the name: "shapeCircle_shapeBox" gives "shapeBox".
std::string Utility::isShapeName(std::string_view nodeName) const {
  for (const auto& entry : shapes::kCatalogue)
    if (nodeName.find(entry.name) != std::string_view::npos) return std::string(entry.name);
  return std::string(shapes::kNoShape);
}

std::string Utility::DropFrame(const Node* queued) const {
  std::string name = isShape(queued);
  const auto* sprite = dynamic_cast<const LHSprite*>(queued);
  // Without the kNoShape test, an unknown node name would match an equally unknown frame, since
  // both resolve to "NULL".
  if (sprite && name != shapes::kNoShape && isShapeName(sprite->getSpriteFrameName()) == name)
    return sprite->getSpriteFrameName();
  return name;
}

// A null node is scored as an empty name, which no rule matches, so it gives kNoScore and the log
// line.
int Utility::ShapeScore(const Node* node) const {
  return ShapeScoreOfName(node ? std::string_view(node->getName()) : std::string_view());
}

int Utility::ShapeScoreOfName(std::string_view nodeName) const {
  for (const auto& rule : shapes::kScoreRules)
    if (nodeName.find(rule.contains) != std::string_view::npos) return rule.points;
  logFormat("Shapes", "Shape Score Missing");
  return shapes::kNoScore;
}

bool Utility::isShapeOfSameFamiliy(std::string_view a, std::string_view b) const {
  // None is ruled out first, or two stars would pass as one family because None equals None.
  shapes::Family fa = familyOf(a);
  return fa != shapes::Family::None && fa == familyOf(b);
}

bool Utility::isBoundary(const Node* node) const {
  if (!node) return false;
  const std::string& name = node->getName();
  return std::find(shapes::kBoundaryNames.begin(), shapes::kBoundaryNames.end(), name) !=
         shapes::kBoundaryNames.end();
}

bool Utility::isVelocityVeryLow(Node* sprite, const Node* reference, bool) const {
  if (!sprite || !reference) return false;
  // Written as a negated less-than so that equal heights, and NaN, count as not below.
  if (!(sprite->getPositionY() < reference->getPositionY())) return false;
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(sprite);
  if (!body) return false;
  const b2Vec2 v = body->GetLinearVelocity();
  // Compared in float, as Box2D keeps it: a component of exactly 0.01 m/s is
  // not at rest, and NaN compares false (not at rest either).
  auto still = [](float c) { return std::fabs(c) < shapes::kRestSpeed; };
  return still(v.x) && still(v.y);
}

Color3B Utility::Get321ColorCode(int zone) const {
  // Checked while still signed: a negative zone cast to size_t would become a huge index.
  if (zone < 0 || zone >= int(kZoneColours.size())) {
    logFormat("Shapes", "Invalid Zone Id");
    return Color3B(0, 0, 0);
  }
  return kZoneColours[std::size_t(zone)];
}

}  // namespace cf
