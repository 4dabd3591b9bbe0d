// Loading a 300-node scene document into a live node tree, beside parsing the
// same file with pugixml alone. The document is generated once into the build
// tree; its sprites share one small image from the runtime fixtures.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "runtime/LHScene.h"

namespace {

std::string key(const std::string& k, const std::string& v) {
  return "<key>" + k + "</key><string>" + v + "</string>";
}

std::string benchNode(int i, bool sprite, const std::string& children) {
  std::ostringstream s;
  s << "<dict>" << key("nodeType", sprite ? "LHSprite" : "LHNode")
    << key("name", "n" + std::to_string(i)) << key("uuid", "uuid-" + std::to_string(i))
    << "<key>tags</key><array><string>T" << i % 7 << "</string><string>ALL</string></array>"
    << key("generalPosition",
           "{" + std::to_string((i % 17) / 17.0) + ", " + std::to_string((i % 13) / 13.0) + "}")
    << key("anchor", "{0.5,0.5}") << key("scale", "{1,1}")
    << key("rotation", std::to_string(i % 360)) << key("alpha", "255")
    << key("colorOverlay", "{{1,1},{1,1}}");
  if (sprite)
    s << key("imageFileName", "box.png") << key("relativeImagePath", "Publish/");
  else
    s << key("size", "{40,40}");
  if (!children.empty()) s << "<key>children</key><array>" << children << "</array>";
  s << "</dict>";
  return s.str();
}

// 30 groups of 9 (sprites and nodes) under the game world: 300 runtime nodes
// besides the layer itself.
std::string benchDocument() {
  std::string groups;
  int id = 0;
  for (int g = 0; g < 30; ++g) {
    std::string members;
    for (int m = 0; m < 9; ++m) members += benchNode(id++, m % 3 != 2, "");
    groups += benchNode(id++, false, members);
  }
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
         key("designResolution", "{1024,768}") + "<key>aspect</key><integer>1</integer>" +
         "<key>devices</key><array><dict>" + key("size", "{1024,768}") + key("ratio", "1") +
         key("suffix", "hd") + "</dict></array><key>children</key><array><dict>" +
         key("nodeType", "LHGameWorldNode") + key("name", "world") + "<key>children</key><array>" +
         groups + "</array></dict></array></dict></plist>\n";
}

const std::string& benchPath() {
  static const std::string path = [] {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / "cf_bench_load_300.lhplist";
    std::ofstream(file) << benchDocument();
    return file.string();
  }();
  return path;
}

void setUp() {
  static bool ready = [] {
    // A running game keeps its heap. Without this, freeing a scene hands the
    // top of the heap back to the system and whichever load comes next pays
    // the page faults of growing it again, which skews the ratio below.
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    cf::initHeadlessDirector(1024, 768);
    cf::FileUtils::getInstance()->setResourceRoot(std::string(CF_TEST_FIXTURES) + "/runtime/");
    return true;
  }();
  (void)ready;
}

void BM_LoadScene300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  for (auto _ : state) {
    cf::RefPtr<cf::LHScene> scene = cf::LHScene::createWithContentOfFile(path);
    if (!scene || scene->getChildNodeWithName("n299") == nullptr) {
      state.SkipWithError("scene did not load");
      break;
    }
    state.PauseTiming();
    scene.reset();
    cf::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadScene300)->Unit(benchmark::kMicrosecond);

// The same load from a document already in memory: the part of the load that
// is the runtime's own (devices, factory, every node's keys, sprites).
class TreeOnlyScene : public cf::LHScene {
 public:
  using cf::LHScene::initWithDocument;
};

void BM_BuildTree300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  cf::RefPtr<cf::RefDictionary> document = cf::plist::readDictionaryFromFile(path);
  for (auto _ : state) {
    cf::RefPtr<TreeOnlyScene> scene = cf::RefPtr<TreeOnlyScene>::adopt(new TreeOnlyScene());
    if (!scene->initWithDocument(document.get(), path)) {
      state.SkipWithError("scene did not load");
      break;
    }
    state.PauseTiming();
    scene.reset();
    cf::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BuildTree300)->Unit(benchmark::kMicrosecond);

// The same build with the tree's release timed too, as a level that is built
// is also let go: "build_us" and "release_us" split the time between them.
void BM_BuildAndReleaseTree300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  cf::RefPtr<cf::RefDictionary> document = cf::plist::readDictionaryFromFile(path);
  using Clock = std::chrono::steady_clock;
  double buildSeconds = 0, releaseSeconds = 0;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    cf::RefPtr<TreeOnlyScene> scene = cf::RefPtr<TreeOnlyScene>::adopt(new TreeOnlyScene());
    bool built = scene->initWithDocument(document.get(), path);
    Clock::time_point t1 = Clock::now();
    if (!built) {
      state.SkipWithError("scene did not load");
      break;
    }
    scene.reset();
    cf::AutoreleasePool::getInstance()->clear();
    Clock::time_point t2 = Clock::now();
    double build = std::chrono::duration<double>(t1 - t0).count();
    double release = std::chrono::duration<double>(t2 - t1).count();
    buildSeconds += build;
    releaseSeconds += release;
    state.SetIterationTime(build + release);
  }
  if (state.iterations() > 0) {
    double n = double(state.iterations());
    state.counters["build_us"] = buildSeconds / n * 1e6;
    state.counters["release_us"] = releaseSeconds / n * 1e6;
  }
}
BENCHMARK(BM_BuildAndReleaseTree300)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlistRead300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  for (auto _ : state) {
    cf::RefPtr<cf::RefDictionary> d = cf::plist::readDictionaryFromFile(path);
    benchmark::DoNotOptimize(d.get());
    state.PauseTiming();
    d.reset();
    cf::AutoreleasePool::getInstance()->clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PlistRead300)->Unit(benchmark::kMicrosecond);

