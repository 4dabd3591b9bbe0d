/*
 * Pins down how Value converts between numbers, booleans, text and containers, and how it copies,
 * compares and hands out its containers. Conversions never fail: what cannot be read becomes 0,
 * false or "". Copies share nothing, and equality looks at the stored type before the content.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Value.h"

namespace cf {
namespace {

TEST(ValueTest, Conversions) {
  struct Case {
    const char* label;
    Value v;
    int i;
    float f;
    bool b;
    std::string s;
  };
  const Case cases[] = {
      {"none", Value(), 0, 0, false, ""},
      {"int", Value(7), 7, 7, true, "7"},
      {"zero int", Value(0), 0, 0, false, "0"},
      {"float", Value(2.75f), 2, 2.75f, true, "2.75"},
      {"negative double", Value(-1.5), -1, -1.5f, true, "-1.5"},
      {"true", Value(true), 1, 1, true, "true"},
      {"false", Value(false), 0, 0, false, "false"},
      {"text true", Value("true"), 0, 0, true, "true"},
      {"text yes", Value("yes"), 0, 0, true, "yes"},
      {"text false", Value("false"), 0, 0, false, "false"},
      {"text 0", Value("0"), 0, 0, false, "0"},
      {"text empty", Value(""), 0, 0, false, ""},
      {"text 1", Value("1"), 1, 1, true, "1"},
      {"prefix", Value("12.5px"), 12, 12.5f, true, "12.5px"},
      {"no prefix", Value("px12"), 0, 0, false, "px12"},
      {"signed", Value(" -3e1"), -3, -30, true, " -3e1"},
      {"huge int text", Value("99999999999"), INT_MAX, 99999999999.f, true, "99999999999"},
      {"vector", Value(ValueVector{Value(1)}), 0, 0, false, ""},
      {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, false, ""},
  };
  // Text converts by its numeric prefix, so "12.5px" is 12 and 12.5. Its truth follows other
  // rules: "yes" is true though its number is 0, while "px12" is false though it is not empty.
  for (const auto& c : cases) {
    EXPECT_EQ(c.v.asInt(), c.i) << c.label;
    EXPECT_FLOAT_EQ(c.v.asFloat(), c.f) << c.label;
    EXPECT_EQ(c.v.asBool(), c.b) << c.label;
    EXPECT_EQ(c.v.asString(), c.s) << c.label;
  }
  // A double beyond int is clamped; a plain cast of such a value would be undefined.
  EXPECT_EQ(Value(1e300).asInt(), INT_MAX);
  EXPECT_EQ(Value(0.1f).asDouble(), double(0.1f));
}

TEST(ValueTest, CopiesAreDeep) {
  Value a(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
  Value b = a;
  // Both changes go through b, one to the nested list and one to the map itself, so a shared level
  // at either depth would show up in a.
  b.asValueMap()["list"].asValueVector().push_back(Value(3));
  b.asValueMap()["extra"] = Value(true);
  EXPECT_EQ(a.asValueMap().size(), 1u);
  EXPECT_EQ(a.asValueMap().at("list").asValueVector().size(), 2u);
  EXPECT_EQ(b.asValueMap().at("list").asValueVector().size(), 3u);

  Value c;
  c = a;
  EXPECT_EQ(c, a);
  // Assignment must copy as deeply as construction does: emptying c may not empty a.
  c.asValueMap().clear();
  EXPECT_NE(c, a);
  EXPECT_EQ(a.asValueMap().size(), 1u);
}

TEST(ValueTest, EqualityComparesTypeAndContent) {
  EXPECT_EQ(Value(1), Value(1));
  EXPECT_NE(Value(1), Value(1.0));  // same number, different plist type
  EXPECT_NE(Value(1.0f), Value(1.0));
  EXPECT_NE(Value("1"), Value(1));
  EXPECT_EQ(Value(ValueVector{Value("a")}), Value(ValueVector{Value("a")}));
  EXPECT_NE(Value(ValueVector{Value("a")}), Value(ValueVector{Value("b")}));
  EXPECT_EQ(Value(ValueMap{{"k", Value(ValueMap{})}}), Value(ValueMap{{"k", Value(ValueMap{})}}));
  EXPECT_EQ(Value(), Value::Null);
}

TEST(ValueTest, ContainerAccessOnOtherTypes) {
  const Value s("text");
  EXPECT_TRUE(s.asValueVector().empty());
  EXPECT_TRUE(s.asValueMap().empty());
  Value fresh;
  // Asking a mutable empty Value for a vector turns it into one. The const accessors above instead
  // give an empty container and leave the text as it is.
  fresh.asValueVector().push_back(Value(1));
  EXPECT_EQ(fresh.getType(), Value::Type::VECTOR);
  EXPECT_EQ(fresh.asValueVector().size(), 1u);
}

}  // namespace
}  // namespace cf
