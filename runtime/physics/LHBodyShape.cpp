/*
 * Turns physics descriptions into Box2D fixtures and ties each fixture back to the shape that made
 * it. A static create call allocates a shape and runs the matching init, which reads the name and
 * id first because log lines quote the name, then converts the geometry to metres, checks it and
 * passes it on to addFixture. The named edge instead builds its own static body and fixture.
 * Refused geometry still lets the init return true, so a caller can receive a shape that holds no
 * fixtures. Box2D creates nothing while its world is stepping, so these calls belong outside
 * contact callbacks.
 */
#include "runtime/physics/LHBodyShape.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/data/TextGeometry.h"
#include "engine/scene/Node.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHDescriptionReads.h"
#include "runtime/physics/LHPhysicsGuards.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

namespace {

// Whether a document's polygon list (an array of point arrays) is within the
// points a body shape may hold; past it the document is refused.
bool admitPolygons(const ValueVector& polygons, const Node* node) {
  // The limit applies to the sum over the whole list, not to one polygon: lists of 4, 5 and 6
  // points count as 15. Entries that are not arrays add nothing to the sum.
  std::size_t points = 0;
  for (const Value& polygon : polygons)
    if (polygon.getType() == Value::Type::VECTOR) points += polygon.asValueVector().size();
  return LHDocumentBuild::admitPoints(points, node ? node->getName() : std::string(),
                                      "fixture points");
}

// Fixture user data of our shapes carries this tag in its lowest bit, so
// that game code's own fixture user data (aligned pointers, or nothing) is
// never taken for a shape.
constexpr uintptr_t kShapeTag = 1;

using physics::boolOf;
using physics::find;
using physics::floatOf;
using physics::intOf;
using physics::pointOf;

// A null body counts as not locked, so callers have to test the body itself as well.
bool worldIsLocked(b2Body* body) {
  return body && body->GetWorld()->IsLocked();
}

std::string polygonLabel(const std::string& shapeName, std::size_t index) {
  return "shape \"" + shapeName + "\" polygon " + std::to_string(index) + " left out: ";
}

}  // namespace

// --- statics -----------------------------------------------------------------

template <class Init>
static LHBodyShape* createShape(Init&& init) {
  // adopt takes over the reference that new created. If the init fails, the RefPtr frees the shape
  // on return; otherwise autorelease hands it out, and the caller must retain it to keep it.
  RefPtr<LHBodyShape> shape = RefPtr<LHBodyShape>::adopt(new LHBodyShape());
  if (!init(shape.get())) return nullptr;
  return shape.autorelease();
}

LHBodyShape* LHBodyShape::createRectangleWithDictionary(const ValueMap& dict, b2Body* body,
                                                        Node* node, LHScene* scene, Size size) {
  return createShape([&](LHBodyShape* s) {
    return s->initRectangleWithDictionary(dict, body, node, scene, size);
  });
}

LHBodyShape* LHBodyShape::createCircleWithDictionary(const ValueMap& dict, b2Body* body, Node* node,
                                                     LHScene* scene, Size size) {
  return createShape(
      [&](LHBodyShape* s) { return s->initCircleWithDictionary(dict, body, node, scene, size); });
}

LHBodyShape* LHBodyShape::createWithDictionary(const ValueMap& dict, const ValueVector& polygons,
                                               b2Body* body, Node* node, LHScene* scene,
                                               float scaleX, float scaleY) {
  return createShape([&](LHBodyShape* s) {
    return s->initWithDictionary(dict, polygons, body, node, scene, scaleX, scaleY);
  });
}

LHBodyShape* LHBodyShape::createWithValueMap(const ValueMap& entry, b2Body* body, Node* node,
                                             LHScene* scene, float scaleX, float scaleY) {
  return createShape([&](LHBodyShape* s) {
    return s->initWithValueMap(entry, body, node, scene, scaleX, scaleY);
  });
}

