// Number and colour texts: what the builder writes must read back, through
// the runtime's rules, as exactly what the designer wrote.

#include <gtest/gtest.h>

#include <cstdio>

#include "tools/contentbuild/TextFormat.h"

namespace cf::content {
namespace {

// Red counts up while green counts down, so each call checks two different bytes. The comparison
// is exact because truncation forgives nothing: a written value slightly too low comes back one
// step darker.
TEST(TextFormat, EveryColourByteSurvivesTheRuntimesTruncation) {
  for (int byte = 0; byte < 256; ++byte) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", byte, 255 - byte, byte);
    auto c = parseColor(hex);
    ASSERT_TRUE(c) << hex;
    // The runtime multiplies the float component by 255 and truncates.
    float r = static_cast<float>(*parseNumber(formatNumber(c->r)));
    float g = static_cast<float>(*parseNumber(formatNumber(c->g)));
    EXPECT_EQ(static_cast<int>(r * 255.0f), byte) << hex;
    EXPECT_EQ(static_cast<int>(g * 255.0f), 255 - byte) << hex;
  }
}

// Negative zero loses its sign, and very small values switch to exponent form.
TEST(TextFormat, NumbersAreShortAndExact) {
  const std::pair<double, const char*> cases[] = {
      {0.5, "0.5"}, {1136, "1136"}, {-0.25, "-0.25"}, {-0.0, "0"}, {0.1, "0.1"}, {1e-7, "1e-07"},
  };
  for (auto [v, text] : cases) EXPECT_EQ(formatNumber(v), text);
  EXPECT_EQ(formatRect(0, 0, 1, 1), "{{0,0},{1,1}}");
}

// A list must have exactly the requested count, an empty item is not skipped, and `nan` is refused
// although the C library's number parsing would take it.
TEST(TextFormat, SourceParsersRefuseMalformedText) {
  EXPECT_FALSE(parseNumber("12px"));
  EXPECT_FALSE(parseNumber(""));
  EXPECT_FALSE(parseNumber("nan"));
  EXPECT_FALSE(parseNumberList("1,2,3", 2));
  EXPECT_FALSE(parseNumberList("1,,2", 3));
  EXPECT_FALSE(parseSize("10x"));
  EXPECT_FALSE(parseColor("#GG0000"));
  EXPECT_FALSE(parseColor("FF0000"));
  EXPECT_FALSE(parseNameList("A,,B"));
  EXPECT_EQ(*parseNumberList("{0.5, 0.25}", 2), (std::vector<double>{0.5, 0.25}));
  EXPECT_EQ(*parseRect("{{0,0},{1,1}}"), (std::vector<double>{0, 0, 1, 1}));
  EXPECT_EQ(*parseSize("1136x640"), (std::vector<double>{1136, 640}));
  // Byte 0x80 becomes 0.502, and 0.502 * 255 = 128.01 truncates to 128. A closer-looking 0.50196
  // would give 127.9998 and so 127.
  EXPECT_DOUBLE_EQ(parseColor("#FF000080")->a, 0.502);
}

}  // namespace
}  // namespace cf::content
