/*
 * Turns a physics body's fixtures into closed loops of points for drawing. Polygons are given one
 * common winding, their edges are cut wherever another piece has a corner on them, coinciding
 * edges that run in opposite directions cancel, and what remains is chained into loops. Circles
 * skip all this and become loops of their own, placed ahead of the joined ones. The common winding
 * is what makes it work: two neighbours then walk their shared seam in opposite directions, which
 * is how a seam is told from the rim.
 */
#include "game/ShapeOutline.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Angles.h"
#include "runtime/physics/LHUnits.h"

namespace cf {

namespace {

// Points closer than this are one corner: pieces are stored in metres as
// floats, so corners they share come back a hair apart.
constexpr float kSamePoint = 0.05f;
constexpr int kCircleCorners = 48;

struct Edge {
  Vec2 from, to;
};

// Each axis is compared on its own, so corners 0.04 apart in both x and y still match, although
// they lie about 0.057 apart.
bool same(Vec2 a, Vec2 b) {
  return std::abs(a.x - b.x) <= kSamePoint && std::abs(a.y - b.y) <= kSamePoint;
}

// Shoelace sum: positive for a counter-clockwise loop with y up, negative for a clockwise one. The
// corners (0,0), (2,0), (2,2), (0,2) give 4.
float signedArea(const std::vector<Vec2>& loop) {
  float area = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

// The edge cut at every corner of `corners` that lies inside it, so that an
// edge a neighbour meets only partway becomes pieces both sides share.
void splitAtCorners(const Edge& e, const std::vector<Vec2>& corners, std::vector<Edge>& out) {
  const Vec2 d = e.to - e.from;
  const float length2 = d.x * d.x + d.y * d.y;
  std::vector<float> cuts;
  if (length2 > 0) {
    for (const Vec2& c : corners) {
      // The corner's projection along the edge, 0 at its start and 1 at its end: from (0,0) to
      // (10,0), the corner (4,0) gives 40 / 100 = 0.4. A corner beside the edge projects too, so
      // the point at t must also match the corner itself.
      const float t = ((c - e.from).x * d.x + (c - e.from).y * d.y) / length2;
      const Vec2 onLine = e.from + d * t;
      if (t > 0 && t < 1 && same(onLine, c) && !same(c, e.from) && !same(c, e.to))
        cuts.push_back(t);
    }
  }
  // Cuts arrive in the order of the pieces, and a corner shared by several pieces arrives more
  // than once. Sorting puts them in walking order with duplicates side by side, so the loop below
  // can drop the empty stretch between them.
  std::sort(cuts.begin(), cuts.end());
  Vec2 from = e.from;
  for (float t : cuts) {
    const Vec2 at = e.from + d * t;
    if (!same(at, from)) out.push_back({from, at});
    from = at;
  }
  out.push_back({from, e.to});
}

}  // namespace

ShapeOutline OutlineOfPieces(const std::vector<std::vector<Vec2>>& pieces) {
  std::vector<Vec2> corners;
  std::vector<Edge> edges;
  for (const std::vector<Vec2>& piece : pieces) {
    if (piece.size() < 3) continue;
    std::vector<Vec2> ccw = piece;
    if (signedArea(ccw) < 0) std::reverse(ccw.begin(), ccw.end());
    corners.insert(corners.end(), ccw.begin(), ccw.end());
    for (std::size_t i = 0; i < ccw.size(); ++i)
      edges.push_back({ccw[i], ccw[(i + 1) % ccw.size()]});
  }
  std::vector<Edge> split;
  // Cutting waits until every piece has given its corners, because an edge may need a cut at a
  // corner of a later piece.
  for (const Edge& e : edges) splitAtCorners(e, corners, split);

  // A seam is walked once each way by the two pieces it joins: both go.
  std::vector<bool> seam(split.size(), false);
  for (std::size_t i = 0; i < split.size(); ++i) {
    if (seam[i]) continue;
    for (std::size_t j = i + 1; j < split.size(); ++j) {
      if (!seam[j] && same(split[i].from, split[j].to) && same(split[i].to, split[j].from)) {
        seam[i] = seam[j] = true;
        break;
      }
    }
  }
  std::vector<Edge> rim;
  for (std::size_t i = 0; i < split.size(); ++i)
    if (!seam[i]) rim.push_back(split[i]);

  // The rim's edges chained end to start into loops.
  ShapeOutline loops;
  std::vector<bool> used(rim.size(), false);
  for (std::size_t first = 0; first < rim.size(); ++first) {
    if (used[first]) continue;
    std::vector<Vec2> loop;
    std::size_t at = first;
    while (true) {
      used[at] = true;
      loop.push_back(rim[at].from);
      // The starting edge is already marked used, so a chain that comes back round to it finds no
      // next edge and ends there.
      std::size_t next = rim.size();
      for (std::size_t j = 0; j < rim.size(); ++j)
        if (!used[j] && same(rim[j].from, rim[at].to)) {
          next = j;
          break;
        }
      if (next == rim.size()) break;
      at = next;
    }
    if (loop.size() >= 3) loops.push_back(std::move(loop));
  }
  return loops;
}

ShapeOutline OutlineOfBody(const b2Body* body) {
  ShapeOutline outline;
  if (!body) return outline;
  std::vector<std::vector<Vec2>> pieces;
  // Fixtures that are neither polygons nor circles add nothing to the outline.
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      std::vector<Vec2> piece;
      for (int i = 0; i < polygon->m_count; ++i)
        piece.push_back(units::pointFromMeters(polygon->m_vertices[i]));
      pieces.push_back(std::move(piece));
    } else if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      const Vec2 centre = units::pointFromMeters(circle->m_p);
      const float r = units::valueFromMeters(circle->m_radius);
      std::vector<Vec2> loop;
      for (int i = 0; i < kCircleCorners; ++i) {
        // Steps of 7.5 degrees, counter-clockwise like the joined loops; the last corner stops one
        // step short of the first.
        const float a = 2 * kPiF * float(i) / kCircleCorners;
        loop.push_back(centre + Vec2(r * std::cos(a), r * std::sin(a)));
      }
      outline.push_back(std::move(loop));
    }
  }
  ShapeOutline joined = OutlineOfPieces(pieces);
  outline.insert(outline.end(), joined.begin(), joined.end());
  return outline;
}

}  // namespace cf
