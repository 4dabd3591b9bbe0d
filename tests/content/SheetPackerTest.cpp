// Shelf packing and sheet descriptions: frames never overlap, stay inside the
// sheet with their padding, and bodies are converted to the sheet's pixels.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/data/Plist.h"
#include "tools/contentbuild/SheetPacker.h"
#include "tools/contentbuild/SheetWriter.h"

namespace cf::content {
namespace {

// True when the rectangles are closer than `gap` on both axes at once. The comparisons are strict,
// so a distance of exactly `gap` is allowed: with a at x 2 and 64 wide and a gap of 2, b may start
// at 68, but 67 counts as too close if the rows overlap too.
bool overlapOrTouch(const PackedRect& a, const PackedRect& b, int gap) {
  return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
         b.y < a.y + a.height + gap;
}

// Names the frames f0, f1 and so on in input order, which lets a test see whether a result belongs
// to the item at the same index.
std::vector<PackItem> items(std::initializer_list<std::pair<int, int>> sizes) {
  std::vector<PackItem> out;
  int i = 0;
  for (auto [w, h] : sizes) out.push_back({"f" + std::to_string(i++), w, h});
  return out;
}

// Results must come back in input order with sizes unchanged, whatever order the packer places
// them in. Padding is required on all four edges of the sheet and between each pair of frames.
TEST(SheetPacker, FramesNeverOverlapAndKeepTheirPadding) {
  const std::vector<std::vector<PackItem>> cases = {
      items({{64, 64}}),
      items({{64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}}),
      items({{300, 20}, {10, 200}, {50, 50}, {50, 49}, {1, 1}, {128, 64}}),
      items({{40, 40}, {40, 40}, {80, 20}, {20, 80}, {33, 17}, {17, 33}, {90, 90}, {5, 60}}),
  };
  const int padding = 2;
  // Without a limit, and with one narrower than several cases would choose
  // (textures wider than the software renderer takes grow downwards instead).
  for (int maxWidth : {0, 128})
    for (size_t c = 0; c < cases.size(); ++c) {
      PackResult r = packShelves(cases[c], padding, maxWidth);
      int widest = 0;
      // A frame cannot be split, so the limit gives way to the widest one. The 300 wide frame
      // needs 300 + 2 * 2 = 304, and a sheet that wide is accepted even when maxWidth is 128.
      for (const PackItem& it : cases[c]) widest = std::max(widest, it.width + 2 * padding);
      if (maxWidth) {
        EXPECT_LE(r.width, std::max(maxWidth, widest)) << "case " << c;
      }
      // Fatal on purpose, since the loop below indexes both lists with the same i.
      ASSERT_EQ(r.rects.size(), cases[c].size());
      for (size_t i = 0; i < r.rects.size(); ++i) {
        const PackedRect& a = r.rects[i];
        EXPECT_EQ(a.name, cases[c][i].name);
        EXPECT_EQ(a.width, cases[c][i].width) << "case " << c;
        EXPECT_EQ(a.height, cases[c][i].height) << "case " << c;
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + a.width + padding, r.width) << "case " << c << " frame " << i;
        EXPECT_LE(a.y + a.height + padding, r.height) << "case " << c << " frame " << i;
        for (size_t j = i + 1; j < r.rects.size(); ++j)
          EXPECT_FALSE(overlapOrTouch(a, r.rects[j], padding))
              << "case " << c << ": " << i << "/" << j;
      }
    }
}

// The empty frame keeps its entry, so indices still match the input, but adds neither size nor
// padding. The other one gives 16 + 2 * 2 = 20 each way. With no items at all the width is 0, not
// twice the padding.
TEST(SheetPacker, EmptyFramesTakeNoRoom) {
  PackResult r = packShelves(items({{0, 10}, {16, 16}}), 2);
  EXPECT_EQ(r.rects[0].width, 0);
  EXPECT_EQ(r.width, 20);
  EXPECT_EQ(r.height, 20);
  EXPECT_EQ(packShelves({}, 2).width, 0);
}

// One frame has a circle and a polygon in its body, the other has an empty body, so both shape
// kinds and the case without a body go through the writer.
ArtSheet testSheet() {
  ArtSheet sheet{"Publish/", "Test.png", {}};
  ValueMap circle{{"radius", Value(20.0)}, {"center", Value("{1,2}")}, {"name", Value("c")}};
  ValueMap box{
      {"points",
       Value(ValueVector{Value(ValueVector{Value("{0,0}"), Value("{10,0}"), Value("{10,5}")})})}};
  ValueMap body{{"type", Value(2)}, {"shapes", Value(ValueVector{Value(circle), Value(box)})}};
  sheet.frames.push_back({"ball", 40, 40, nullptr, body});
  sheet.frames.push_back({"plain", 30, 10, nullptr, {}});
  return sheet;
}

// With a scale of 2, lengths and positions double: size 40 becomes 80, radius 20 becomes 40, and
// the corner {10,5} becomes {20,10}. The frame's origin is read from the layout rather than
// written out, so a change in packing order does not break this test.
TEST(SheetWriter, DescriptionInSheetPixelsWithBodies) {
  ArtSheet sheet = testSheet();
  SheetOutput out = buildSheet(sheet, 2);
  ASSERT_FALSE(out.png.empty());
  ValueMap desc;
  ASSERT_TRUE(plist::readValueMapFromString(out.plist, desc));
  const ValueMap& frames = desc["frames"].asValueMap();
  const ValueMap& ball = frames.at("ball").asValueMap();
  const PackedRect& r = out.layout.rects[0];
  EXPECT_EQ(r.width, 80);
  EXPECT_EQ(ball.at("frame").asString(),
            "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{80,80}}");
  EXPECT_EQ(ball.at("sourceSize").asString(), "{80,80}");
  EXPECT_FALSE(ball.at("rotated").asBool());
  const ValueVector& shapes = ball.at("body").asValueMap().at("shapes").asValueVector();
  EXPECT_DOUBLE_EQ(shapes[0].asValueMap().at("radius").asDouble(), 40.0);
  EXPECT_EQ(shapes[0].asValueMap().at("center").asString(), "{2,4}");
  EXPECT_EQ(shapes[1].asValueMap().at("points").asValueVector()[0].asValueVector()[2].asString(),
            "{20,10}");
  // The type is a code, not a length, and must come through unscaled.
  EXPECT_EQ(ball.at("body").asValueMap().at("type").asInt(), 2);
  // An empty body is left out altogether instead of being written as an empty map.
  EXPECT_EQ(frames.at("plain").asValueMap().count("body"), 0u);
  EXPECT_EQ(desc["metadata"].asValueMap().at("textureFileName").asString(), "Test.png");
  EXPECT_EQ(desc["metadata"].asValueMap().at("size").asString(),
            "{" + std::to_string(out.layout.width) + "," + std::to_string(out.layout.height) + "}");
}

}  // namespace
}  // namespace cf::content
