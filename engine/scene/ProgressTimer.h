#pragma once
// Shows part of a sprite's picture as a percentage. RADIAL sweeps a sector
// around the midpoint, clockwise from 12 o'clock (counter-clockwise when
// reversed); BAR grows a rectangle out of the midpoint along the axes the bar
// change rate selects. Colour and opacity are the timer node's; the sprite is
// used for its picture only (its own transform is ignored). Anchor (0.5, 0.5),
// content size = the sprite's.

#include <vector>

#include "engine/actions/Progressable.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class Sprite;

class ProgressTimer : public Node, public Progressable {
 public:
  enum class Type { RADIAL, BAR };

  // Autoreleased; null when `sprite` is null.
  static ProgressTimer* create(Sprite* sprite);
  ProgressTimer();
  ~ProgressTimer() override;
  bool initWithSprite(Sprite* sprite);

  // Retained.
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }
  void setType(Type type);
  Type getType() const { return type_; }

  // 0 (nothing shown) to 100 (the whole picture); clamped.
  void setPercentage(float percentage) override;
  float getPercentage() const { return percentage_; }
  void setReverseDirection(bool reverse);
  bool isReverseDirection() const { return reverse_; }
  // Fractions of the content size: the sector's centre, or where the bar
  // grows from. (0.5, 0.5) by default.
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  // BAR only: 1 on an axis = that side grows with the percentage, 0 = always
  // full. (1, 0) by default: a horizontal bar.
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return barChangeRate_; }

  // The triangles drawn (node space), three vertices each; rebuilt when the
  // percentage or the shape settings change.
  const std::vector<V2F_C4B_T2F>& getVertices();

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 private:
  void rebuild();
  // A point of the picture in unit coordinates (0..1 over the sprite quad).
  V2F_C4B_T2F vertexAt(Vec2 unit, Color4B color) const;

  RefPtr<Sprite> sprite_;
  Type type_ = Type::RADIAL;
  float percentage_ = 0;
  bool reverse_ = false;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 barChangeRate_{1, 0};
  std::vector<V2F_C4B_T2F> verts_;
  bool dirty_ = true;
};

}  // namespace cf
