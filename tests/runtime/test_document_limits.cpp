// Documents that ask for more than any level needs are refused in one line
// naming the file and the node, instead of stalling the load or every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "RuntimeTestSupport.h"
#include "engine/data/DocumentLimits.h"
#include "runtime/LHAsset.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/FileOpens.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestNames.h"

namespace cf {
namespace {

using namespace testing_support;

// Calls `one` with 0 to n - 1 and joins the results; n = 0 gives an empty string. The index lets
// each node have its own name.
std::string repeat(std::size_t n, const std::function<std::string(std::size_t)>& one) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i) out += one(i);
  return out;
}

// Counting from 0 makes the name tell the position: of 10001 nodes the last is n10000, the one a
// refusal has to name.
std::string plainNode(std::size_t i) {
  return node("LHNode", "n" + std::to_string(i));
}

// Coordinates wrap to stay small, and neighbours always differ in x: point 30 is {30,10}, point
// 300 is {0,100}. Points 600 apart coincide.
std::string points(std::size_t n, const char* key) {
  return repeat(n, [key](std::size_t i) {
    return item(str(key, "{" + std::to_string(i % 300) + "," + std::to_string(i * 7 % 200) + "}"));
  });
}

// The uuid is what a joint's spriteAUUID and spriteBUUID refer to.
std::string bodyNode(const char* name, const char* uuid) {
  return node("LHNode", name,
              str("uuid", uuid) + str("size", "{32,32}") +
                  dict("nodePhysics",
                       "<key>shape</key><integer>0</integer>"
                       "<key>type</key><integer>2</integer>"));
}

// One row of the table. The test calls `document` with limit, which must load, and with limit + 1,
// which must be refused.
struct LimitCase {
  const char* what;
  // Counts whatever `document` repeats, which need not be the unit of the engine's own limit: the
  // row of placed assets counts placements, not nodes.
  std::size_t limit;
  // The scene document's text for `count` of the limited things.
  std::function<std::string(std::size_t count)> document;
  const char* file;  // the file the refusal names: "" for the scene itself
  // The node the refusal names, for `limit + 1`.
  std::function<std::string(std::size_t limit)> refusedNode;
  // Compared as the start of the message, so a row may give only its first words.
  const char* reason;
};

// Serves both as the test's name suffix and in its file name, so two rows must not give the same
// result.
std::string caseName(const LimitCase& c) {
  return test::testNameFrom(c.what);
}

// GoogleTest finds this by argument lookup; without it a failing case would print the raw bytes of
// the struct.
void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.what;
}

class DocumentLimits : public ::testing::TestWithParam<LimitCase> {
 protected:
  void SetUp() override { startEngine(1024, 768); }
};

TEST_P(DocumentLimits, AtTheLimitLoadsAndPastItIsRefusedInOneLine) {
  const LimitCase& c = GetParam();
  // Each case its own file: the cases may run at the same time.
  const std::string file = "limits-" + caseName(c) + ".lhplist";
  // The second document is written under the same name, so this path serves both loads.
  const std::string path = writeDocument(file, c.document(c.limit));
  RefPtr<LHScene> fits;
  std::string out = test::captureLog([&] { fits = LHScene::createWithContentOfFile(path); });
  EXPECT_TRUE(fits) << c.what;
  // Only errors count here; other log lines may appear while a document at the limit loads.
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << c.what << ": " << out.substr(0, 300);
  // Lets go of the first scene before the larger document is built.
  fits.reset();

  writeDocument(file, c.document(c.limit + 1));
  RefPtr<LHScene> refused;
  out = test::captureLog([&] { refused = LHScene::createWithContentOfFile(path); });
  EXPECT_FALSE(refused) << c.what;
  // An empty `file` means the refusal names the scene's own path; otherwise it names the asset as
  // the document refers to it.
  const std::string line = "Scene: ERROR: " + (*c.file ? std::string(c.file) : path) + ": node \"" +
                           c.refusedNode(c.limit) + "\": " + c.reason;
  // rfind from position 0 is a prefix test: the refusal must be the very first output.
  EXPECT_EQ(out.rfind(line, 0), 0u) << c.what << ": " << out.substr(0, 300);
  // Nothing more is built, so nothing more is said.
  EXPECT_EQ(out.find('\n', 1), out.size() - 1) << c.what << ": one line\n" << out.substr(0, 300);
}

const std::size_t kNodes = doclimits::kMaxNodes, kPoints = doclimits::kMaxPoints;