LHBodyShape* LHBodyShape::createWithDictionaryAndTriangles(const ValueMap& dict,
                                                           const std::vector<Vec2>& points,
                                                           b2Body* body, Node* node, LHScene* scene,
                                                           float scaleX, float scaleY) {
  return createShape([&](LHBodyShape* s) {
    return s->initWithDictionaryAndTriangles(dict, points, body, node, scene, scaleX, scaleY);
  });
}

LHBodyShape* LHBodyShape::createChainWithDictionaryAndPoints(const ValueMap& dict,
                                                             const std::vector<Vec2>& points,
                                                             bool closed, b2Body* body, Node* node,
                                                             LHScene* scene, float scaleX,
                                                             float scaleY) {
  return createShape([&](LHBodyShape* s) {
    return s->initChainWithDictionaryAndPoints(dict, points, closed, body, node, scene, scaleX,
                                               scaleY);
  });
}

LHBodyShape* LHBodyShape::createWithName(const std::string& name, Vec2 from, Vec2 to, Node* node,
                                         LHScene* scene) {
  return createShape([&](LHBodyShape* s) { return s->initWithName(name, from, to, node, scene); });
}

bool LHBodyShape::isLHBodyShape(const Ref* object) {
  return dynamic_cast<const LHBodyShape*>(object) != nullptr;
}

// A clear lowest bit means the data is null or belongs to game code, and it is never dereferenced.
// With the bit set, masking it off gives back the exact pointer that fixtureUserData packed.
LHBodyShape* LHBodyShape::shapeForb2Fixture(b2Fixture* fixture) {
  if (!fixture) return nullptr;
  uintptr_t data = fixture->GetUserData().pointer;
  if ((data & kShapeTag) == 0) return nullptr;
  return reinterpret_cast<LHBodyShape*>(data & ~kShapeTag);
}

bool LHBodyShape::LHValidateCentroid(const b2Vec2* vertices, int count) {
  if (count < 3 || count > b2_maxPolygonVertices) return false;
  // Shoelace sum: counter-clockwise corners give a positive area, clockwise ones a negative area.
  // The unit square (0,0), (1,0), (1,1), (0,1) adds 0 + 0.5 + 0.5 + 0 = 1; walked the other way it
  // gives -1 and is refused.
  float area = 0.0f;
  for (int i = 0; i < count; ++i) {
    const b2Vec2& p = vertices[i];
    const b2Vec2& q = vertices[(i + 1) % count];
    area += 0.5f * (p.x * q.y - p.y * q.x);
  }
  // Written as a negated comparison so that a NaN area, for which every comparison is false, is
  // refused too.
  if (!(area >= FLT_EPSILON)) return false;
  // Counts the corners that stay distinct; the caller's vertices are not changed. The limit 0.0025
  // is 0.05 squared, which saves a square root. Each corner is compared with all those kept so
  // far, not just its neighbour, so a square with two corners 0.01 m apart still passes with 3
  // left. The count test at the top keeps this array from overflowing.
  b2Vec2 kept[b2_maxPolygonVertices];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    bool distinct = true;
    for (int j = 0; j < n; ++j) {
      if (b2DistanceSquared(vertices[i], kept[j]) < 0.0025f) {
        distinct = false;
        break;
      }
    }
    if (distinct) kept[n++] = vertices[i];
  }
  return n >= 3;
}

// --- lifetime ------------------------------------------------------------------

LHBodyShape::LHBodyShape() = default;

// Leaves the fixtures and the edge body alone, since the Box2D world owns them. Their user data
// points at this object, so the shape has to outlive them or be looked up no more.
LHBodyShape::~LHBodyShape() = default;

// The tag fits because an object with virtual functions is aligned to more than one byte, which
// leaves the lowest address bit free.
uintptr_t LHBodyShape::fixtureUserData() const {
  return reinterpret_cast<uintptr_t>(this) | kShapeTag;
}

// --- helpers -------------------------------------------------------------------

