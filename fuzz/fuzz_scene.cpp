// Any bytes as a scene document and as an asset document, beside the game's
// built documents, assets and sheets, with every node type and user property
// the game registers: the scene is loaded as a plain scene and as a level
// (with the HUD, pause overlay and time bonus the game adds), the asset made
// by code in a small real scene (as the game makes its overlays), each run
// for a few frames and let go.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameEngine.h"
#include "game/GameUserProperties.h"
#include "game/LevelScene.h"
#include "runtime/LHAsset.h"
#include "runtime/LHScene.h"
#include "runtime/LHUINode.h"

namespace {

constexpr int kFrames = 3;
// The scene the asset is made in: two sprites, no physics to speak of.
constexpr const char* kHostScene = "Publish/logoScreen.lhplist";
std::string g_root;

// The built tree linked file by file into the scratch folder, so that the
// input can stand beside the real documents as Publish/fuzz.lhplist.
void linkTree(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  std::filesystem::create_directories(to, ec);
  for (const auto& e : std::filesystem::directory_iterator(from, ec)) {
    if (e.is_directory())
      linkTree(e.path(), to / e.path().filename());
    else
      std::filesystem::create_symlink(e.path(), to / e.path().filename(), ec);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  using namespace cf;
  cf::fuzz::quietLog();
  g_root = fuzz::scratchFolder() + "resources/";
  linkTree(fuzz::resourceRoot(), g_root);
  if (!initHeadlessDirector(568, 320)) std::abort();
  FileUtils::getInstance()->setResourceRoot(g_root);
  RegisterGameUserProperties();
  return 0;
}

// The scene on stage for a few frames, then the stage cleared.
void runAndRelease(cf::LHScene* scene) {
  using namespace cf;
  if (scene) {
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    for (int i = 0; i < kFrames; ++i) director->mainLoop(1.0f / 60.0f);
  }
  Director::getInstance()->reset();
  AutoreleasePool::getInstance()->clear();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"fuzz.lhplist", "fuzz.lhasset.plist"}) {
    const std::string path = g_root + "Publish/" + name;
    std::error_code ec;
    std::filesystem::remove(path, ec);  // a link to the built tree is never written through
    fuzz::writeFile(path, bytes);
  }
  if (!initHeadlessDirector(568, 320)) std::abort();
  runAndRelease(RefPtr<LHScene>(LHScene::createWithContentOfFile("Publish/fuzz.lhplist")).get());

  if (!initHeadlessDirector(568, 320)) std::abort();
  GameEngine::GetInstance()->currentLevel = 1;  // no tutorial: play starts in the frames run
  GameEngine::GetInstance()->currentZone = 0;
  runAndRelease(RefPtr<LHScene>(LevelScene::createScene("Publish/fuzz.lhplist")).get());

  if (!initHeadlessDirector(568, 320)) std::abort();
  RefPtr<LHScene> host = LHScene::createWithContentOfFile(kHostScene);
  fuzz::require(host != nullptr, "the host scene loads");
  Node* parent = host->getUINode() ? static_cast<Node*>(host->getUINode()) : host.get();
  LHAsset* asset = LHAsset::createWithName("fuzz", "fuzz.lhasset", parent);
  fuzz::require(!asset || asset->getParent() == parent, "a made asset is in the tree");
  runAndRelease(host.get());
  return 0;
}
