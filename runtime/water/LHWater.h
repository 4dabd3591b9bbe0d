#pragma once
// A rectangle of water ("LHWaves" in documents) whose top edge is a moving
// wave line: an optional endless turbulence wave plus the short splashes
// bodies raise as they enter. Each drawn frame it advances its waves, redraws
// itself as a strip of triangles and floats the dynamic bodies it overlaps
// through its buoyancy controller.
//
// Coordinates: the node's position is the centre of the rectangle, its scale
// scales the rectangle, and it must sit directly in the game world layer (the
// space of the Box2D world). Wave coordinates run from 0 at the rectangle's
// left edge to `width` at its right edge; a wave value v lowers the surface
// by v points below the top edge (by scaleY × v in the game world).

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/water/LHWave.h"

class b2Body;
class b2World;

namespace cf {

class LHDictionary;
class LHDrawNode;
class LH_b2BuoyancyController;

class LHWater : public Node, public LHNodeProtocol, public LHNodeAnimationProtocol {
 public:
  // Adds itself to `parent`; autoreleased, or nullptr.
  static LHWater* nodeWithDictionary(LHDictionary* dictionary, Node* parent);

  LHWater();
  ~LHWater() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isWater() const override { return true; }

  // --- waves (owned)
  // Drops every wave, then adds the turbulence wave when it is on.
  void createTurbulence();
  LHWave* createTurbulance(float amplitude, float speed, float wavelength);
  // Two waves of height h/2 at wave coordinate x, w points wide, sliding
  // apart and fading over t frames; {nullptr, nullptr} (nothing added) for
  // a width or duration that cannot make a splash.
  std::pair<LHWave*, LHWave*> createSplash(float x, float h, float w, float t);
  // Takes ownership; the wave's current amplitude becomes its start.
  LHWave* addWave(std::unique_ptr<LHWave> wave);
  void clearWaves();
  const std::vector<std::unique_ptr<LHWave>>& getWaves() const { return waves_; }
  // Sum of the waves covering wave coordinate x, points.
  float valueAt(float x) const;

  // --- geometry (game world points)
  float globalXToWaveX(float x) const;
  // Game world y of the surface where the wave value is v.
  float waveYToGlobalY(float v) const;
  Rect getGameWorldWaveRect() const;
  // The body's fixtures' boxes in body space, each shrunk by its skin
  // radius, moved by the body's position (its rotation is not applied).
  static Rect getBoundingRectForBody(b2Body* body);

  // Triangles in local coordinates (y up) to the draw node, one colour.
  void setShapeTriangles(const std::vector<Vec2>& points, const Color4F& colour);

  float getWidth() const { return width_; }
  float getHeight() const { return height_; }
  float getNumLines() const { return numLines_; }
  float getLineStep() const { return lineStep_; }
  float getWaterDensity() const { return waterDensity_; }
  const Color4F& getColor4F() const { return color_; }
  LHDrawNode* getDrawNode() const { return drawNode_; }
  // Created on the first drawn frame inside a physics scene.
  LH_b2BuoyancyController* getController() const { return controller_.get(); }
  bool isBodyInWater(const Node* node) const { return bodiesInWater_.count(node) != 0; }

  // Waves, geometry, drawing (with a renderer), then buoyancy.
  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  void loadWaterFromDictionary(LHDictionary* dictionary);
  void stepWaves();
  void sampleLine(std::vector<float>& samples) const;
  void buildTriangles();
  // Buoyancy and splashes for every dynamic body of the world with a node.
  void floatBodies(b2World* world);
  // Buoyancy for one overlapping body; true when a fixture got any.
  bool floatBody(b2Body* body, float waveX, Vec2 position);
  Vec2 gameWorldPosition() const;
  // The geometry above for a game world position found once per frame.
  float waveXAt(float x, Vec2 position) const;
  float surfaceYAt(float v, Vec2 position) const;
  Rect waveRectAt(Vec2 position) const;

  float width_ = 0, height_ = 0, numLines_ = 1, lineStep_ = 0;
  float waterDensity_ = 0;
  bool turbulence_ = false;
  float turbulenceL_ = 1, turbulenceH_ = 0, turbulenceV_ = 0, turbulenceVelocity_ = 0;
  bool splash_ = false;
  float splashH_ = 0, splashW_ = 0, splashT_ = 0;
  Color4F color_;

  LHDrawNode* drawNode_ = nullptr;  // a child, owned by the tree
  std::vector<std::unique_ptr<LHWave>> waves_;
  std::unique_ptr<LH_b2BuoyancyController> controller_;
  // Identities only, never dereferenced: nodes whose bodies were in the
  // water at the end of the last frame.
  std::set<const Node*> bodiesInWater_;
  std::vector<float> samples_;  // the line the strip was built from
  std::vector<float> nextSamples_;
  bool drawn_ = false;
  std::vector<Vec2> triangles_;
  std::vector<Vec2> flipped_, noTexture_;  // reused by setShapeTriangles
};

}  // namespace cf