void LHBodyShape::readNameAndId(const ValueMap& dict) {
  // A description without a name leaves shapeName_ empty, and the log lines then show empty
  // quotes.
  if (const Value* v = find(dict, "name")) shapeName_ = v->asString();
  shapeID_ = intOf(dict, "shapeID");
}

// Gives the fixture this shape's user data and records it in fixtures_. Box2D clones the geometry
// in CreateFixture, so callers may pass a shape that lives on their stack. Returns null, without a
// log line, for a null body or a world that is stepping.
b2Fixture* LHBodyShape::addFixture(b2Body* body, const ValueMap& dict, const b2Shape& shape) {
  if (!body || worldIsLocked(body)) return nullptr;
  b2FixtureDef def;
  def.shape = &shape;
  // The node comes from the body's user data, not from a parameter, so that data must be a Node
  // pointer or null before the first fixture is added.
  const Node* node = reinterpret_cast<const Node*>(body->GetUserData().pointer);
  namespace limits = physics::limits;
  def.density = physics::limitSetting(node, "density", floatOf(dict, "density"), limits::kDensity);
  def.friction =
      physics::limitSetting(node, "friction", floatOf(dict, "friction"), limits::kFriction);
  def.restitution = physics::limitSetting(node, "restitution", floatOf(dict, "restitution"),
                                          limits::kRestitution);
  def.isSensor = boolOf(dict, "sensor");
  // Box2D's filter fields are 16 bits wide and the cast keeps the low 16 bits: a mask of -1
  // becomes 65535, which matches every category.
  def.filter.categoryBits = static_cast<uint16>(intOf(dict, "category"));
  def.filter.maskBits = static_cast<uint16>(intOf(dict, "mask"));
  def.userData.pointer = fixtureUserData();
  b2Fixture* fixture = body->CreateFixture(&def);
  if (fixture) fixtures_.push_back(fixture);
  return fixture;
}

// One polygon fixture from document vertices (metres, already in Box2D's
// winding), after both the editor's validation and Box2D's own requirements.
bool LHBodyShape::addPolygonFixture(b2Body* body, Node* node, const ValueMap& dict,
                                    const std::vector<b2Vec2>& verts, std::size_t index) {
  // The checks run from cheap to specific and all come before Set, because Box2D asserts on bad
  // polygons instead of reporting them. The vertex count goes first, as the later checks are given
  // that count. Returns true only if a fixture was really added.
  const std::string label = polygonLabel(shapeName_, index);
  const int n = static_cast<int>(verts.size());
  if (n < 3 || n > b2_maxPolygonVertices) {
    physics::warn(node, label + std::to_string(n) + " vertices (3 to 8 allowed)");
    return false;
  }
  const char* why = nullptr;
  if (!physics::isSafePolygon(verts.data(), n, &why)) {
    physics::warn(node, label + why);
    return false;
  }
  if (!LHValidateCentroid(verts.data(), n)) {
    physics::warn(node, label + "clockwise, or vertices closer than 0.05 m");
    return false;
  }
  b2PolygonShape poly;
  poly.Set(verts.data(), n);
  return addFixture(body, dict, poly) != nullptr;
}

// --- builders ------------------------------------------------------------------

bool LHBodyShape::initRectangleWithDictionary(const ValueMap& dict, b2Body* body, Node* node,
                                              LHScene*, Size size) {
  // SetAsBox takes half extents, so a node of 2 by 1 m gives hx = 1 and hy = 0.5, centred on the
  // body's origin.
  readNameAndId(dict);
  // A mirrored node has a negative extent; the box is the same.
  float hx = std::fabs(size.width) * 0.5f, hy = std::fabs(size.height) * 0.5f;
  if (!physics::isFinite(hx) || !physics::isFinite(hy) || hx < physics::kMinExtent ||
      hy < physics::kMinExtent || !physics::isInRange(hx) || !physics::isInRange(hy)) {
    physics::warn(node, "shape \"" + shapeName_ + "\": rectangle of zero or invalid size left out");
    return true;
  }
  b2PolygonShape box;
  box.SetAsBox(hx, hy);
  addFixture(body, dict, box);
  return true;
}

