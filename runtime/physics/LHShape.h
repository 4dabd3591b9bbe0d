#pragma once
// A filled polygon drawn from the editor's triangles ("LHTexturedShape"):
// per-corner colours and texture coordinates, optionally a texture tiled
// over the points, plus the outline. It may carry a body built from its
// triangles (polygon fixtures) or its outline (a closed chain).

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "runtime/LHBodyCarrier.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

class LHDictionary;
class LHDrawNode;
class LHScene;
class Texture2D;

class LHShape : public LHBodyCarrier<LHShape, Node>,
                public LHNodeProtocol,
                public LHNodeAnimationProtocol,
                public LHPhysicsProtocol {
 public:
  // Adds itself to `parent` and loads its geometry, body, children and
  // animations; autoreleased, or nullptr.
  static LHShape* nodeWithDictionary(LHDictionary* dictionary, Node* parent);
  // The texture of a document's "relativeImagePath" for the scene's device,
  // repeating on both axes (and with nearest filtering unless tiled), or
  // nullptr. Ropes draw with it too.
  static Texture2D* loadTexture(const std::string& relativeImagePath, LHScene* scene, bool tiled);

  LHShape();
  ~LHShape() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, Node* parent);

  bool isShape() const override { return true; }

  // Three points per triangle, relative to the centre of the content, y up.
  const std::vector<Vec2>& trianglePoints() const { return trianglePoints_; }
  // The outline, same space.
  const std::vector<Vec2>& outlinePoints() const { return outlinePoints_; }
  bool isTileTexture() const { return tileTexture_; }
  Size getTileScale() const { return tileScale_; }
  // The child that draws the triangles.
  LHDrawNode* getDrawNode() const { return drawNode_; }

  // Transform setters: LHBodyCarrier. The body's pose is written back here,
  // to the engine values only.
  void updatePosition(const Vec2& position) override { setEnginePosition(position); }
  void updateRotation(float degrees) override { setEngineRotation(degrees); }

  bool physicsTrianglePoints(std::vector<Vec2>& points) const override;
  bool physicsChainPoints(std::vector<Vec2>& points, bool& closed) const override;

  void visit(Renderer* renderer, const AffineTransform& parentTransform,
             uint32_t parentFlags) override;

 private:
  void loadShapeFromDictionary(LHDictionary* dictionary, LHScene* scene);

  std::vector<Vec2> trianglePoints_;
  std::vector<Vec2> outlinePoints_;
  bool tileTexture_ = false;
  Size tileScale_;
  LHDrawNode* drawNode_ = nullptr;  // a child, owned by the tree
};

}  // namespace cf
