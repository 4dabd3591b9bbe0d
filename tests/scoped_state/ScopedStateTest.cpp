// The scoped helpers of tests/support, left by a failed assertion: whatever
// they changed is back as it was, so the tests after a failure start from the
// state every test starts from.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/data/FileUtils.h"
#include "engine/scene/Scene.h"
#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/LHUserPropertyProtocol.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedContentScale.h"
#include "tests/support/ScopedDirector.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedRegistrations.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TempDir.h"

namespace cf::test {
namespace {

// Checks that scoped helpers undo their work when a fatal assertion cuts a function short. The
// test first records the outer values, then a separate function changes every one of them through
// a helper and fails on purpose; its early return destroys the helpers, and the test compares each
// value with what it recorded. These names and the flag sit at namespace scope because both
// functions use them.
constexpr const char* kSetVariable = "CF_SCOPED_STATE_SET";
constexpr const char* kUnsetVariable = "CF_SCOPED_STATE_UNSET";
constexpr const char* kProbeType = "ScopedStateProbe";
bool gSetting = true;

// Returns a copy, since a later change to the environment may invalidate the pointer getenv gave.
// An unset variable gives nullopt, which keeps it apart from one set to an empty text.
std::optional<std::string> variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::optional<std::string>(v) : std::nullopt;
}

// Changes everything the helpers guard, then stops as a failed assertion does.
void changeEverythingAndStop() {
  // The two variables cover both directions: this one is set outside and removed here, the next is
  // unset outside and given a value here. Locals are destroyed in reverse order, so the last
  // helper below is undone first.
  ScopedEnv set(kSetVariable, nullptr);
  ScopedEnv unset(kUnsetVariable, "inside");
  ScopedResourceRoot root("/nowhere/else");
  ScopedSaveFolder saves;
  ScopedValue<bool> setting(gSetting, false);
  ScopedContentScale scale(3);
  ScopedLogPriority quiet(SDL_LOG_PRIORITY_CRITICAL);
  ScopedNodeType joint(
      "LHNode", [](LHDictionary*, Node*) { return nullptr; }, true);
  ScopedNodeType probe(kProbeType, [](LHDictionary*, Node*) { return nullptr; });
  ScopedUserPropertyClass property(kProbeType, [](Node*) { return nullptr; });
  ScopedDirector onStage;
  Director::getInstance()->runWithScene(Scene::create());
  CapturedOutput printed(Stream::Stdout);
  // A failed ASSERT returns from the function, which is why it must return void and why the
  // destructors above still run.
  ASSERT_TRUE(false) << "stopped with everything changed";
}

TEST(ScopedState, FailedAssertionLeavesNothingChanged) {
  ASSERT_TRUE(initHeadlessDirector(64, 64));
  TempDir home;
  ScopedEnv homeForTheTest("HOME", home.path().c_str());
  ScopedEnv set(kSetVariable, "before");
  ScopedEnv unset(kUnsetVariable, nullptr);
  FileUtils* files = FileUtils::getInstance();
  const std::string root = files->getResourceRoot();
  const std::string saves = files->getWritablePath();
  const SDL_LogPriority priority = SDL_LogGetPriority(SDL_LOG_CATEGORY_APPLICATION);
  // Makes sure the inner registration of "LHNode" as a joint type is a real change, so the same
  // check afterwards has something to prove.
  ASSERT_FALSE(LHNodeTypeRegistry::isJointType("LHNode"));

  // Expects the fatal failure and swallows it, so this test goes on. The macro's statement can't
  // use local variables of the test, so everything it touches is reached through globals.
  EXPECT_FATAL_FAILURE(changeEverythingAndStop(), "stopped with everything changed");

  EXPECT_EQ(variable(kSetVariable), "before");
  EXPECT_EQ(variable(kUnsetVariable), std::nullopt);
  EXPECT_EQ(files->getResourceRoot(), root);
  EXPECT_EQ(files->getWritablePath(), saves);
  EXPECT_TRUE(gSetting);
  EXPECT_EQ(Director::getInstance()->getContentScaleFactor(), 1.0f);
  EXPECT_EQ(SDL_LogGetPriority(SDL_LOG_CATEGORY_APPLICATION), priority);
  ASSERT_NE(LHNodeTypeRegistry::find("LHNode"), nullptr) << "the runtime's own entry is back";
  EXPECT_FALSE(LHNodeTypeRegistry::isJointType("LHNode"));
  EXPECT_EQ(LHNodeTypeRegistry::find(kProbeType), nullptr);
  EXPECT_FALSE(LHUserPropertyProtocol::isClassRegistered(kProbeType));
  EXPECT_EQ(Director::getInstance()->getRunningScene(), nullptr);
  // A capture left running would stop this one ("only one capturer").
  EXPECT_EQ(captureStdout([] { std::printf("after"); }), "after");
}

}  // namespace
}  // namespace cf::test
