/*
 * Turns a document's control points into one polyline, drawn as the shape loads and kept for
 * physics. Neighbouring points are paired into cubic segments, and each segment's samples are
 * appended to a single running list, so the drawing and the physics chain share the same geometry.
 */
#include "runtime/physics/LHBezier.h"

#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"

namespace cf {

namespace {

// The handle on one side of a control point, or the point itself when the
// editor left that handle off.
Vec2 handleOf(const LHDictionary* control, const char* key, const char* hasKey) {
  // With both handles of a segment off, its four curve points lie on one line and it comes out
  // straight.
  return control->pointForKey(control->boolForKey(hasKey) ? key : "mainPt");
}

}  // namespace

// The weights a to d sum to 1: at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
Vec2 LHPointOnCurve(Vec2 start, Vec2 control1, Vec2 control2, Vec2 end, float t) {
  float u = 1.0f - t;
  float a = u * u * u, b = 3.0f * t * u * u, c = 3.0f * t * t * u, d = t * t * t;
  return {a * start.x + b * control1.x + c * control2.x + d * end.x,
          a * start.y + b * control1.y + c * control2.y + d * end.y};
}

LHBezier* LHBezier::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHBezier>(dictionary, parent);
}

LHBezier::LHBezier() = default;

LHBezier::~LHBezier() {
  shouldRemoveBody();
}

bool LHBezier::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!DrawNode::init() || !dictionary) return false;
  LHLoadDocumentNode(*this, dictionary, parent, {.afterGenericInfo = [&] {
    setContentSize(Size());
    loadShapeFromDictionary(dictionary);
  }});
  return true;
}

void LHBezier::loadShapeFromDictionary(LHDictionary* dictionary) {
  Color3B c = dictionary->colorForKey("colorOverlay");
  Color4F colour(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f,
                 dictionary->floatForKey("alpha") / 255.0f);

  LHArray* points = dictionary->arrayForKey("points");
  std::size_t n = points ? points->count() : 0;
  if (!LHDocumentBuild::admitPoints(n, getName(), "bezier points")) return;
  std::vector<std::pair<std::size_t, std::size_t>> segments;
  for (std::size_t i = 1; i < n; ++i) segments.emplace_back(i - 1, i);
  // Three points give the pairs 0-1 and 1-2, plus 2-0 when closed. The count check also keeps n -
  // 1 from wrapping round when there are no points.
  if (dictionary->boolForKey("closed") && n >= 2) segments.emplace_back(n - 1, 0);

  for (auto [from, to] : segments) {
    LHDictionary* previous = points->dictAtIndex(from);
    LHDictionary* current = points->dictAtIndex(to);
    if (!previous || !current) continue;
    Vec2 start = previous->pointForKey("mainPt");
    Vec2 end = current->pointForKey("mainPt");
    Vec2 control1 = handleOf(previous, "ctrl2", "hasCtrl2");
    Vec2 control2 = handleOf(current, "ctrl1", "hasCtrl1");
    // The step and limit are those the editor samples with, accumulated in
    // single precision, so the count (25) and spacing match its curves.
    for (float t = 0.0f; t <= 1.0416666f; t += 0.041666668f) {
      Vec2 p = LHPointOnCurve(start, control1, control2, end, t);
      // The curve is a weighted sum, so negating y here equals negating it in all four inputs.
      p.y = -p.y;
      if (!linePoints_.empty()) drawSegment(linePoints_.back(), p, 1.0f, colour);
      linePoints_.push_back(p);
    }
  }
}

bool LHBezier::physicsChainPoints(std::vector<Vec2>& points, bool& closed) const {
  points = linePoints_;
  // Stays false for a closed curve too: the samples of its last-to-first segment already lead back
  // to the start.
  closed = false;
  return true;
}

void LHBezier::visit(Renderer* renderer, const AffineTransform& parentTransform,
                     uint32_t parentFlags) {
  visitPhysicsProtocol();
  visitActiveAnimation();
  DrawNode::visit(renderer, parentTransform, parentFlags);
}

}  // namespace cf
