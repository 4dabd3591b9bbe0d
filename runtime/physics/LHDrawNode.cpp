/*
 * Turns lists of triangle corners into the vertices the base node draws. Each setShapeTriangles
 * form ends in fill, which replaces the three parallel corner arrays and rebuilds the vertices
 * from them; the boxed forms first unpack their arrays to the length of the position list. The
 * corner arrays keep equal lengths, so one index serves all three.
 */
#include "runtime/physics/LHDrawNode.h"

#include "engine/base/Collections.h"
#include "engine/render/Texture2D.h"
#include "runtime/LHValue.h"

namespace cf {

namespace {

// Gives null for a missing array, an index past its end or an entry of another type, so callers
// keep the default they filled in beforehand.
const LHValue* boxAt(const RefArray* array, std::size_t i) {
  if (!array || i >= array->count()) return nullptr;
  return dynamic_cast<const LHValue*>(array->getObjectAtIndex(i));
}

std::vector<Vec2> pointsOf(const RefArray* array, std::size_t n) {
  std::vector<Vec2> out(n);
  for (std::size_t i = 0; i < n; ++i)
    if (const LHValue* v = boxAt(array, i)) out[i] = v->getPoint();
  return out;
}

}  // namespace

LHDrawNode* LHDrawNode::create() {
  return createAutoreleased<LHDrawNode>();
}

LHDrawNode::LHDrawNode() = default;
LHDrawNode::~LHDrawNode() = default;

bool LHDrawNode::init() {
  if (!TrianglesNode::init()) return false;
  TrianglesNode::setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
  clear();
  return true;
}

void LHDrawNode::clear() {
  positions_.clear();
  texCoords_.clear();
  colours_.clear();
  clearTriangles();
}

void LHDrawNode::setShapeTriangles(const RefArray* positions, const RefArray* texCoords,
                                   const RefArray* colours) {
  // The position list alone sets the corner count; corners without a colour box stay opaque white.
  std::size_t n = positions ? positions->count() : 0;
  std::vector<Color4F> c(n, Color4F(1, 1, 1, 1));
  for (std::size_t i = 0; i < n; ++i)
    if (const LHValue* v = boxAt(colours, i)) c[i] = v->getColor();
  setShapeTriangles(pointsOf(positions, n), pointsOf(texCoords, n), c);
}

void LHDrawNode::setShapeTriangles(const RefArray* positions, const RefArray* texCoords,
                                   const Color4F& colour) {
  std::size_t n = positions ? positions->count() : 0;
  setShapeTriangles(pointsOf(positions, n), pointsOf(texCoords, n), colour);
}

void LHDrawNode::setShapeTriangles(const std::vector<Vec2>& positions,
                                   const std::vector<Vec2>& texCoords,
                                   const std::vector<Color4F>& colours) {
  fill(positions.size(), positions, texCoords, &colours, Color4F());
  setColor(Color3B::WHITE());
}

void LHDrawNode::setShapeTriangles(const std::vector<Vec2>& positions,
                                   const std::vector<Vec2>& texCoords, const Color4F& colour) {
  fill(positions.size(), positions, texCoords, nullptr, colour);
  setColor(Color3B(Color4B(colour).r, Color4B(colour).g, Color4B(colour).b));
}

void LHDrawNode::fill(std::size_t corners, const std::vector<Vec2>& positions,
                      const std::vector<Vec2>& texCoords, const std::vector<Color4F>* colours,
                      const Color4F& single) {
  clear();
  // Every fill puts this blend function back, so a caller wanting another one has to set it after
  // the fill.
  TrianglesNode::setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
  // Rounds down to whole triangles: 8 corners give 8 - 2 = 6, and the last two positions are
  // ignored.
  corners -= corners % 3;
  positions_.assign(positions.begin(), positions.begin() + long(corners));
  texCoords_.assign(corners, Vec2());
  colours_.assign(corners, single);
  for (std::size_t i = 0; i < corners; ++i) {
    if (i < texCoords.size()) texCoords_[i] = texCoords[i];
    // A colour list that is too short leaves white corners; without a list the corner keeps the
    // single colour assigned above.
    if (colours) colours_[i] = i < colours->size() ? (*colours)[i] : Color4F(1, 1, 1, 1);
  }
  rebuildVertices();
}

void LHDrawNode::rebuildVertices() {
  std::vector<V2F_C4B_T2F> vertices(positions_.size());
  for (std::size_t i = 0; i < positions_.size(); ++i)
    vertices[i] = {positions_[i], Color4B(colours_[i]), Tex2F(texCoords_[i].x, texCoords_[i].y)};
  setTriangles(std::move(vertices));
}

void LHDrawNode::setTexture(Texture2D* texture) {
  TrianglesNode::setTexture(texture, true);
}

}  // namespace cf
