/*
 * Turns a percentage into a list of triangles over a sprite's quad. Setters store the settings and
 * raise dirty_; no geometry is computed until draw() or getVertices() calls rebuild(). That cuts
 * the shape in unit coordinates and sends each point through vertexAt() to get its position and
 * texture coordinate. While dirty_ is clear, the cached triangles stay and only their colours are
 * refreshed.
 */
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Angles.h"
#include "engine/scene/Sprite.h"

namespace cf {

namespace {

constexpr float kTwoPi = 2 * kPiF;

// Where a ray from `m` in direction `d` leaves the unit square.
Vec2 boundaryPoint(Vec2 m, Vec2 d) {
  // The nearest edge ahead wins: from (0.5, 0.5) towards (0, 1) only the top edge is tested, t is
  // 0.5 and the result is (0.5, 1). Near-zero components are skipped to avoid dividing by them.
  float t = 1e30f;
  if (d.x > 1e-7f) t = std::min(t, (1 - m.x) / d.x);
  if (d.x < -1e-7f) t = std::min(t, -m.x / d.x);
  if (d.y > 1e-7f) t = std::min(t, (1 - m.y) / d.y);
  if (d.y < -1e-7f) t = std::min(t, -m.y / d.y);
  return m + d * std::max(t, 0.0f);
}

template <class T>
T bilerp(const T& bl, const T& br, const T& tl, const T& tr, Vec2 u) {
  return (bl * (1 - u.x) + br * u.x) * (1 - u.y) + (tl * (1 - u.x) + tr * u.x) * u.y;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  RefPtr<ProgressTimer> t = RefPtr<ProgressTimer>::adopt(new ProgressTimer());
  // On failure the RefPtr releases the new object.
  if (!t->initWithSprite(sprite)) return nullptr;
  return t.autorelease();
}

ProgressTimer::ProgressTimer() = default;

ProgressTimer::~ProgressTimer() = default;

bool ProgressTimer::initWithSprite(Sprite* sprite) {
  if (!sprite || !init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  sprite_ = sprite;
  setContentSize(sprite ? sprite->getContentSize() : Size());
  dirty_ = true;
}

void ProgressTimer::setType(Type type) {
  type_ = type;
  dirty_ = true;
}

void ProgressTimer::setPercentage(float percentage) {
  // Clamped before the comparison, so 120 on a full timer returns without a rebuild.
  percentage = std::clamp(percentage, 0.0f, 100.0f);
  if (percentage == percentage_) return;
  percentage_ = percentage;
  dirty_ = true;
}

void ProgressTimer::setReverseDirection(bool reverse) {
  reverse_ = reverse;
  dirty_ = true;
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
  midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
  dirty_ = true;
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
  dirty_ = true;
}

const std::vector<V2F_C4B_T2F>& ProgressTimer::getVertices() {
  rebuild();
  return verts_;
}

V2F_C4B_T2F ProgressTimer::vertexAt(Vec2 unit, Color4B color) const {
  // Needs a non-null sprite_, which rebuild() checks first. Quad corners are read in bilerp()'s
  // order: bottom-left, bottom-right, top-left, top-right.
  const V2F_C4B_T2F* q = sprite_->getQuad();
  Vec2 pos = bilerp(q[0].vertices, q[1].vertices, q[2].vertices, q[3].vertices, unit);
  Vec2 tex = bilerp(
      Vec2(q[0].texCoords.u, q[0].texCoords.v), Vec2(q[1].texCoords.u, q[1].texCoords.v),
      Vec2(q[2].texCoords.u, q[2].texCoords.v), Vec2(q[3].texCoords.u, q[3].texCoords.v), unit);
  return {pos, color, {tex.x, tex.y}};
}

void ProgressTimer::rebuild() {
  // Colours follow the node every frame; only the shape is cached.
  const Color3B c = getDisplayedColor();
  const Color4B color(c, getDisplayedOpacity());
  if (!dirty_) {
    for (auto& v : verts_) v.colors = color;
    return;
  }
  // Cleared before the early return, so an empty shape is cached too.
  dirty_ = false;
  verts_.clear();
  if (!sprite_ || percentage_ <= 0) return;
  const float alpha = percentage_ / 100.0f;

  if (type_ == Type::BAR) {
    // f is the fraction of each side shown. With midpoint (0, 0.5), rate (1, 0) and 25 percent, f
    // is (0.25, 1), giving lo (0, 0) and hi (0.25, 1).
    Vec2 f{(1 - barChangeRate_.x) + barChangeRate_.x * alpha,
           (1 - barChangeRate_.y) + barChangeRate_.y * alpha};
    Vec2 lo{midpoint_.x * (1 - f.x), midpoint_.y * (1 - f.y)};
    Vec2 hi{midpoint_.x + (1 - midpoint_.x) * f.x, midpoint_.y + (1 - midpoint_.y) * f.y};
    const Vec2 corners[6] = {lo, {hi.x, lo.y}, {lo.x, hi.y}, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    for (Vec2 p : corners) verts_.push_back(vertexAt(p, color));
    return;
  }

  // Angles run from 12 o'clock, clockwise unless reversed.
  const float side = reverse_ ? -1.0f : 1.0f;
  auto dirAt = [&](float a) { return Vec2(side * std::sin(a), std::cos(a)); };
  auto angleOf = [&](Vec2 v) {
    // Passing x first measures from the y axis; negative results shift up a full turn so corners
    // sort in sweep order.
    float a = std::atan2(side * v.x, v.y);
    return a < 0 ? a + kTwoPi : a;
  };
  const float sweep = alpha * kTwoPi;
  // At 25 percent around the centre, the rim is (0.5, 1), (1, 1), (1, 0.5): two triangles.
  std::vector<Vec2> rim{boundaryPoint(midpoint_, dirAt(0))};
  std::array<std::pair<float, Vec2>, 4> corners;
  const Vec2 unitCorners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  for (int i = 0; i < 4; ++i) corners[i] = {angleOf(unitCorners[i] - midpoint_), unitCorners[i]};
  std::sort(corners.begin(), corners.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  // A corner lying on the midpoint has no direction and is skipped.
  for (const auto& [a, p] : corners)
    if (a > 0 && a < sweep && (p - midpoint_).lengthSquared() > 0) rim.push_back(p);
  rim.push_back(boundaryPoint(midpoint_, dirAt(sweep)));

  const V2F_C4B_T2F centre = vertexAt(midpoint_, color);
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
    verts_.push_back(centre);
    verts_.push_back(vertexAt(rim[i], color));
    verts_.push_back(vertexAt(rim[i + 1], color));
  }
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (!renderer || !sprite_) return;
  // Needed on every draw, as displayed colour can change without raising dirty_.
  rebuild();
  if (verts_.empty()) return;
  renderer->addTriangles(sprite_->getTexture(), verts_.data(), verts_.size(), nullptr, 0,
                         sprite_->getBlendFunc(), transform, globalZOrder_);
}

}  // namespace cf
