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

// The short path must give the very float the general parsers give.
void expectSameAsGeneral(const std::string& text) {
  float fast = 0;
  const char* next = nullptr;
  const char* b = text.data();
  const char* e = b + text.size();
  if (!readShortDecimal(b, e, fast, next)) return;
  float general = std::strtof(text.c_str(), nullptr);
  ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(general)) << text;
  const char* digits = b + (text[0] == '-');
  float viaFromChars = 0;
  auto [ptr, ec] = std::from_chars(digits, e, viaFromChars);
  ASSERT_EQ(ec, std::errc()) << text;
  ASSERT_EQ(ptr, next) << text;
  if (text[0] == '-') viaFromChars = -viaFromChars;
  ASSERT_EQ(std::bit_cast<std::uint32_t>(fast), std::bit_cast<std::uint32_t>(viaFromChars)) << text;
}

TEST(ShortDecimalTest, ShapesItTakesAndLeaves) {
  const struct {
    const char* text;
    bool taken;
    float value;
    std::size_t length;
  } cases[] = {
      {"40", true, 40, 2},          {"-0.529412", true, -0.529412f, 9},
      {"0.5,0.5}", true, 0.5f, 3},  {"1234567", true, 1234567, 7},
      {"12345678", false, 0, 0},  // past 7 digits
      {"1e3", false, 0, 0},         {"0x10", false, 0, 0},
      {"1.", false, 0, 0},          {".5", false, 0, 0},
      {"+1", false, 0, 0},          {" 1", false, 0, 0},
      {"-", false, 0, 0},           {"", false, 0, 0},
      {"0.000001", true, 1e-6f, 8}, {"0.0000001", false, 0, 0},  // 8 digits with the leading zero
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    float v = -1;
    const char* next = nullptr;
    bool taken = readShortDecimal(text.data(), text.data() + text.size(), v, next);
    EXPECT_EQ(taken, c.taken) << c.text;
    if (!taken || !c.taken) continue;
    EXPECT_EQ(v, c.value) << c.text;
    EXPECT_EQ(std::size_t(next - text.data()), c.length) << c.text;
    expectSameAsGeneral(text);
  }
}

TEST(ShortDecimalTest, AgreesBitForBitWithTheGeneralParsers) {
  std::mt19937 rng(12345);
  for (int i = 0; i < 200000; ++i) {
    int digits = 1 + int(rng() % 7);
    std::string mantissa;
    for (int d = 0; d < digits; ++d) mantissa += char('0' + rng() % 10);
    int point = int(rng() % std::uint32_t(digits));  // digits before the point, at least one
    std::string text = mantissa.substr(0, std::size_t(point + 1));
    if (point + 1 < digits) text += "." + mantissa.substr(std::size_t(point + 1));
    if (rng() % 2) text = "-" + text;
    expectSameAsGeneral(text);
    if (HasFatalFailure()) return;
  }
  // The written forms of documents: six decimals, as std::to_string gives.
  for (int i = 0; i <= 100000; ++i) expectSameAsGeneral(std::to_string(i / 100000.0));
}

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
