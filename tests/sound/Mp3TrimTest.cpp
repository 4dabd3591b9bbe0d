// The gapless trim the sound build writes into MP3 files: it must keep the
// checksum LAME's own tag carries, move exactly the two counts, and refuse
// data it cannot edit without changing it.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/soundbuild/Mp3Trim.h"

namespace cf::sound {
namespace {

std::vector<uint8_t> lameFixture() {
  std::ifstream in(std::string(CF_TEST_FIXTURES) + "/sound/lame-tone.mp3", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Mp3TrimTest, AddsToBothCountsAndKeepsTheTagChecksumValid) {
  std::vector<uint8_t> original = lameFixture();
  ASSERT_GT(original.size(), 200u);
  Mp3Trim before;
  std::string error;
  ASSERT_TRUE(readMp3Trim(original, before, &error)) << error;
  EXPECT_EQ(before.delay, 576) << "LAME's own encoder delay";

  // Adding nothing recomputes the checksum over an unchanged tag: it must
  // come out as the one LAME wrote.
  std::vector<uint8_t> same = original;
  ASSERT_TRUE(addMp3Trim(same, 0, 0, &error)) << error;
  EXPECT_EQ(same, original);

  std::vector<uint8_t> trimmed = original;
  ASSERT_TRUE(addMp3Trim(trimmed, 1152, 1000, &error)) << error;
  Mp3Trim after;
  ASSERT_TRUE(readMp3Trim(trimmed, after, &error)) << error;
  EXPECT_EQ(after.delay, before.delay + 1152);
  EXPECT_EQ(after.padding, before.padding + 1000);
  size_t changed = 0;
  for (size_t i = 0; i < original.size(); ++i) changed += original[i] != trimmed[i];
  EXPECT_LE(changed, 5u) << "three trim bytes and two checksum bytes at most";
}

TEST(Mp3TrimTest, RefusesWhatItCannotEditAndLeavesItAlone) {
  std::vector<uint8_t> tag = lameFixture();
  std::vector<uint8_t> notMp3 = {'R', 'I', 'F', 'F', 0, 0, 0, 0};
  std::vector<uint8_t> cutShort(tag.begin(), tag.begin() + 60);
  std::vector<uint8_t> noInfo = tag;
  noInfo[37] = '?';  // the tag name of a stereo MPEG-1 frame starts at byte 36
  struct Case {
    const char* name;
    std::vector<uint8_t> data;
    int delay, padding;
  };
  const Case cases[] = {
      {"empty", {}, 0, 0},
      {"not an MP3", notMp3, 0, 0},
      {"first frame cut short", cutShort, 0, 0},
      {"no info tag", noInfo, 0, 0},
      {"delay past 12 bits", tag, 4096, 0},
      {"padding past 12 bits", tag, 0, 4096},
      {"negative", tag, -1, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> data = c.data;
    std::string error;
    EXPECT_FALSE(addMp3Trim(data, c.delay, c.padding, &error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
  }
}

}  // namespace
}  // namespace cf::sound
