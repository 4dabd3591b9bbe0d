// doctree: loads a scene or asset document headless and prints its node tree
// and every line the load wrote. Level designers use it to see where a
// document puts things; tests use it to check built content.

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "runtime/LHAsset.h"
#include "runtime/LHScene.h"
#include "tools/doctree/StdoutCapture.h"
#include "tools/doctree/TreePrinter.h"

namespace {

const char* kUsage =
    "usage: doctree [--check] [--frames N] [--resources DIR] [--window WxH] FILE\n"
    "  FILE          a scene document (.lhplist) or an asset document (.lhasset[.plist]),\n"
    "                relative to the resource folder or absolute\n"
    "  --check       print nothing but failures; exit 1 when the document fails to load\n"
    "  --frames N    run the scene for N frames of 1/60 s before printing\n"
    "  --resources D the resource folder (default: the game's own)\n"
    "  --window WxH  the screen size in pixels the document is loaded for (default 1136x640)\n";

struct Options {
  bool check = false;
  long frames = 0;
  int width = 1136, height = 640;
  // Empty means that main looks the folder up itself.
  std::string resources;
  std::string file;
};

// Fills o from the arguments and returns false with a message in error when they can't be used;
// main then prints it with the usage text. Help and version end the program from here.
bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Returns null with error set when no argument follows, so each caller must test the result
    // before using it.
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
    } else if (a == "--frames") {
      const char* v = value("--frames");
      if (!v) return false;
      char* end = nullptr;
      o.frames = std::strtol(v, &end, 10);
      // The whole value must be a number: for 12x, end stops at the x. An empty value leaves end
      // on the terminator as well, hence the separate test of the first character.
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
                           std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  // The process id keeps runs going on at the same time out of each other's folders.
  dir = fs::temp_directory_path() / ("doctree-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string file = fs::path(assetFullPath).filename().string();
  // Both spellings end up alike: box.lhasset.plist and box.lhasset each give the asset name
  // box.lhasset and a link named box.lhasset.plist.
  if (file.size() > 6 && file.compare(file.size() - 6, 6, ".plist") == 0)
    file.erase(file.size() - 6);
  assetName = file;
  std::error_code ec;
  // With an error code passed in, a link that can't be made doesn't throw; the run goes on and the
  // load decides the outcome.
  fs::create_symlink(assetFullPath, dir / (file + ".plist"), ec);
  std::string host = (dir / "host.lhplist").string();
  std::ofstream out(host);
  // The only device listed has the window's own size, so the host follows --window.
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
      << "<key>aspect</key><integer>2</integer>"
      << "<key>designResolution</key><string>{1136,640}</string>"
      << "<key>devices</key><array><dict><key>size</key><string>{" << w << "," << h
      << "}</string><key>ratio</key><real>1</real><key>suffix</key><string>normal</string>"
      << "</dict></array></dict></plist>\n";
  // The stream closes as the function returns, which puts the text on disk before main loads the
  // host.
  return host;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!parseArgs(argc, argv, o, error)) {
    std::cerr << "doctree: " << error << "\n" << kUsage;
    return 2;
  }
  // The director gets its window size before any document is loaded.
  if (!cf::initHeadlessDirector(o.width, o.height)) return 1;
  cf::FileUtils* files = cf::FileUtils::getInstance();
  files->setResourceRoot(o.resources.empty() ? files->findResourceRoot(CF_RESOURCE_DIR)
                                             : o.resources);

  // From here until finish(), anything sent to standard output lands in the capture, so the tree
  // must not be printed before then.
  cf::StdoutCapture capture;
  cf::RefPtr<cf::Node> root;
  // Stays empty for a scene document, which tells the clean-up below that there is nothing to
  // remove.
  std::filesystem::path tempDir;
  if (isAssetDocument(o.file)) {
    std::string assetName;
    std::string host =
        writeHostScene(files->fullPathForFilename(o.file), o.width, o.height, assetName, tempDir);
    cf::RefPtr<cf::LHScene> scene = cf::LHScene::createWithContentOfFile(host);
    if (scene) {
      cf::LHAsset* asset = cf::LHAsset::createWithName("asset", assetName, scene.get());
      // An asset counts as loaded only once it has a parent. Otherwise root stays null and the run
      // takes the failure path; on success the printed tree starts at the host scene.
      if (asset && asset->getParent()) root = scene;
    }
  } else {
    root = cf::LHScene::createWithContentOfFile(o.file);
  }
  if (root) {
    auto* director = cf::Director::getInstance();
    // Runs even with no frames asked for. The cast holds because both branches above put an
    // LHScene in root.
    director->runWithScene(static_cast<cf::Scene*>(root.get()));
    for (long i = 0; i < o.frames; ++i) director->mainLoop(float(director->getAnimationInterval()));
  }
  // Taken after the frames, so messages written while the scene ran are included.
  std::string written = capture.finish();
  // Removing the folder deletes the link in it, not the asset it points to.
  if (!tempDir.empty()) std::filesystem::remove_all(tempDir);

  // A failure shows the captured messages even with --check, since they may say why the load
  // failed.
  if (!root) {
    std::cout << written;
    std::cerr << "doctree: " << o.file << " did not load\n";
    return 1;
  }
  if (!o.check) {
    // The tree goes out first and the load's messages after it, under their own heading, though
    // they were written earlier.
    std::ostringstream tree;
    cf::printNodeTree(tree, root.get());
    std::cout << tree.str();
    if (!written.empty()) std::cout << "--- the load wrote:\n" << written;
  }
  cf::Director::getInstance()->reset();
  return 0;
}
