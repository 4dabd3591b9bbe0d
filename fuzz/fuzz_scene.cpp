// A scene document made of any bytes, loaded beside the game's built
// documents, assets and sheets with every node type and user property the
// game registers, then run for a few frames and let go.

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameUserProperties.h"
#include "runtime/LHScene.h"

namespace {

constexpr int kFrames = 3;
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
  SDL_LogSetAllPriority(SDL_LOG_PRIORITY_CRITICAL);
  std::freopen("/dev/null", "w", stdout);  // the loader's diagnostics, one per input
  g_root = fuzz::scratchFolder() + "resources/";
  linkTree(fuzz::resourceRoot(), g_root);
  if (!initHeadlessDirector(568, 320)) std::abort();
  FileUtils::getInstance()->setResourceRoot(g_root);
  RegisterGameUserProperties();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace cf;
  if (!initHeadlessDirector(568, 320)) std::abort();
  const std::string path = g_root + "Publish/fuzz.lhplist";
  std::error_code ec;
  std::filesystem::remove(path, ec);
  fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
  {
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile("Publish/fuzz.lhplist");
    if (scene) {
      Director* director = Director::getInstance();
      director->runWithScene(scene.get());
      for (int i = 0; i < kFrames; ++i) director->mainLoop(1.0f / 60.0f);
    }
  }
  Director::getInstance()->reset();
  AutoreleasePool::getInstance()->clear();
  return 0;
}
