// Reading document values: the text grammar of each kind and what a missing
// key gives.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "engine/base/Value.h"
#include "engine/data/Plist.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHValue.h"

namespace cf {
namespace {

using namespace testing_support;

// One dictionary holding a single leaf under "v" (the leaf given as XML).
RefPtr<RefDictionary> leaf(const std::string& valueXml) {
  std::string error;
  RefPtr<RefDictionary> d =
      plist::readDictionaryFromString(plistDoc("<key>v</key>" + valueXml), &error);
  // A fatal assertion can't be used in a function that returns a value, so a text that fails to
  // parse is reported here and a null dictionary still goes back to the caller.
  EXPECT_TRUE(d) << error;
  return d;
}

// The result is borrowed, so the dictionary must outlive it. Calls such as
// view(leaf(...))->boolForKey("v") are fine because the temporary lives until the end of the whole
// expression.
LHDictionary* view(const RefPtr<RefDictionary>& d) {
  return LHDictionary::cast(d.get());
}

// The text goes into the XML unescaped, so it must not contain markup characters such as < or &.
std::string s(const std::string& text) {
  return "<string>" + text + "</string>";
}

TEST(LHDictionaryValues, PointTexts) {
  struct Case {
    std::string text;
    Vec2 expected;
  } cases[] = {
      {"{0.5,0.25}", {0.5f, 0.25f}}, {"{0.5, 0.25}", {0.5f, 0.25f}},
      {"{-1e2,3}", {-100, 3}},       {"", {0, 0}},
      {"garbage", {0, 0}},
  };
  // A space after the comma and exponents are accepted, so "{-1e2,3}" reads as (-100, 3). Text
  // without a readable point gives (0, 0) instead of an error.
  for (const Case& c : cases) {
    auto d = leaf(s(c.text));
    EXPECT_EQ(view(d)->pointForKey("v"), c.expected) << c.text;
  }
}

TEST(LHDictionaryValues, SizeAndRectTexts) {
  auto rect = leaf(s("{{0,0},{320,480}}"));
  EXPECT_EQ(view(rect)->rectForKey("v"), Rect(0, 0, 320, 480));
  auto size = leaf(s("{ 64, 32.5}"));
  EXPECT_EQ(view(size)->sizeForKey("v"), Size(64, 32.5f));
  // A missing key reads as the default-constructed value, so readers can't tell it from a stored
  // zero.
  EXPECT_EQ(view(size)->sizeForKey("missing"), Size());
  EXPECT_EQ(view(size)->rectForKey("missing"), Rect());
}

TEST(LHDictionaryValues, ColourTextsTruncateToEightBits) {
  struct Case {
    std::string text;
    Color3B expected;
  } cases[] = {
      {"{{1,0.5},{0,1}}", {255, 127, 0}},
      {"{{0.999,0.001},{0.5,0}}", {254, 0, 127}},
      {"{{2,-0.5},{1.5,0}}", {254, 129, 126}},  // out of range: low 8 bits of 510, -127, 382
      {"", {0, 0, 0}},
  };
  // The text order is {{red,green},{blue,alpha}} and the alpha is left out of the result. Each
  // channel is multiplied by 255 and cut, not rounded: 0.5 gives 127.5 and so 127. Beyond the
  // range the value wraps: 2 gives 510, and 510 - 256 = 254.
  for (const Case& c : cases) {
    auto d = leaf(s(c.text));
    EXPECT_EQ(view(d)->colorForKey("v"), c.expected) << c.text;
  }
  EXPECT_EQ(view(leaf(s("x")))->colorForKey("missing"), Color3B(0, 0, 0));
}

TEST(LHDictionaryValues, BooleanTexts) {
  struct Case {
    std::string xml;
    bool expected;
  } cases[] = {
      {s("0"), false},     {s("false"), false}, {s(""), false},
      {"<false/>", false}, {s("1"), true},      {s("true"), true},
      {s("yes"), true},    {"<true/>", true},   {"<integer>2</integer>", true},
  };
  // Only "0", "false" and the empty text are false among these rows; other words and numbers, such
  // as "yes" and 2, count as true.
  for (const Case& c : cases) EXPECT_EQ(view(leaf(c.xml))->boolForKey("v"), c.expected) << c.xml;
  EXPECT_FALSE(view(leaf(s("1")))->boolForKey("missing"));
}

TEST(LHDictionaryValues, NumberAndIntegerPrefixes) {
  struct Case {
    std::string text;
    float number;
    int integer;
  } cases[] = {
      {"12.5px", 12.5f, 12},
      {"px", 0, 0},
      {"-3e1", -30, -3},
      {"7.9", 7.9f, 7},
      {"", 0, 0},
      // Only a decimal prefix counts: hexadecimal, infinities and NaN read 0.
      {"0x80", 0, 0},
      {"0x1A", 0, 0},
      {"inf", 0, 0},
      {"-infinity", 0, 0},
      {"nan", 0, 0},
      {"NAN(1)", 0, 0},
      {"+.5", 0.5f, 0},
      {"5.", 5, 5},
      {"2e", 2, 2},
      {"1e-2x", 0.01f, 1},
      {" 7", 7, 7},
      {"-.", 0, 0},
  };
  // Both readers take the longest prefix that fits their own grammar. The integer reader knows no
  // exponent, so "-3e1" is -30 as a float but -3 as an integer, and "1e-2x" is 0.01 and 1. An
  // exponent without digits is left out, so "2e" is 2.
  for (const Case& c : cases) {
    auto d = leaf(s(c.text));
    EXPECT_FLOAT_EQ(view(d)->floatForKey("v"), c.number) << c.text;
    EXPECT_EQ(view(d)->intForKey("v"), c.integer) << c.text;
    // Physics descriptions read the same texts through the typed value map.
    EXPECT_FLOAT_EQ(Value(c.text).asFloat(), c.number) << c.text;
  }
  auto real = leaf("<real>0.25</real>");
  EXPECT_FLOAT_EQ(view(real)->floatForKey("v"), 0.25f);
  EXPECT_FLOAT_EQ(view(real)->floatForKey("missing"), 0.0f);
  EXPECT_EQ(view(real)->intForKey("missing"), 0);
}

TEST(LHDictionaryValues, StringsAndContainers) {
  RefPtr<RefDictionary> d = plist::readDictionaryFromString(
      plistDoc(str("name", "hero") + dict("inner", str("k", "v")) +
               arr("list", "<string>a</string><dict></dict><array></array>")));
  ASSERT_TRUE(d);
  LHDictionary* root = view(d);
  EXPECT_EQ(root->stringForKey("name"), "hero");
  EXPECT_EQ(root->stringForKey("missing"), "");
  // A container is not a string, and a string is not a container.
  EXPECT_EQ(root->stringForKey("inner"), "");
  // Asking for the wrong kind gives null, the same answer as for a missing key, so callers need
  // one null check for both.
  EXPECT_EQ(root->dictForKey("name"), nullptr);
  EXPECT_EQ(root->arrayForKey("inner"), nullptr);
  EXPECT_EQ(root->dictForKey("missing"), nullptr);
  ASSERT_NE(root->dictForKey("inner"), nullptr);
  EXPECT_EQ(root->dictForKey("inner")->stringForKey("k"), "v");

  LHArray* list = root->arrayForKey("list");
  ASSERT_NE(list, nullptr);
  // The count must be right before the indexed reads below mean anything, so a mismatch ends the
  // test here.
  ASSERT_EQ(list->count(), 3u);
  EXPECT_EQ(list->stringAtIndex(0), "a");
  EXPECT_EQ(list->dictAtIndex(0), nullptr);
  // An empty dictionary or array is still an object; only a wrong kind or a bad index gives null.
  EXPECT_NE(list->dictAtIndex(1), nullptr);
  EXPECT_NE(list->arrayAtIndex(2), nullptr);
  // Index 3 equals the count, the first one past the end, and gives null rather than reading
  // beyond the array.
  EXPECT_EQ(list->objectAtIndex(3), nullptr);
  // The view is the engine object itself.
  EXPECT_EQ(root->ref(), d.get());
}

// The box remembers one kind, and the getter of the other kind returns zeros, alpha included. A
// reader that asks for the wrong kind gets a plausible value and no error.
TEST(LHValueBox, HoldsEitherPointOrColour) {
  RefPtr<LHValue> point = LHValue::create(Vec2(3, -4));
  EXPECT_EQ(point->getPoint(), Vec2(3, -4));
  EXPECT_EQ(point->getColor(), Color4F(0, 0, 0, 0));
  RefPtr<LHValue> colour = LHValue::create(Color4F(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(colour->getColor(), Color4F(1, 0.5f, 0.25f, 1));
  EXPECT_EQ(colour->getPoint(), Vec2(0, 0));
}

}  // namespace
}  // namespace cf
