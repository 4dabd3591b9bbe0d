/*
 * Turns the point lines of shapes and beziers into the values kept in node.geometry.
 * parseGeometryLine takes one line at a time and picks the handler by node kind and keyword;
 * finishGeometry must follow the node's last line, because only then can a missing outline or too
 * few points be told. A shape gets its whole geometry from one line, while a bezier gathers a
 * control point per line. A faulty line is reported and stores nothing.
 */
#include "tools/contentbuild/GeometrySource.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

struct P {
  double x = 0, y = 0;
};

// Twice the signed area of the triangle o, a, b, and 0 when the three lie on one line. With o at
// 0,0, a at 1,0 and b at 0,1 it is 1; swapping a and b gives -1.
double cross(P o, P a, P b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The sign makes the test work for either winding. Points on an edge count as inside, so a corner
// that merely touches a candidate ear blocks it.
bool inside(P p, P a, P b, P c, double sign) {
  return cross(a, b, p) * sign >= 0 && cross(b, c, p) * sign >= 0 && cross(c, a, p) * sign >= 0;
}

// Ear clipping: triangles of a simple polygon as index triples; empty when
// the outline crosses itself or has no area.
std::vector<int> triangulate(const std::vector<P>& pts) {
  double area = 0;
  // The sum is twice the enclosed area, and its sign tells the winding. For 0,-40 40,20 -40,20 it
  // is 1600 three times, 4800 in all, for an area of 2400.
  for (size_t i = 0; i < pts.size(); ++i) area += cross(P{}, pts[i], pts[(i + 1) % pts.size()]);
  if (std::fabs(area) < 1e-9) return {};
  const double sign = area > 0 ? 1 : -1;
  std::vector<int> left(pts.size());
  for (size_t i = 0; i < left.size(); ++i) left[i] = int(i);
  std::vector<int> out;
  // Each round removes one corner or gives up, so the loop ends. A square loses one ear here and
  // leaves three corners for the last triangle, two triangles in total.
  while (left.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < left.size() && !clipped; ++i) {
      const int a = left[(i + left.size() - 1) % left.size()], b = left[i],
                c = left[(i + 1) % left.size()];
      const double turn = cross(pts[a], pts[b], pts[c]) * sign;
      if (turn == 0) {
        // A repeated point, or one on a straight edge, holds no area:
        // dropped, so no triangle is flat.
        left.erase(left.begin() + long(i));
        clipped = true;
        continue;
      }
      if (turn < 0) continue;  // reflex corner
      bool empty = true;
      for (int k : left)
        if (k != a && k != b && k != c && inside(pts[k], pts[a], pts[b], pts[c], sign))
          empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      left.erase(left.begin() + long(i));
      clipped = true;
    }
    // A full round without an ear means the outline is not a simple polygon; the partial result is
    // thrown away.
    if (!clipped) return {};
  }
  if (cross(pts[left[0]], pts[left[1]], pts[left[2]]) * sign > 0)
    out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

std::optional<P> point(const std::string& text) {
  auto v = parseNumberList(text, 2);
  if (!v) return std::nullopt;
  return P{(*v)[0], (*v)[1]};
}

void shapeOutline(const SourceLine& line, NodeModel& node, SourceErrors& errors) {
  if (node.geometry.count("points")) {
    errors.error(line.line, "shape '" + node.name + "' already has an outline");
    return;
  }
  std::vector<P> pts;
  for (const std::string& w : line.words) {
    auto p = point(w);
    if (!p) {
      errors.error(line.line, "'outline' expects points x,y, got '" + w + "'");
      return;
    }
    pts.push_back(*p);
  }
  // The length test must come first, since triangulate indexes three remaining corners without
  // checking.
  std::vector<int> triangles = pts.size() >= 3 ? triangulate(pts) : std::vector<int>{};
  if (triangles.empty()) {
    errors.error(line.line,
                 "'outline' takes three or more points x,y around an area that does "
                 "not cross itself");
    return;
  }
  // At least one triangle has area, so the box is wider and higher than 0 and the uv divisions
  // below are defined. For 0,-40 40,20 -40,20 the box runs from -40,-40 to 40,20: the first point
  // gets uv 0.5,0 and the size becomes 80,80.
  double minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
  for (P p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  ValueVector outline, corners;
  for (P p : pts) outline.emplace_back(ValueMap{{"point", Value(formatPoint(p.x, p.y))}});
  // Corners are written as a flat list in which each run of three is one triangle, so a point
  // shared by several triangles is repeated.
  for (int i : triangles) {
    const P p = pts[size_t(i)];
    ValueMap corner;
    corner["point"] = Value(formatPoint(p.x, p.y));
    corner["uv"] = Value(formatPoint((p.x - minX) / (maxX - minX), (p.y - minY) / (maxY - minY)));
    corner["color"] = Value(formatColor(Rgba{1, 1, 1, 1}));
    corner["alpha"] = Value(255);
    corners.emplace_back(std::move(corner));
  }
  node.geometry["points"] = Value(std::move(outline));
  node.geometry["triangles"] = Value(std::move(corners));
  // The content is centred on the node: the box reaches as far each way.
  node.geometry["size"] = Value(formatPoint(2 * std::max(std::fabs(minX), std::fabs(maxX)),
                                            2 * std::max(std::fabs(minY), std::fabs(maxY))));
}

void bezierPoint(const SourceLine& line, NodeModel& node, SourceErrors& errors) {
  auto main = line.words.size() == 1 ? point(line.words[0]) : std::nullopt;
  if (!main) {
    errors.error(line.line, "'pt' takes one point x,y, then in=x,y and out=x,y handles");
    return;
  }
  ValueMap control;
  control["mainPt"] = Value(formatPoint(main->x, main->y));
  control["hasCtrl1"] = Value(false);
  control["hasCtrl2"] = Value(false);
  // The handle in= is stored as ctrl1 and out= as ctrl2. The flags start as false, so both are
  // present even for a point without handles.
  for (const SourceAttribute& a : line.attributes) {
    const bool in = a.key == "in";
    auto handle = point(a.value);
    if ((!in && a.key != "out") || !handle) {
      errors.error(line.line, "'pt' takes in=x,y and out=x,y, got '" + a.key + "=" + a.value + "'");
      return;
    }
    control[in ? "ctrl1" : "ctrl2"] = Value(formatPoint(handle->x, handle->y));
    control[in ? "hasCtrl1" : "hasCtrl2"] = Value(true);
  }
  // The lookup creates an empty value on the first 'pt' line, which is then made a list; later
  // lines append in source order.
  Value& points = node.geometry["points"];
  if (points.isNull()) points = Value(ValueVector{});
  points.asValueVector().emplace_back(std::move(control));
}

}  // namespace

bool parseGeometryLine(const SourceLine& line, NodeModel& node, SourceErrors& errors) {
  if (node.kind == NodeKind::Shape && line.keyword == "outline") {
    shapeOutline(line, node, errors);
  } else if (node.kind == NodeKind::Bezier && line.keyword == "pt") {
    bezierPoint(line, node, errors);
  } else {
    return false;
  }
  // A line with a matching keyword returns true even when it was faulty, so the caller does not
  // report it a second time as unknown.
  errors.noChildren(line);
  return true;
}

bool finishGeometry(const SourceLine& line, NodeModel& node, SourceErrors& errors) {
  if (node.kind == NodeKind::Shape && !node.geometry.count("points")) {
    errors.error(line.line, "shape '" + node.name + "' needs an 'outline' line");
    return false;
  }
  if (node.kind == NodeKind::Bezier &&
      (!node.geometry.count("points") || node.geometry["points"].asValueVector().size() < 2)) {
    errors.error(line.line, "bezier '" + node.name + "' needs two or more 'pt' lines");
    return false;
  }
  return true;
}

}  // namespace cf::content