bool LHBodyShape::initCircleWithDictionary(const ValueMap& dict, b2Body* body, Node* node, LHScene*,
                                           Size size) {
  readNameAndId(dict);
  b2CircleShape circle;
  // Only the width counts: a node of 2 by 4 m gets a circle of radius 1 m. The centre m_p keeps
  // Box2D's default, the body's origin.
  circle.m_radius = std::fabs(size.width) * 0.5f;
  const char* why = nullptr;
  if (!physics::isSafeCircle(circle.m_radius, circle.m_p, &why)) {
    physics::warn(node, "shape \"" + shapeName_ + "\": circle left out: " + why);
    return true;
  }
  addFixture(body, dict, circle);
  return true;
}

bool LHBodyShape::initWithDictionary(const ValueMap& dict, const ValueVector& polygons,
                                     b2Body* body, Node* node, LHScene*, float scaleX,
                                     float scaleY) {
  readNameAndId(dict);
  // A list over the limit is refused as a whole, before any vertex is converted; the shape keeps
  // its name and id but gets no fixtures.
  if (!admitPolygons(polygons, node)) return true;
  // Negating y mirrors the polygon and so swaps its winding; a negative scale on one axis swaps it
  // back. The order is therefore reversed only when both scales have the same sign. At scale 1,
  // points (0,0), (32,0), (32,32) become (0,0), (1,0), (1,-1) m, which is clockwise, and reversing
  // makes it counter-clockwise. With scaleX = -1 they are already counter-clockwise and stay as
  // they are.
  const bool reverse = (scaleX < 0) == (scaleY < 0);
  std::size_t index = 0;
  for (const Value& polygon : polygons) {
    const ValueVector& points = polygon.asValueVector();
    if (points.size() >= 3) {
      std::vector<b2Vec2> verts;
      verts.reserve(points.size());
      for (const Value& p : points) {
        Vec2 v = pointOf(p);
        verts.push_back(units::metersFromPoint(Vec2(v.x * scaleX, -(scaleY * v.y))));
      }
      if (reverse) std::reverse(verts.begin(), verts.end());
      addPolygonFixture(body, node, dict, verts, index);
    } else {
      physics::warn(node, polygonLabel(shapeName_, index) + "fewer than 3 points");
    }
    // Counts skipped polygons too, so the index in a log line is the polygon's place in the
    // document.
    ++index;
  }
  return true;
}

bool LHBodyShape::initWithValueMap(const ValueMap& entry, b2Body* body, Node* node, LHScene*,
                                   float scaleX, float scaleY) {
  readNameAndId(entry);
  // Sheet coordinates are pixels and get divided by this factor. A zero, negative, NaN or infinite
  // factor falls back to 1, which keeps the divisions below meaningful.
  float factor = Director::getInstance()->getContentScaleFactor();
  if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
  const Value* points = find(entry, "points");
  // The absence of "points" is what selects a circle. Its centre goes through the same steps as
  // polygon points: with factor 2 and scale 1, centre (64,32) becomes (32,-16) points and then
  // (1,-0.5) m.
  if (!points) {
    b2CircleShape circle;
    circle.m_radius = units::metersFromValue(floatOf(entry, "radius") / factor);
    Vec2 c;
    if (const Value* center = find(entry, "center")) c = pointOf(*center);
    circle.m_p = units::metersFromPoint(Vec2(c.x / factor * scaleX, -(c.y / factor * scaleY)));
    const char* why = nullptr;
    if (!physics::isSafeCircle(circle.m_radius, circle.m_p, &why)) {
      physics::warn(node, "shape \"" + shapeName_ + "\": circle left out: " + why);
      return true;
    }
    addFixture(body, entry, circle);
    return true;
  }
  if (points->getType() == Value::Type::VECTOR && !admitPolygons(points->asValueVector(), node))
    return true;
  // Same winding rule as in initWithDictionary: the y flip needs undoing unless exactly one axis
  // is mirrored. The content scale factor is positive here, so it has no effect on the winding.
  const bool reverse = (scaleX < 0) == (scaleY < 0);
  std::size_t index = 0;
  for (const Value& polygon : points->asValueVector()) {
    const ValueVector& pts = polygon.asValueVector();
    if (pts.size() >= 3) {
      std::vector<b2Vec2> verts;
      verts.reserve(pts.size());
      for (const Value& p : pts) {
        Vec2 v = pointOf(p);
        verts.push_back(
            units::metersFromPoint(Vec2(v.x / factor * scaleX, -(v.y / factor * scaleY))));
      }
      if (reverse) std::reverse(verts.begin(), verts.end());
      addPolygonFixture(body, node, entry, verts, index);
    } else {
      physics::warn(node, polygonLabel(shapeName_, index) + "fewer than 3 points");
    }
    ++index;
  }
  return true;
}