// Each row stays far below the other limits, so the one it names is the one that trips. The joints
// row, for instance, has about a thousand nodes against 10000 allowed.
INSTANTIATE_TEST_SUITE_P(
    Table, DocumentLimits,
    ::testing::Values(
        LimitCase{"nodes of the scene", kNodes,
                  [](std::size_t n) { return scene(repeat(n, plainNode)); }, "",
                  [](std::size_t limit) { return "n" + std::to_string(limit); },
                  "more than 10000 nodes in one document; the document is refused."},
        // 100 placements of an asset of 100 nodes are 100 x (1 + 100) nodes: a
        // small document that builds past the limit, inside the asset.
        LimitCase{"nodes of the assets placed", 99,
                  [](std::size_t placements) {
                    // Written on both calls with the same content; only the number of placements
                    // in the scene changes.
                    writeDocument("hundred.lhasset.plist",
                                  plistDoc(arr("children", repeat(100, plainNode))));
                    // An asset node counts along with its 100 children. 99 placements make 99 x
                    // 101 = 9999 nodes and load. The hundredth asset node is number 10000 and
                    // still fits, so its first child, n0, is the one refused.
                    return scene(repeat(placements, [](std::size_t i) {
                      return node("LHAsset", "a" + std::to_string(i),
                                  str("assetFile", "hundred.lhasset"));
                    }));
                  },
                  "hundred.lhasset", [](std::size_t) { return std::string("n0"); },
                  "more than 10000 nodes"},
        LimitCase{"joints", doclimits::kMaxJoints,
                  [](std::size_t n) {
                    // All joints tie the same two bodies, so only their number grows. Names start
                    // at j0, which makes j1000 the first one too many.
                    return scene(node(
                        "LHGameWorldNode", "world",
                        arr("children",
                            bodyNode("a", "A") + bodyNode("b", "B") + repeat(n, [](std::size_t i) {
                              return node("LHRevoluteJoint", "j" + std::to_string(i),
                                          str("spriteAUUID", "A") + str("spriteBUUID", "B"));
                            }))));
                  },
                  "", [](std::size_t limit) { return "j" + std::to_string(limit); },
                  "more than 1000 joints in one document"},
        LimitCase{"bezier points", kPoints,
                  [](std::size_t n) {
                    // All points belong to one node, so the refusal names the curve whatever the
                    // limit, and the reason carries the count.
                    return scene(node(
                        "LHGameWorldNode", "world",
                        arr("children", node("LHBezier", "curve",
                                             arr("points", points(n, "mainPt")) +
                                                 dict("nodePhysics",
                                                      "<key>shape</key><integer>3</integer>")))));
                  },
                  "", [](std::size_t) { return std::string("curve"); },
                  "1001 bezier points, more than 1000"},
        LimitCase{"textured shape outline", kPoints,
                  [](std::size_t n) {
                    return scene(node(
                        "LHGameWorldNode", "world",
                        arr("children", node("LHTexturedShape", "shape",
                                             arr("points", points(n, "point")) +
                                                 dict("nodePhysics",
                                                      "<key>shape</key><integer>3</integer>")))));
                  },
                  "", [](std::size_t) { return std::string("shape"); },
                  "1001 outline points, more than 1000"},
        LimitCase{"fixture polygons", kPoints,
                  [](std::size_t n) {
                    // Triangles of an oval shape: n / 3 polygons, then the rest.
                    std::string polygons;
                    // The limit is on the sum over all polygons, not on one of them. For n = 1000
                    // this writes 333 triangles and a group of one point; for 1001 the last group
                    // has two.
                    for (std::size_t i = 0; i < n; i += 3) {
                      std::size_t k = std::min<std::size_t>(3, n - i);
                      polygons += "<array>" +
                                  repeat(k, [](std::size_t) { return "<string>{0,0}</string>"; }) +
                                  "</array>";
                    }
                    return scene(
                        node("LHGameWorldNode", "world",
                             arr("children",
                                 node("LHNode", "oval",
                                      dict("nodePhysics", "<key>shape</key><integer>4</integer>" +
                                                              arr("ovalShape", polygons))))));
                  },
                  "", [](std::size_t) { return std::string("oval"); },
                  "1001 fixture points, more than 1000"}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return caseName(info.param); });

