#pragma once
// A controller acts on bodies of a Box2D world between steps. Box2D 2.4 has
// no controllers: the world does not know them, and the owner calls Apply.

class b2Body;
class b2Draw;

namespace cf {

class b2Controller {
 public:
  virtual ~b2Controller() = default;
  // Acts on one body; called between world steps, never inside one.
  virtual void Apply(b2Body* body) = 0;
  // Debug drawing; nothing by default.
  virtual void Draw(b2Draw* debugDraw) { (void)debugDraw; }
};

}  // namespace cf