bool LHBodyShape::initWithDictionaryAndTriangles(const ValueMap& dict,
                                                 const std::vector<Vec2>& points, b2Body* body,
                                                 Node* node, LHScene*, float scaleX, float scaleY) {
  readNameAndId(dict);
  std::size_t skipped = 0;
  // Testing i + 2 against the size drops an incomplete last triple and copes with an empty list,
  // where size() - 2 would wrap around. With 7 points, two triangles are read and the seventh
  // point is ignored.
  for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
    b2Vec2 verts[3];
    for (int k = 0; k < 3; ++k) {
      // Takes the corners in the order 2, 1, 0, which reverses the triangle's winding. These
      // points are already y up, so y is not negated here as it is for document polygons.
      Vec2 p = points[i + 2 - k];
      verts[k] = units::metersFromPoint(Vec2(p.x * scaleX, p.y * scaleY));
    }
    // Triangulations of drawn shapes are trusted by the editor, but a sliver
    // would abort inside Box2D.
    if (!physics::isSafePolygon(verts, 3)) {
      // Only counted here, so that a drawing with many slivers gives one log line instead of one
      // for each.
      ++skipped;
      continue;
    }
    b2PolygonShape tri;
    tri.Set(verts, 3);
    addFixture(body, dict, tri);
  }
  if (skipped)
    physics::warn(node, "shape \"" + shapeName_ + "\": " + std::to_string(skipped) +
                            " degenerate triangle(s) left out");
  return true;
}

bool LHBodyShape::initChainWithDictionaryAndPoints(const ValueMap& dict,
                                                   const std::vector<Vec2>& points, bool closed,
                                                   b2Body* body, Node* node, LHScene*, float scaleX,
                                                   float scaleY) {
  readNameAndId(dict);
  const float minSq = b2_linearSlop * b2_linearSlop;  // 2.5e-5 m²
  std::vector<b2Vec2> kept;
  // One extra place for the repeated first point of a closed outline.
  kept.reserve(points.size() + 1);
  // The last point read, whether it was kept or not. A point must be further than the slop from
  // both this one and the last kept one. For points at x = 0, 0.004 and 0.008 m, the second is
  // dropped, and so is the third: it is 0.008 m from the kept point but only 0.004 m from the one
  // before it.
  b2Vec2 previous(0, 0);
  bool bad = false;
  for (std::size_t i = 0; i < points.size(); ++i) {
    b2Vec2 v = units::metersFromPoint(Vec2(points[i].x * scaleX, points[i].y * scaleY));
    // One bad point drops the whole chain, since skipping it would join its neighbours by a line
    // nobody drew.
    if (!physics::isInRange(v)) {
      bad = true;
      break;
    }
    // Also measured against the last kept point: Box2D asserts on any pair of
    // consecutive chain vertices closer than the linear slop.
    if (i == 0 ||
        (b2DistanceSquared(v, previous) > minSq && b2DistanceSquared(v, kept.back()) > minSq))
      kept.push_back(v);
    previous = v;
  }
  // Closes the outline by repeating the first vertex at the end. If the points already end on the
  // first one, nothing is added, as the two copies would be closer than Box2D accepts.
  if (!bad && closed && !kept.empty()) {
    b2Vec2 first = kept.front();
    if (b2DistanceSquared(first, previous) > minSq && b2DistanceSquared(first, kept.back()) > minSq)
      kept.push_back(first);
  }
  // addChainFixture reads vertices[1] and vertices[n - 2], so fewer than two vertices must not get
  // past this point.
  if (bad || kept.size() < 2) {
    physics::warn(
        node, "shape \"" + shapeName_ + "\": chain left out: " +
                  (bad ? "a point is not a finite number or too far away" : "fewer than 2 points"));
    return true;
  }
  // Box2D's chains collide from one side only (the right of the direction
  // the points run), but a drawn line or outline must hold bodies from both
  // sides whichever way it was drawn: one chain each way.
  addChainFixture(body, dict, kept);
  std::reverse(kept.begin(), kept.end());
  addChainFixture(body, dict, kept);
  return true;
}

