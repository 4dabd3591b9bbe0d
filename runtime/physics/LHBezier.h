#pragma once
// A path of cubic Bezier segments drawn as a thin line ("LHBezier"). The
// curve is sampled once, at load: 25 points per segment (the joint between
// two segments appears twice), and may carry a body built from those points
// as an open chain.

#include <vector>

#include "engine/scene/DrawNode.h"
#include "runtime/LHBodyCarrier.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;

// (1-t)^3 start + 3t(1-t)^2 control1 + 3t^2(1-t) control2 + t^3 end.
Vec2 LHPointOnCurve(Vec2 start, Vec2 control1, Vec2 control2, Vec2 end, float t);

class LHBezier : public LHBodyCarrier<LHBezier, DrawNode>,
                 public LHNodeProtocol,
                 public LHNodeAnimationProtocol,
                 public LHPhysicsProtocol {
 public:
  // Samples per segment.
  static constexpr int kSegmentSamples = 25;

  // Adds itself to `parent` and loads its curve, body, children and
  // animations; autoreleased, or nullptr.
  static LHBezier* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHBezier();
  ~LHBezier() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isBezier() const override { return true; }

  // The sampled line, relative to the node's position, y up.
  std::vector<Vec2> linePoints() const { return linePoints_; }

  // Transform setters: LHBodyCarrier. The body's pose is written back here,
  // to the engine values only.
  void updatePosition(const Vec2& position) override { setEnginePosition(position); }
  void updateRotation(float degrees) override { setEngineRotation(degrees); }

  bool physicsChainPoints(std::vector<Vec2>& points, bool& closed) const override;

  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  void loadShapeFromDictionary(LHDictionary* dictionary);

  std::vector<Vec2> linePoints_;
};

}  // namespace cf
