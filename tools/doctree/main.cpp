// doctree: loads a scene or asset document headless and prints its node tree
// and every line the load logged. A level's document is loaded as the game
// starts that level, so that what the level scene looks for is checked too.
// Level designers use it to see where a document puts things; with --check
// it is the content check: any line the load logs fails the document.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameUserProperties.h"
#include "game/LevelData.h"
#include "game/LevelScene.h"
#include "game/ProgressTables.h"
#include "runtime/LHAsset.h"
#include "runtime/LHScene.h"
#include "tools/doctree/LoadLog.h"
#include "tools/doctree/TreePrinter.h"

namespace {

const char* kUsage =
    "usage: doctree [--check] [--level N] [--frames N] [--resources DIR] [--window WxH] FILE\n"
    "  FILE          a scene document (.lhplist) or an asset document (.lhasset[.plist]),\n"
    "                relative to the resource folder or absolute; Publish/N.lhplist is\n"
    "                loaded as level N\n"
    "  --check       print nothing but what the load logged, one line each naming the\n"
    "                file and the node; exit 1 when it logged anything or failed\n"
    "  --level N     load FILE as the game loads level N (1-60), whatever its name\n"
    "  --frames N    run the scene for N frames of 1/60 s before printing\n"
    "  --resources D the resource folder (default: the game's own)\n"
    "  --window WxH  the screen size in pixels the document is loaded for (default 1136x640)\n";

struct Options {
  bool check = false;
  int level = 0;  // 0: by the file's name
  long frames = 0;
  int width = 1136, height = 640;
  // Empty means that main looks the folder up itself.
  std::string resources;
  std::string file;
};

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--version") {
      std::cout << "doctree " CF_VERSION "\n";
      std::exit(0);
    } else if (a == "--check") {
      o.check = true;
    } else if (a == "--level") {
      const char* v = value("--level");
      if (!v) return false;
      char* end = nullptr;
      const long n = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || n < 1 || n > cf::progress::kLevelCount) {
        error = std::string("bad --level value: ") + v + " (expected 1 to 60)";
        return false;
      }
      o.level = int(n);
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return false;
      char* end = nullptr;
      o.frames = std::strtol(v, &end, 10);
      if (*v == '\0' || *end != '\0' || o.frames < 0) {
        error = std::string("bad --frames value: ") + v;
        return false;
      }
    } else if (a == "--resources") {
      const char* v = value("--resources");
      if (!v) return false;
      o.resources = v;
    } else if (a == "--window") {
      const char* v = value("--window");
      if (!v) return false;
      if (std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
        error = std::string("bad --window value: ") + v;
        return false;
      }
    } else if (!a.empty() && a[0] == '-') {
      error = "unknown flag: " + a;
      return false;
    } else if (o.file.empty()) {
      o.file = a;
    } else {
      error = "only one document at a time: " + a;
      return false;
    }
  }
  if (o.file.empty()) error = "no document given";
  return error.empty();
}

bool isAssetDocument(const std::string& path) {
  auto ends = [&](const std::string& s) {
    // The size test comes first because the subtraction is unsigned and would wrap round for a
    // path shorter than the ending.
    return path.size() >= s.size() && path.compare(path.size() - s.size(), s.size(), s) == 0;
  };
  return ends(".lhasset") || ends(".lhasset.plist");
}

// An asset is loaded from beside a scene document; this host scene, written
// to a temporary folder next to a link to the asset, gives it one.
std::string writeHostScene(const std::string& assetFullPath, int w, int h, std::string& assetName,
                           const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::string file = fs::path(assetFullPath).filename().string();
  if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0)
    file.erase(file.size() - 6);
  assetName = file;
  std::error_code ec;
  fs::create_symlink(assetFullPath, dir / (file + ".plist"), ec);
  std::string host = (dir / "host.lhplist").string();
  std::ofstream out(host);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      << "<key>aspect</key><integer>2</integer>"
      << "<key>designResolution</key><string>{1136,640}</string>"
      << "<key>devices</key><array><dict><key>size</key><string>{" << w << "," << h
      << "}</string><key>ratio</key><real>1</real><key>suffix</key><string>normal</string>"
      << "</dict></array></dict></plist>\n";
  return host;
}

