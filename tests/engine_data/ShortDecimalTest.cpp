/*
 * Checks the reader of unsigned decimal numbers against strtof and from_chars, by a table of
 * shapes and by bulk comparison. The table fixes which texts readDecimal takes, their value and
 * where reading stops; the bulk test feeds random and six-decimal numbers through
 * expectSameAsGeneral, which compares bits. The last test covers RefString::floatValue, whose
 * rules for signs, spaces and unreadable text are looser.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "engine/base/Collections.h"
#include "engine/base/ShortDecimal.h"

namespace cf {
namespace {

// Whatever path a number takes, it must be the very float the general
// parsers give for the same digits, and end where they end.
void expectSameAsGeneral(const std::string& text) {
  float read = 0;
  const char* next = nullptr;
  const char* b = text.data();
  const char* e = b + text.size();
  ASSERT_TRUE(readDecimal(b, e, read, next)) << text;
  float general = std::strtof(text.c_str(), nullptr);
  ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(general)) << text;
  float viaFromChars = 0;
  auto [ptr, ec] = std::from_chars(b, e, viaFromChars);
  // from_chars reports an error for a number outside the range of float, so callers must pass text
  // within it. The random texts stay between about 1e-21 and 1e22, or are zero.
  ASSERT_EQ(ec, std::errc()) << text;
  ASSERT_EQ(ptr, next) << text;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(read), std::bit_cast<std::uint32_t>(viaFromChars)) << text;
}

TEST(ShortDecimalTest, ShapesItTakesAndWhereItStops) {
  const struct {
    const char* text;
    bool taken;
    float value;
    std::size_t length;
  } cases[] = {
      {"40", true, 40, 2},
      {"0.529412", true, 0.529412f, 8},
      {"0.5,0.5}", true, 0.5f, 3},
      {"16777216", true, 16777216.0f, 8},  // 2^24, the last exact mantissa
      {"16777217", true, 16777216.0f, 8},  // rounded by the general parser
      {"0.0000000001", true, 1e-10f, 12},
      {"0.00000000001", true, 1e-11f, 13},
      {"1234567890123456789012", true, 1234567890123456789012.0f, 22},
      {"1e3", true, 1000, 3},
      {"1.5e-2x", true, 0.015f, 6},
      {"2e", true, 2, 1},  // an exponent needs digits
      {"2e+", true, 2, 1},
      {"0x10", true, 0, 1},
      {"1.", true, 1, 2},
      {".5", true, 0.5f, 2},
      {"1e39", true, HUGE_VALF, 4},
      {"1e-50", true, 0, 5},
      {"-1", false, 0, 0},
      {"+1", false, 0, 0},
      {" 1", false, 0, 0},
      {".", false, 0, 0},
      {".e5", false, 0, 0},
      {"inf", false, 0, 0},
      {"", false, 0, 0},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    float v = -1;
    const char* next = nullptr;
    bool taken = readDecimal(text.data(), text.data() + text.size(), v, next);
    EXPECT_EQ(taken, c.taken) << c.text;
    // After a refusal next may still be null, so value and length are compared just where the text
    // was taken as expected.
    if (!taken || !c.taken) continue;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(std::size_t(next - text.data()), c.length) << c.text;
  }
}

TEST(ShortDecimalTest, AgreesBitForBitWithTheGeneralParsers) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 200000; ++i) {
    int digits = 1 + int(rng() % 12);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += char('0' + rng() % 10);
    int point = int(rng() % std::uint32_t(digits));  // digits before the point, at least one
    // With mantissa "1234" and point 1, this keeps "12" and the next line adds ".34". When point
    // is the last index, the text stays a whole number without a point.
    std::string text = mantissa.substr(0, std::size_t(point + 1));
    if (point + 1 < digits) text += "." + mantissa.substr(std::size_t(point + 1));
    if (rng() % 8 == 0) text += "e" + std::to_string(int(rng() % 21) - 10);
    expectSameAsGeneral(text);
    // An ASSERT inside the helper leaves just the helper, so the loop has to ask for itself
    // whether to stop at the first mismatch.
    if (HasFatalFailure()) return;
  }
  // The written forms of documents: six decimals, as std::to_string gives.
  for (int i = 0; i <= 100000; ++i) expectSameAsGeneral(std::to_string(i / 100000.0));
}

// Unlike readDecimal, floatValue takes leading spaces and a sign, and gives 0 where no number
// starts. "inf" and "nan" count as no number, while "1e39" overflows to infinity.
TEST(ShortDecimalTest, LeafNumbersKeepTheirPrefixRules) {
  const std::pair<const char*, float> cases[] = {
      {"90", 90},   {"-12.5", -12.5f}, {"  7", 7},          {"+3", 3}, {"0x10", 0},
      {"1e2", 100}, {"2.5abc", 2.5f},  {"abc", 0},          {"", 0},   {"123456789", 123456789.0f},
      {"inf", 0},   {"nan", 0},        {"1e39", HUGE_VALF},
  };
  for (const auto& [text, value] : cases) {
    RefString s(text);
    EXPECT_EQ(s.floatValue(), value) << text;
  }
}

}  // namespace
}  // namespace cf
