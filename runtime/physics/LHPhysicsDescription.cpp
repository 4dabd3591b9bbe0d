/*
 * Summarises a physics body as one line: its type, the number of fixtures and, for each fixture,
 * its kind, name, id and size. describeBodyOfNode fetches the body from a node and describeBody
 * does the formatting with the two type-name helpers. Nothing is changed in the body or its
 * fixtures.
 */
#include "runtime/physics/LHPhysicsDescription.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <vector>

#include "runtime/physics/LHBodyKinds.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

const char* LHPhysicsDescription::bodyTypeName(const b2Body* body) {
  return cf::bodyTypeName(int(body->GetType()));
}

const char* LHPhysicsDescription::fixtureTypeName(const b2Fixture* fixture) {
  switch (fixture->GetType()) {
    case b2Shape::e_circle:
      return "circle";
    case b2Shape::e_edge:
      return "edge";
    case b2Shape::e_polygon:
      return "polygon";
    // Chain is the one Box2D shape type not listed above, so the default stands for it.
    default:
      return "chain";
  }
}

std::string LHPhysicsDescription::describeBodyOfNode(Node* node) {
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(node);
  return body ? describeBody(body) : "no body";
}

std::string LHPhysicsDescription::describeBody(const b2Body* body) {
  // Must precede bodyTypeName, which follows the pointer unchecked.
  if (!body) return "no body";
  std::vector<const b2Fixture*> fixtures;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
  std::string text = std::string(bodyTypeName(body)) + ", " + std::to_string(fixtures.size()) +
                     (fixtures.size() == 1 ? " fixture" : " fixtures");
  // Box2D lists the newest fixture first; describe them in creation order.
  for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) {
    const b2Fixture* f = *it;
    const LHBodyShape* shape = LHBodyShape::shapeForb2Fixture(const_cast<b2Fixture*>(f));
    char detail[64];
    const b2Shape* s = f->GetShape();
    // Each cast is valid only under its own type test, because the vertex counts live in the
    // concrete shape classes. The remaining type is an edge, which has two end points.
    if (f->GetType() == b2Shape::e_polygon)
      std::snprintf(detail, sizeof detail, "%d vertices",
                    static_cast<const b2PolygonShape*>(s)->m_count);
    else if (f->GetType() == b2Shape::e_chain)
      std::snprintf(detail, sizeof detail, "%d vertices",
                    static_cast<const b2ChainShape*>(s)->m_count);
    else if (f->GetType() == b2Shape::e_circle)
      std::snprintf(detail, sizeof detail, "radius %.4g m", s->m_radius);
    else
      std::snprintf(detail, sizeof detail, "2 vertices");
    // The first fixture follows a colon and later ones a comma, as in: 2 fixtures: polygon "a"#1
    // (4 vertices), circle "b"#2 (radius 0.5 m). A fixture without an LHBodyShape shows as
    // "userShape"#0, and a body without fixtures ends after "0 fixtures".
    text += std::string(it == fixtures.rbegin() ? ": " : ", ") + fixtureTypeName(f) + " \"" +
            (shape ? shape->getShapeName() : std::string("userShape")) + "\"#" +
            std::to_string(shape ? shape->getShapeID() : 0) + " (" + detail + ")";
  }
  return text;
}

}  // namespace cf
