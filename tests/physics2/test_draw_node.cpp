// The draw node through the real renderer: repeat wrapping of tiled
// textures, and an untextured shape filled in its overlay colour alone.

#include "engine/render/TextureCache.h"
#include "runtime/physics/LHDrawNode.h"
#include "runtime/physics/LHShape.h"
#include "tests/physics2/Physics2TestSupport.h"
#include "tests/support/Canvas.h"
#include "tests/support/TestTextures.h"

namespace cf::test {
namespace {

class DrawNodeRenderTest : public Physics2Test {};

// Two triangles covering the 64 x 64 canvas.
const std::vector<Vec2> kSquare = {{0, 0}, {64, 0}, {64, 64}, {0, 0}, {64, 64}, {0, 64}};

TEST_F(DrawNodeRenderTest, TiledCoordinatesRepeatTheTexture) {
  Texture2D* texture = TextureCache::getInstance()->addImage("images/1x/tile64.png");
  ASSERT_NE(texture, nullptr);  // red left half, blue right half
  LHDrawNode* draw = LHDrawNode::create();
  ASSERT_NE(draw, nullptr);
  RefPtr<LHDrawNode> keep(draw);
  draw->setTexture(texture);
  // Two repetitions across, one up.
  std::vector<Vec2> uv = {{0, 1}, {2, 1}, {2, 0}, {0, 1}, {2, 0}, {0, 0}};
  draw->setShapeTriangles(kSquare, uv, Color4F(1, 1, 1, 1));
  EXPECT_TRUE(texture->isRepeatS());

  Canvas canvas(64, 64);
  draw->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  const uint32_t red = 0xffff0000, blue = 0xff0000ff;
  // Clamped coordinates would show blue over the whole right half.
  expectPixels(canvas, {{8, 32, red}, {24, 32, blue}, {40, 32, red}, {56, 32, blue}});
}

TEST_F(DrawNodeRenderTest, UntexturedShapeIgnoresItsCornerColours) {
  ASSERT_NE(load("shapes.lhplist"), nullptr);
  LHDrawNode* draw = as<LHShape>("plain")->getDrawNode();
  ASSERT_NE(draw, nullptr);
  Canvas canvas(64, 64);
  // The draw node stands at the shape's content centre, (32, 32).
  draw->visit(canvas.renderer(), AffineTransform::IDENTITY(), 0);
  canvas.renderer()->render();
  // Overlay (0.2, 0.4, 0.6) at alpha 128/255 over black, in both triangles.
  const uint32_t overlay = 0xff1a334d;
  expectPixels(canvas, {{50, 10, overlay}, {10, 50, overlay}, {32, 32, overlay}}, 3);
}

}  // namespace
}  // namespace cf::test
