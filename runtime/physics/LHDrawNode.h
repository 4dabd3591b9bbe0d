#pragma once
// Draws a list of coloured, optionally textured triangles: the fill of a
// textured shape, and the per-frame geometry of ropes and water. Every corner
// carries its own position, texture coordinate and colour; the node's own
// colour and opacity do not tint them. A texture is drawn with repeat
// wrapping so tiled fills (texture coordinates beyond 0..1) repeat.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/TrianglesNode.h"

namespace cf {

class RefArray;
class Texture2D;

class LHDrawNode : public TrianglesNode {
 public:
  // Autoreleased, or nullptr.
  static LHDrawNode* create();
  LHDrawNode();
  ~LHDrawNode() override;
  bool init() override;

  // Drops every corner.
  void clear();

  // Engine arrays of LHValue boxes, entry i for corner i, three corners per
  // triangle: positions and texture coordinates hold points (node space,
  // y up), colours hold RGBA colours with components 0..1. A trailing
  // partial triangle is dropped; missing texture coordinates read (0,0).
  // The colours form sets the node colour to white, the one-colour form to
  // that colour (informational only: drawing uses the corner colours).
  void setShapeTriangles(const RefArray* positions, const RefArray* texCoords,
                         const RefArray* colours);
  void setShapeTriangles(const RefArray* positions, const RefArray* texCoords,
                         const Color4F& colour);
  // The same without boxing, for geometry refilled every frame.
  void setShapeTriangles(const std::vector<Vec2>& positions, const std::vector<Vec2>& texCoords,
                         const std::vector<Color4F>& colours);
  void setShapeTriangles(const std::vector<Vec2>& positions, const std::vector<Vec2>& texCoords,
                         const Color4F& colour);

  // Switches to textured drawing with repeat wrapping (nullptr: untextured).
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const { return TrianglesNode::getTexture(); }
  void setBlendFunc(const BlendFunc& blend) { TrianglesNode::setBlendFunc(blend); }
  const BlendFunc& getBlendFunc() const { return TrianglesNode::getBlendFunc(); }

  int getTriangleCount() const { return int(positions_.size() / 3); }
  const std::vector<Vec2>& getPositions() const { return positions_; }
  const std::vector<Vec2>& getTexCoords() const { return texCoords_; }
  const std::vector<Color4F>& getColours() const { return colours_; }

 private:
  void fill(std::size_t corners, const std::vector<Vec2>& positions,
            const std::vector<Vec2>& texCoords, const std::vector<Color4F>* colours,
            const Color4F& single);
  void rebuildVertices();

  std::vector<Vec2> positions_;
  std::vector<Vec2> texCoords_;
  std::vector<Color4F> colours_;
};

}  // namespace cf
