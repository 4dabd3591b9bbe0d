// Headless runs rasterise only the frames a screenshot takes; the others
// still visit the scene, and the pictures come out as if every frame had
// been drawn.

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine_core/RunApp.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

// Counts its draws and, through a custom command, the draws that reached
// pixels.
class CountingNode : public Node {
 public:
  void draw(Renderer* renderer, const AffineTransform&, uint32_t) override {
    ++draws;
    renderer->addCustomCommand(0, [this](SDL_Renderer*) { ++rasterised; });
  }
  int draws = 0, rasterised = 0;
};

// A white square sliding across a 96x64 design, and a counting node.
class SlidingApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director* d = Director::getInstance();
    d->getOpenGLView()->setDesignResolutionSize(96, 64, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xffffffff);
    Sprite* square = Sprite::createWithTexture(Texture2D::createWithSurface(white));
    SDL_FreeSurface(white);
    square->setPosition(8, 32);
    square->runAction(MoveBy::create(0.6f, Vec2(72, 10)));
    scene->addChild(square);
    counter = createAutoreleased<CountingNode>();
    scene->addChild(counter.get());
    d->runWithScene(scene);
    return true;
  }
  RefPtr<CountingNode> counter;
};

using test::runApp;

TEST(HeadlessFrames, OnlyScreenshotFramesAreRasterisedAndTheyMatchFullyDrawnRuns) {
  fs::path dir = fs::path(CF_TEST_BINARY_DIR) / "engine_core_headless_frames";
  fs::create_directories(dir);
  const std::vector<std::string> common = {"--headless", "--window", "96x64", "--frames", "40"};
  const std::string shot = "0.4:";  // the end of frame 24, mid-slide

  std::vector<std::string> sparse = common;
  sparse.insert(sparse.end(), {"--screenshot", shot + (dir / "sparse.png").string()});
  SlidingApp sparseApp;
  ASSERT_EQ(runApp(sparseApp, sparse), 0);
  EXPECT_EQ(sparseApp.counter->draws, 40);
  EXPECT_EQ(sparseApp.counter->rasterised, 1);

  // A screenshot at every frame: every frame rasterised.
  std::vector<std::string> dense = common;
  dense.insert(dense.end(), {"--screenshot", shot + (dir / "dense.png").string()});
  for (int frame = 1; frame <= 40; ++frame)
    dense.insert(dense.end(), {"--screenshot",
                               std::to_string(frame / 60.0) + ":" + (dir / "every.png").string()});
  SlidingApp denseApp;
  ASSERT_EQ(runApp(denseApp, dense), 0);
  EXPECT_EQ(denseApp.counter->draws, 40);
  EXPECT_EQ(denseApp.counter->rasterised, 40);

  const std::string picture = test::readText(dir / "sparse.png");
  EXPECT_FALSE(picture.empty());
  EXPECT_EQ(picture, test::readText(dir / "dense.png"));
}

}  // namespace
}  // namespace cf