// N for a path ending in "Publish/N.lhplist" with N a level number, else 0.
int levelOfPath(const std::string& path) {
  static const std::regex kLevel(R"((^|/)Publish/([0-9]{1,2})\.lhplist$)");
  std::smatch m;
  if (!std::regex_search(path, m, kLevel)) return 0;
  const int n = std::stoi(m[2].str());
  return n >= 1 && n <= cf::progress::kLevelCount ? n : 0;
}

// What the game sets before it starts level `number`: its user-property
// classes, the level and zone being played, and saves (kept in `saveDir`,
// read now so that their lines are not the document's).
void prepareLevelLoad(int number, const std::string& saveDir) {
  cf::RegisterGameUserProperties();
  cf::FileUtils::getInstance()->setWritablePath(saveDir);
  cf::LoadLog quiet;
  cf::GameData::GetInstance();
  cf::LevelData::GetInstance();
  cf::GameEngine* engine = cf::GameEngine::GetInstance();
  engine->currentLevel = number - 1;
  engine->currentZone = cf::progress::zoneOfLevel(number - 1);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parseArgs(argc, argv, o, error)) {
    std::cerr << "doctree: " << error << "\n" << kUsage;
    return 2;
  }
  if (!cf::initHeadlessDirector(o.width, o.height)) return 1;
  cf::FileUtils* files = cf::FileUtils::getInstance();
  files->setResourceRoot(o.resources.empty() ? files->findResourceRoot(CF_RESOURCE_DIR)
                                             : o.resources);
  namespace fs = std::filesystem;
  const fs::path tempDir = fs::temp_directory_path() / ("doctree-" + std::to_string(::getpid()));
  fs::create_directories(tempDir);
  const int level = o.level > 0 ? o.level : levelOfPath(o.file);
  if (level > 0) prepareLevelLoad(level, tempDir.string());

  cf::LoadLog log;
  cf::RefPtr<cf::Node> root;
  if (isAssetDocument(o.file)) {
    std::string assetName;
    std::string host =
        writeHostScene(files->fullPathForFilename(o.file), o.width, o.height, assetName, tempDir);
    cf::RefPtr<cf::LHScene> scene = cf::LHScene::createWithContentOfFile(host);
    if (scene) {
      cf::LHAsset* asset = cf::LHAsset::createWithName("asset", assetName, scene.get());
      if (asset && asset->getParent()) root = scene;
    }
  } else if (level > 0) {
    // Built by hand, not by the factory: its "DID INIT OK" is no finding.
    auto scene = cf::RefPtr<cf::LevelScene>::adopt(new cf::LevelScene());
    if (scene->initWithContentOfFile(o.file)) root = scene;
  } else {
    root = cf::LHScene::createWithContentOfFile(o.file);
  }
  if (root) {
    auto* director = cf::Director::getInstance();
    director->runWithScene(static_cast<cf::Scene*>(root.get()));
    for (long i = 0; i < o.frames; ++i) director->mainLoop(float(director->getAnimationInterval()));
  }
  log.finish();
  auto printLog = [&](std::ostream& out) {
    for (const std::string& line : log.lines()) out << line << "\n";
  };

  int status = 0;
  if (!root) {
    printLog(std::cout);
    std::cerr << "doctree: " << o.file << " did not load\n";
    status = 1;
  } else if (o.check) {
    printLog(std::cout);
    status = log.lines().empty() ? 0 : 1;
  } else {
    std::ostringstream tree;
    cf::printNodeTree(tree, root.get());
    std::cout << tree.str();
    if (!log.lines().empty()) {
      std::cout << "--- the load logged:\n";
      printLog(std::cout);
    }
  }
  root.reset();
  cf::Director::getInstance()->reset();
  std::error_code ec;
  fs::remove_all(tempDir, ec);
  return status;
}