void BM_PugixmlParse300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  for (auto _ : state) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(path.c_str());
    benchmark::DoNotOptimize(result.status);
  }
}
BENCHMARK(BM_PugixmlParse300)->Unit(benchmark::kMicrosecond);

// Both loads in every iteration, so that one run gives their ratio under the
// same machine conditions; "ratio" is the scene load and release over the
// bare parse and its document's release.
void BM_LoadVsPugixml300(benchmark::State& state) {
  setUp();
  const std::string& path = benchPath();
  using Clock = std::chrono::steady_clock;
  double loadSeconds = 0, parseSeconds = 0, releaseSeconds = 0;
  for (auto _ : state) {
    Clock::time_point t0 = Clock::now();
    {
      pugi::xml_document doc;
      pugi::xml_parse_result result = doc.load_file(path.c_str());
      benchmark::DoNotOptimize(result.status);
    }
    Clock::time_point t1 = Clock::now();
    cf::RefPtr<cf::LHScene> scene = cf::LHScene::createWithContentOfFile(path);
    Clock::time_point t2 = Clock::now();
    if (!scene || scene->getChildNodeWithName("n299") == nullptr) {
      state.SkipWithError("scene did not load");
      break;
    }
    // The tree's release counts, as the parse's document release does: a
    // level that is loaded is also let go.
    Clock::time_point t3 = Clock::now();
    scene.reset();
    cf::AutoreleasePool::getInstance()->clear();
    Clock::time_point t4 = Clock::now();
    double parse = std::chrono::duration<double>(t1 - t0).count();
    double load = std::chrono::duration<double>((t2 - t1) + (t4 - t3)).count();
    releaseSeconds += std::chrono::duration<double>(t4 - t3).count();
    parseSeconds += parse;
    loadSeconds += load;
    state.SetIterationTime(parse + load);
  }
  if (parseSeconds > 0) {
    double n = double(state.iterations());
    state.counters["pugixml_us"] = parseSeconds / n * 1e6;
    state.counters["load_us"] = loadSeconds / n * 1e6;
    state.counters["release_us"] = releaseSeconds / n * 1e6;
    state.counters["ratio"] = loadSeconds / parseSeconds;
  }
}
BENCHMARK(BM_LoadVsPugixml300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
