// The one rule for where saves live, and the start-up check of a save folder.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/data/SaveFolder.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

// The first argument wins when it starts with a slash, and home is then not needed. Unset, empty
// and relative values fall back to home plus "/.local/share", and if home is not absolute either,
// the result is "". A trailing slash on a base is not doubled: "/srv/xdg/" gives the same kind of
// path as "/srv/xdg".
TEST(SaveFolder, OnlyAnAbsoluteXdgDataHomeCounts) {
  struct Case {
    const char* label;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"unset", nullptr, "/home/ann", "/home/ann/.local/share/Orvane/Cairnfall/"},
      {"empty", "", "/home/ann", "/home/ann/.local/share/Orvane/Cairnfall/"},
      {"relative", "data", "/home/ann", "/home/ann/.local/share/Orvane/Cairnfall/"},
      {"dot", ".", "/home/ann/", "/home/ann/.local/share/Orvane/Cairnfall/"},
      {"absolute", "/srv/xdg", "/home/ann", "/srv/xdg/Orvane/Cairnfall/"},
      {"absolute, no home", "/srv/xdg/", nullptr, "/srv/xdg/Orvane/Cairnfall/"},
      {"no usable base", "", "relative/home", ""},
      {"nothing set", nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(savefolder::defaultFolder(c.xdg, c.home), c.expected) << c.label;
}

TEST(SaveFolder, FoldersThatCannotHoldSavesAreRefusedWithTheirReason) {
  test::TempDir tmp;
  std::ofstream(tmp / "plain") << "x";
  const bool root = ::geteuid() == 0;
  // Permission bits do not stop root; sysfs refuses new files to anyone.
  std::string readOnly = root ? "/sys" : tmp / "locked";
  // Mode 0500 lets the owner list and enter the folder but not create files in it, which is the
  // state the "read-only" case needs.
  if (!root) {
    ::mkdir(readOnly.c_str(), 0700);
    ::chmod(readOnly.c_str(), 0500);
  }
  struct Case {
    const char* label;
    std::string dir;
    const char* reason;  // "" = accepted
  };
  const Case cases[] = {
      {"a file", tmp / "plain", "is a file, not a folder"},
      {"a file, with a slash", tmp / "plain/", "is a file, not a folder"},
      {"under a file", tmp / "plain/saves", "cannot be created: Not a directory"},
      {"read-only", readOnly, "is not writable"},
      {"missing, made", tmp / "new/deeper", ""},
      {"existing", tmp.path(), ""},
  };
  for (const Case& c : cases) {
    std::string problem = savefolder::checkWritableFolder(c.dir);
    if (*c.reason == '\0') {
      EXPECT_EQ(problem, "") << c.label;
    } else {
      EXPECT_NE(problem.find(c.reason), std::string::npos) << c.label << ": " << problem;
      // The message must hold the path without its trailing slashes, followed by a space. For a
      // dir ending in "plain/", the last character that is not a slash is the "n", so the text
      // searched for ends in "plain ".
      EXPECT_NE(problem.find(c.dir.substr(0, c.dir.find_last_not_of('/') + 1) + " "),
                std::string::npos)
          << c.label << " names the folder: " << problem;
    }
  }
  // The "missing, made" case above has to run first, since it creates both levels. The folder made
  // must be open to its owner alone.
  struct stat st {};
  ASSERT_EQ(::stat((tmp / "new/deeper").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  if (!root) ::chmod(readOnly.c_str(), 0700);
}

}  // namespace
}  // namespace cf
