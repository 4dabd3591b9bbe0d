// The loader's lines quote names and types from the document cut short and
// with control and non-UTF-8 bytes escaped: one hostile string cannot fill
// the terminal or drive it.
#include <gtest/gtest.h>

#include <sstream>

#include "RuntimeTestSupport.h"
#include "engine/base/InputExcerpt.h"
#include "runtime/LHScene.h"

namespace cf {
namespace {

using namespace testing_support;

TEST(QuotedDocumentInput, LoaderLinesAreShortAndPrintable) {
  startEngine(1024, 768);
  const std::string hostile = "\x1b]0;owned\x07\xff" + std::string(1024 * 1024, 'T');
  const std::string path = writeDocument(
      "quoted.lhplist",
      scene(node(hostile, "odd") + node("LHAsset", hostile, str("assetFile", "none.lhasset")) +
            node("LHSprite", "picture", str("imageFileName", hostile + ".png")) +
            node("LHNode", "moving",
                 arr("animations", item(str("name", "a") + yes("active") + num("fps", 30) +
                                        num("totalFrames", 10) +
                                        dict("properties", dict("p", str("type", hostile)))))) +
            node("LHGameWorldNode", "world",
                 arr("children",
                     node("LHNode", hostile,
                          dict("nodePhysics", "<key>shape</key><integer>0</integer>"))))));
  RefPtr<LHScene> s;
  std::string out = test::captureLog([&] { s = LHScene::createWithContentOfFile(path); });
  ASSERT_TRUE(s);
  const std::string shown = "\\x1b]0;owned\\x07\\xff" + std::string(69, 'T') + "\xe2\x80\xa6";
  for (const char* start : {"UNKNOWN NODE TYPE ", "WARNING: COULD NOT FIND INFORMATION FOR ASSET ",
                            "PHYSICS WARNING: node \"", "COULD NOT FIND ANIMATION PROPETY "})
    EXPECT_NE(out.find(start + shown), std::string::npos) << start << "\n" << out.substr(0, 600);
  EXPECT_NE(out.find("TextureCache: cannot load "), std::string::npos) << out.substr(0, 600);
  // File paths are cut later than names, but are cut.
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t longest =
        line.rfind("TextureCache: ", 0) == 0 ? kExcerptPathChars + 400 : 400;
    EXPECT_LT(line.size(), longest) << line.substr(0, 200);
    EXPECT_EQ(line.find('\x1b'), std::string::npos) << line.substr(0, 200);
  }
}

}  // namespace
}  // namespace cf