// Here the asset is made by a direct call, not by loading a scene that places it, so the limit
// must hold on that path too.
TEST(DocumentLimitsByCode, AnAssetPastTheLimitIsNotLeftHalfBuilt) {
  startEngine(1024, 768);
  // n0 to n9999 fill the limit and n10000 is refused. The asset itself is not in that count,
  // unlike one placed in a scene.
  writeDocument("big.lhasset.plist", plistDoc(arr("children", repeat(kNodes + 1, plainNode))));
  writeDocument("small.lhasset.plist", plistDoc(arr("children", repeat(3, plainNode))));
  const std::string path = writeDocument("host.lhplist", scene(node("LHNode", "host")));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  Node* host = s->getChildNodeWithName("host");
  LHAsset* made = nullptr;
  std::string out =
      test::captureLog([&] { made = LHAsset::createWithName("big", "big.lhasset", host); });
  EXPECT_EQ(made, nullptr);
  // The host was passed as parent, so an asset given up midway must not stay attached to it.
  EXPECT_TRUE(host->getChildren().empty());
  EXPECT_EQ(out.rfind("Scene: ERROR: big.lhasset: node \"n10000\": more than 10000 nodes", 0), 0u)
      << out.substr(0, 300);
  // The next build starts counting afresh.
  EXPECT_NE(LHAsset::createWithName("small", "small.lhasset", host), nullptr);
}

// A sheet of many frames costs its whole size on every read: sprites asking
// it for a frame it lacks read it once per scene, and past the frame limit
// it registers nothing.
TEST(SheetLimits, ASceneReadsASheetOnceAndRefusesOneOfTooManyFrames) {
  startEngine(1024, 768);
  const std::filesystem::path folder = std::filesystem::path(CF_TEST_BINARY_DIR) / "runtime_docs";
  std::filesystem::create_directories(folder / "hd");
  const std::string frame = item(str("frame", "{{0,0},{8,8}}"));
  // Frames are named from 0, so the sheet at the limit ends with atLimit4095 and the other holds
  // one frame more.
  for (const auto& [name, frames] :
       {std::pair<std::string, std::size_t>{"atLimit", doclimits::kMaxSheetFrames},
        {"pastLimit", doclimits::kMaxSheetFrames + 1}}) {
    std::filesystem::copy_file(fixturesRoot() + "Publish/hd/pack.blue.png",
                               folder / "hd" / (name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, closed at the end of the statement, so the sheet is fully on disk
    // before a scene reads it.
    std::ofstream(folder / "hd" / (name + ".plist"))
        << plistDoc(dict("frames", repeat(frames, [&](std::size_t i) {
                           return "<key>" + name + std::to_string(i) + "</key>" + frame;
                         })));
  }
  // Three sprites ask for the same frame of the same sheet, so a sheet read per sprite would be
  // counted three times.
  auto sprites = [&](const std::string& sheet, const std::string& frameName) {
    return scene(repeat(3, [&](std::size_t i) {
      return node("LHSprite", "s" + std::to_string(i),
                  str("imageFileName", sheet + ".png") +
                      str("relativeImagePath", folder.string() + "/") +
                      str("spriteName", frameName));
    }));
  };
  struct Case {
    const char* sheet;
    const char* frame;
    bool found;
  };
  // The last frame of the full sheet is found; a frame it lacks is not; and pastLimit0, though
  // written in its sheet, is not found because the whole sheet is refused.
  for (const Case& c : {Case{"atLimit", "atLimit4095", true}, Case{"atLimit", "absent", false},
                        Case{"pastLimit", "pastLimit0", false}}) {
    const std::string path =
        writeDocument("sheet-" + std::string(c.sheet) + ".lhplist", sprites(c.sheet, c.frame));
    // Has to be set up before the scene loads, or the read would go uncounted.
    test::FileOpens opens((folder / "hd" / (std::string(c.sheet) + ".plist")).string());
    // Without a working watch the count below would say nothing about the reads.
    ASSERT_TRUE(opens.watching()) << c.sheet;
    test::CapturedOutput captured(test::Stream::Stderr);
    RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
    std::string log = captured.text();
    // The scene must load in all three cases: a missing frame or a refused sheet costs the
    // sprites, not the scene.
    ASSERT_TRUE(s) << c.sheet;
    EXPECT_EQ(opens.count(), 1u) << c.sheet << " " << c.frame;
    // s2 is the last of the three sprites; when its frame is not found, no node of that name is in
    // the scene.
    EXPECT_EQ(s->getChildNodeWithName("s2") != nullptr, c.found) << c.sheet << " " << c.frame;
    bool refused = std::string(c.sheet) == "pastLimit";
    // Checked both ways: the refusal must appear for the sheet of 4097 frames and must be absent
    // for the one of 4096.
    EXPECT_EQ(log.find("4097 frames, more than 4096; the sheet is refused") != std::string::npos,
              refused)
        << log;
  }
}

}  // namespace
}  // namespace cf