void LHBodyShape::addChainFixture(b2Body* body, const ValueMap& dict,
                                  const std::vector<b2Vec2>& vertices) {
  const std::size_t n = vertices.size();
  const b2Vec2& first = vertices.front();
  const b2Vec2& last = vertices.back();
  // A closed outline's ends meet: each end's ghost is the vertex beyond the
  // joint, so the corner there is as smooth as every other. An open line
  // continues straight past its ends.
  const bool loop = n > 3 && b2DistanceSquared(first, last) <= b2_linearSlop * b2_linearSlop;
  // Ghost vertices tell Box2D what lies beyond each end. For the closed square A B C D A, n is 5,
  // the ghost before is D and the ghost after is B. For an open line from (0,0) to (1,0) they are
  // (-1,0) and (2,0). The reversed chain gets its own pair, because this runs once per direction.
  b2Vec2 prevGhost = loop ? vertices[n - 2] : first + (first - vertices[1]);
  b2Vec2 nextGhost = loop ? vertices[1] : last + (last - vertices[n - 2]);
  b2ChainShape chain;
  // CreateChain copies the vertices, so the caller may reverse its vector afterwards.
  chain.CreateChain(vertices.data(), static_cast<int32>(n), prevGhost, nextGhost);
  addFixture(body, dict, chain);
}

bool LHBodyShape::initWithName(const std::string& name, Vec2 from, Vec2 to, Node* node,
                               LHScene* scene) {
  shapeName_ = name;
  shapeID_ = 0;
  b2World* world = scene ? scene->getBox2dWorld() : nullptr;
  b2Vec2 a = units::metersFromPoint(from), b = units::metersFromPoint(to);
  // CreateBody may not be called during a step, so the lock is tested before anything is made;
  // getEdgeBody then stays null.
  if (!world || world->IsLocked()) {
    physics::warn(node, "edge \"" + name + "\" not created: no physics world, or it is stepping");
    return true;
  }
  if (!physics::isInRange(a) || !physics::isInRange(b) ||
      b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
    physics::warn(node, "edge \"" + name + "\" left out: its end points are invalid or coincide");
    return true;
  }
  // A default definition is a static body at the world origin without rotation, so the scene
  // positions in metres can serve directly as the edge's local coordinates.
  b2BodyDef bodyDef;
  bodyDef.userData.pointer = reinterpret_cast<uintptr_t>(node);
  edgeBody_ = world->CreateBody(&bodyDef);
  b2EdgeShape edge;
  // A two-sided edge stops bodies from either side, so the order of from and to does not matter.
  edge.SetTwoSided(a, b);
  // There is no description to read, so addFixture is not used; friction, restitution and the
  // collision filter keep Box2D's defaults. Density 0 suits a static body, which has no mass.
  b2FixtureDef def;
  def.shape = &edge;
  def.density = 0;
  def.userData.pointer = fixtureUserData();
  if (b2Fixture* fixture = edgeBody_->CreateFixture(&def)) fixtures_.push_back(fixture);
  return true;
}

}  // namespace cf
