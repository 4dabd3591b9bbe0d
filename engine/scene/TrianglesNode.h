#pragma once
// Draws a caller-supplied list of triangles, each corner with its own colour
// and texture coordinate, optionally textured (with repeat wrapping for
// tiled fills) and with a chosen blend function. The corner colours are
// drawn as they are: the node's colour and opacity do not tint them. Fills
// of any size are fine: the renderer cuts what the software rasterizer
// cannot take in one piece.

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class Texture2D;

class TrianglesNode : public Node {
 public:
  static TrianglesNode* create();
  ~TrianglesNode() override;
  bool init() override;

  // Three vertices per triangle, in node space; a trailing partial triangle
  // is ignored.
  void setTriangles(std::vector<V2F_C4B_T2F> vertices);
  const std::vector<V2F_C4B_T2F>& getTriangles() const { return vertices_; }
  std::size_t getTriangleCount() const { return vertices_.size() / 3; }
  void clearTriangles() { vertices_.clear(); }

  // The texture is retained. With `repeat` its wrap modes are set to repeat
  // on both axes, so coordinates beyond [0,1] tile it.
  void setTexture(Texture2D* texture, bool repeat = true);
  Texture2D* getTexture() const { return texture_.get(); }

  void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }

  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  std::vector<V2F_C4B_T2F> vertices_;
  RefPtr<Texture2D> texture_;
  BlendFunc blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
};

}  // namespace cf
