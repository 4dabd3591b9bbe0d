// Every fixture document, damaged in a few hundred fixed ways, goes through
// the real load, a few frames of the game and the release of its scene. The
// process surviving is the assertion: Box2D's asserts and the sanitizers
// abort it. Run under the sanitizer build to catch the silent faults too.
//
// Reproducing a failure: CF_MUTATION_TRACE=1 prints each variant to stderr
// before it loads; CF_MUTATION_ONLY=<n> runs only variant n;
// CF_MUTATION_VARIANTS=<n> plans n tree changes per document instead of the
// usual number, for a deeper search by hand; CF_MUTATION_TWICE=1 makes a
// second change on top of each variant. The variant's
// document stays in the scratch folder (build tree, robustness/<case>/).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/base/Ref.h"
#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "runtime/LHScene.h"
#include "tests/runtime_robustness/DocumentMutator.h"
#include "tests/support/DirectorFrames.h"
#include "tests/support/HeadlessStart.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestNames.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

struct SourceDocument {
  const char* area;      // folder below tests/fixtures
  const char* document;  // the file that is damaged, relative to the area
  const char* scene;     // the scene document that loads it (itself for scenes)
};

const SourceDocument kDocuments[] = {
    {"runtime", "Publish/nodes.lhplist", "Publish/nodes.lhplist"},
    {"runtime", "Publish/sprites.lhplist", "Publish/sprites.lhplist"},
    {"runtime", "Publish/assets.lhplist", "Publish/assets.lhplist"},
    {"runtime", "Publish/asset_loop.lhplist", "Publish/asset_loop.lhplist"},
    {"runtime", "Publish/asset_missing.lhplist", "Publish/asset_missing.lhplist"},
    {"runtime", "Publish/card.lhasset.plist", "Publish/assets.lhplist"},
    {"runtime", "Publish/loop.lhasset.plist", "Publish/asset_loop.lhplist"},
    {"runtime", "Publish/hd/pack.blue.plist", "Publish/sprites.lhplist"},
    {"physics", "contacts.lhplist", "contacts.lhplist"},
    {"physics", "empty_world.lhplist", "empty_world.lhplist"},
    {"physics", "hostile.lhplist", "hostile.lhplist"},
    {"physics", "loading.lhplist", "loading.lhplist"},
    {"physics", "shapes.lhplist", "shapes.lhplist"},
    {"physics", "sprites.lhplist", "sprites.lhplist"},
    {"physics", "Publish/hd/sheet.plist", "sprites.lhplist"},
    {"physics2", "bad_joints.lhplist", "bad_joints.lhplist"},
    {"physics2", "joints.lhplist", "joints.lhplist"},
    {"physics2", "shapes.lhplist", "shapes.lhplist"},
    {"animation", "Publish/bones.lhplist", "Publish/bones.lhplist"},
    {"animation", "Publish/timeline.lhplist", "Publish/timeline.lhplist"},
    {"animation", "Publish/moving.lhplist", "Publish/moving.lhplist"},
    {"animation", "Publish/hd/cells.plist", "Publish/timeline.lhplist"},
};

// For test listings: the damaged file rather than the struct's bytes.
void PrintTo(const SourceDocument& d, std::ostream* out) {
  *out << d.area << "/" << d.document;
}

// Tree changes per document (text changes come on top).
constexpr std::size_t kTreeVariantsPerDocument = 240;
constexpr int kFramesPerVariant = 3;

std::string caseName(const SourceDocument& d) {
  return test::testNameFrom(std::string(d.area) + "_" + d.document);
}

// FNV-1a of the case name: each document its own fixed seed.
std::uint32_t seedFor(const std::string& name) {
  std::uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Load, a few frames on stage, release. Returns whether the load succeeded.
bool loadAndRun(const std::string& root, const std::string& scenePath) {
  if (!test::startHeadless(1024, 768, root)) return false;
  bool loaded = false;
  {
    RefPtr<LHScene> scene = LHScene::createWithContentOfFile(scenePath);
    loaded = scene != nullptr;
    if (scene) {
      Director::getInstance()->runWithScene(scene.get());
      test::runFrames(kFramesPerVariant);
    }
  }
  // Leaves the stage and drops the last references.
  Director::getInstance()->reset();
  AutoreleasePool::getInstance()->clear();
  return loaded;
}

class MutatedDocument : public ::testing::TestWithParam<SourceDocument> {};

TEST_P(MutatedDocument, LoadsRunsAndReleasesEveryVariant) {
  const SourceDocument& doc = GetParam();
  const std::string name = caseName(doc);
  const fs::path source = fs::path(CF_TEST_FIXTURES) / doc.area;
  const fs::path scratch = fs::path(CF_TEST_BINARY_DIR) / "robustness" / name;
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy(source, scratch, fs::copy_options::recursive);
  const std::string root = scratch.string() + "/";
  const fs::path target = scratch / doc.document;

  robustness::DocumentMutator mutator;
  ASSERT_TRUE(mutator.load(test::readText(source / doc.document))) << doc.document;
  const char* wide = std::getenv("CF_MUTATION_VARIANTS");
  mutator.plan(seedFor(name),
               wide ? std::size_t(std::strtoul(wide, nullptr, 10)) : kTreeVariantsPerDocument);
  ASSERT_GT(mutator.count(), 0u);

  const bool trace = std::getenv("CF_MUTATION_TRACE") != nullptr;
  const char* only = std::getenv("CF_MUTATION_ONLY");
  const bool twice = std::getenv("CF_MUTATION_TWICE") != nullptr;
  const long onlyIndex = only ? std::strtol(only, nullptr, 10) : -1;

  // The loaders' error lines, and the engine's notes on missing images.
  test::ScopedLogPriority warnings(SDL_LOG_PRIORITY_WARN);
  test::LogCapture captured;
  // The untouched documents load: the harness itself works.
  const bool baseline = loadAndRun(root, doc.scene);
  for (std::size_t i = 0; i < mutator.count(); ++i) {
    if (onlyIndex >= 0 && long(i) != onlyIndex) continue;
    if (trace)
      std::fprintf(stderr, "%s variant %zu: %s\n", name.c_str(), i, mutator.describe(i).c_str());
    std::string text = mutator.apply(i);
    if (twice) {
      // A second change, picked by the variant number, on top of the first.
      robustness::DocumentMutator again;
      if (again.load(text)) {
        again.plan(seedFor(name) + std::uint32_t(i), 64);
        std::size_t j = (std::size_t(seedFor(name)) + i * 7919u) % again.count();
        if (trace) std::fprintf(stderr, "  then: %s\n", again.describe(j).c_str());
        text = again.apply(j);
      }
    }
    test::writeText(target, text);
    loadAndRun(root, doc.scene);
  }
  std::fflush(stdout);
  captured.text();
  EXPECT_TRUE(baseline) << doc.scene << " does not load undamaged";
}

INSTANTIATE_TEST_SUITE_P(Fixtures, MutatedDocument, ::testing::ValuesIn(kDocuments),
                         [](const ::testing::TestParamInfo<SourceDocument>& info) {
                           return caseName(info.param);
                         });

}  // namespace
}  // namespace cf
