#pragma once
// The shape catalogue and the small helpers the gameplay code shares. Shapes
// are known only by their node names: a name holds one of the canonical shape
// names (ShapeCatalogue.h) somewhere in it. Stateless; main thread only.

#include <string>
#include <string_view>

#include "engine/math/Geometry.h"

namespace cf {

class Node;
class ParticleSystem;

class Utility {
 public:
  static Utility* GetInstance();
  virtual ~Utility() = default;

  // Decimal text, "-" for negatives, no padding.
  std::string stringFromInt(int value) const;
  // Uniform in 0 … n − 1 from the engine's random source; 0 when n < 1.
  int GetRandomNumber(int n) const;
  // Whether `point` (in the node's parent space) lies in the node's unscaled,
  // unrotated content rectangle centred on its position, edges included.
  bool IsNodeConatainsPoint(const Node* node, const Vec2& point) const;

  // The first canonical shape name (catalogue order) contained in the node's
  // name, or "NULL". Case-sensitive.
  std::string isShape(const Node* node) const;
  std::string isShapeName(std::string_view nodeName) const;
  // The sheet frame a queued shape falls as: its own picture where that names
  // the same shape (a bomb is a box, but must not fall as a plain one), else
  // isShape's name.
  std::string DropFrame(const Node* queued) const;
  // Points a settled shape scores; −1 (and the log line "Shape Score
  // Missing") for names that score nothing, such as the grey shapes.
  int ShapeScore(const Node* node) const;
  int ShapeScoreOfName(std::string_view nodeName) const;
  // Both canonical names are in one family (box, plus, triangle, pentagon,
  // circle, extra). Stars, bars and "NULL" belong to none.
  bool isShapeOfSameFamiliy(std::string_view a, std::string_view b) const;
  // The node is one of the four world boundaries the scene loader builds.
  bool isBoundary(const Node* node) const;
  // A dropped shape counts as at rest: it is strictly below `reference` (each
  // position in its own parent's space) and both components of its body's
  // linear velocity are under 0.01 m/s. False without a reference or body.
  // `flag` has no effect.
  bool isVelocityVeryLow(Node* sprite, const Node* reference, bool flag = false) const;
  // Colour of the countdown digits per zone index 0-3; black (and the log
  // line "Invalid Zone Id") for other values.
  Color3B Get321ColorCode(int zone) const;

  // The level-complete star burst at `point` in parent space (z order 10);
  // removes itself when done. Returns the system (owned by parent), or
  // nullptr when parent is null.
  ParticleSystem* EmittParticleEffect(const Vec2& point, Node* parent) const;
  // Bubbles rising from `point` for as long as the parent lives. Same return.
  ParticleSystem* EmittParticleSnow(const Vec2& point, Node* parent) const;

 private:
  Utility() = default;

  static Utility* m_sUtility;
};

}  // namespace cf
