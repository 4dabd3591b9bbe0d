/*
 * Exercises path resolution, file access and the choice of save folder through the shared
 * FileUtils instance. Relative names resolve against a resource root that the tests set, while
 * absolute paths are only tidied. Tests that touch the disk work inside a temporary folder. Root
 * and writable path live in the one instance, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "engine/data/FileUtils.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

using test::ScopedEnv;

// The root is saved and put back, but the writable path is simply reset to the empty string, which
// drops any override a test left behind.
class FileUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fu_ = FileUtils::getInstance();
    savedRoot_ = fu_->getResourceRoot();
  }
  void TearDown() override {
    fu_->setResourceRoot(savedRoot_);
    fu_->setWritablePath("");
  }
  FileUtils* fu_ = nullptr;
  std::string savedRoot_;
};

TEST_F(FileUtilsTest, FullPathRules) {
  fu_->setResourceRoot("/res/tree");
  EXPECT_EQ(fu_->getResourceRoot(), "/res/tree/");
  // In "./Publish//a/../b.png" the "." goes, the double slash collapses and "a/.." cancels,
  // leaving Publish/b.png under the root. A trailing slash survives, but a final "." or ".."
  // leaves none. Names such as "..b" are ordinary, and an empty name stays empty instead of
  // becoming the root.
  const std::pair<const char*, const char*> cases[] = {
      {"Publish/MainMenu.lhplist", "/res/tree/Publish/MainMenu.lhplist"},
      {"./Publish//a/../b.png", "/res/tree/Publish/b.png"},
      {"/abs/x.plist", "/abs/x.plist"},
      {"/abs/./y/../x.plist", "/abs/x.plist"},
      {"Sounds/", "/res/tree/Sounds/"},
      {"a/.hidden/..b/c.", "/res/tree/a/.hidden/..b/c."},
      {"Publish/.", "/res/tree/Publish"},
      {"/abs/x/..", "/abs"},
      {"x//", "/res/tree/x/"},
      {"/", "/"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(fu_->fullPathForFilename(in), out) << in;
  // The test program is not installed, so the build tree's folder is used.
  EXPECT_EQ(fu_->findResourceRoot("/build/resources/"), "/build/resources/");
}

TEST_F(FileUtilsTest, ReadWriteAndExistence) {
  test::TempDir dir;
  fu_->setResourceRoot(dir.path());
  ASSERT_TRUE(fu_->createDirectory("a/b"));
  EXPECT_TRUE(fu_->isDirectoryExist("a/b"));
  EXPECT_FALSE(fu_->isFileExist("a/b"));

  // The explicit length keeps the zero byte; built from the bare literal, the string would end
  // after "bin".
  std::string payload("bin\0ary\n", 8);
  ASSERT_TRUE(fu_->writeStringToFile(payload, "a/b/f.txt"));
  EXPECT_TRUE(fu_->isFileExist("a/b/f.txt"));
  EXPECT_TRUE(fu_->isFileExist(dir / "a/b/f.txt"));
  EXPECT_EQ(fu_->getStringFromFile("a/b/f.txt"), payload);
  EXPECT_EQ(fu_->getDataFromFile("a/b/f.txt").size(), 8u);

  // Replacing keeps no temp file beside the target.
  ASSERT_TRUE(fu_->writeStringToFile("second", "a/b/f.txt"));
  EXPECT_EQ(fu_->getStringFromFile("a/b/f.txt"), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "a/b"),
                          std::filesystem::directory_iterator()),
            1);

  ASSERT_TRUE(fu_->renameFile("a/b/f.txt", "a/g.txt"));
  EXPECT_FALSE(fu_->isFileExist("a/b/f.txt"));
  EXPECT_TRUE(fu_->removeFile("a/g.txt"));
  EXPECT_FALSE(fu_->isFileExist("a/g.txt"));
  EXPECT_FALSE(fu_->removeFile("a/g.txt"));
  EXPECT_EQ(fu_->getStringFromFile("missing.txt"), "");

  // A failed write (folder missing, or the target is a folder) leaves
  // nothing behind.
  EXPECT_FALSE(fu_->writeStringToFile("x", "nope/f.txt"));
  EXPECT_FALSE(fu_->writeStringToFile("x", "a/b"));
  EXPECT_TRUE(fu_->isDirectoryExist("a/b"));
  // The temp file of the second write would sit beside "b", in "a".
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "a"),
                          std::filesystem::directory_iterator()),
            1);

  ValueMap m{{"Sound", Value(true)}, {"n", Value(3)}};
  ASSERT_TRUE(fu_->writeValueMapToFile(m, "GameData.plist"));
  EXPECT_EQ(fu_->getValueMapFromFile("GameData.plist"), m);
  EXPECT_TRUE(fu_->getValueMapFromFile("missing.plist").empty());
}

TEST_F(FileUtilsTest, WritableDirectoryRules) {
  test::TempDir home;
  // The default location is built from HOME, so pointing it at the temporary folder keeps the test
  // out of the real one.
  ScopedEnv h("HOME", home.path().c_str());

  // An override wins and is created.
  fu_->setWritablePath(home / "saves");
  EXPECT_EQ(fu_->getWritablePath(), home / "saves/");
  EXPECT_TRUE(fu_->isDirectoryExist(home / "saves"));
  // Dropping the override is required here, since it would win over the environment in every case
  // below.
  fu_->setWritablePath("");

  struct Case {
    const char* label;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      // Unset and empty must agree, or progress seems lost when a session
      // starts with XDG_DATA_HOME="".
      {"unset XDG_DATA_HOME", std::nullopt, home / ".local/share/Orvane/Cairnfall/"},
      {"empty XDG_DATA_HOME", std::string(), home / ".local/share/Orvane/Cairnfall/"},
      {"relative XDG_DATA_HOME", std::string("rel/data"), home / ".local/share/Orvane/Cairnfall/"},
      {"absolute XDG_DATA_HOME", home / "xdg", home / "xdg/Orvane/Cairnfall/"},
      {"absolute XDG_DATA_HOME with a slash", home / "xdg2/", home / "xdg2/Orvane/Cairnfall/"},
  };
  for (const auto& c : cases) {
    // An absent value is passed as a null pointer and an empty one as "", so the first two rows
    // stay distinct inputs.
    ScopedEnv x("XDG_DATA_HOME", c.xdg ? c.xdg->c_str() : nullptr);
    std::string p = fu_->getWritablePath();
    EXPECT_EQ(p, c.expected) << c.label;
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0) << c.label;
    EXPECT_TRUE(S_ISDIR(st.st_mode)) << c.label;
    // The mask strips the file type bits, leaving the permissions: the folder must be open to its
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << c.label;
  }
}

}  // namespace
}  // namespace cf
