/*
 * Pins how inputExcerpt turns raw bytes into text fit for one line of a message. Valid UTF-8
 * passes through, while control characters, backslashes and bytes that form no valid character
 * come out as escapes. A table compares exact outputs, then a second test covers the length limit
 * and the ellipsis that marks a cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/InputExcerpt.h"

namespace cf {
namespace {

TEST(InputExcerpt, KeepsPrintableTextAndEscapesTheRest) {
  struct Case {
    const char* what;
    std::string in;
    std::string out;
  };
  // A bad sequence is escaped byte by byte, so the overlong slash gives two escapes. The C1
  // control is well-formed UTF-8 and is escaped all the same. The NUL case passes its length
  // because a plain literal would end at the zero byte.
  const Case cases[] = {
      {"plain", "hello world", "hello world"},
      {"line breaks and tabs", "a\nb\tc\rd", "a\\nb\\tc\\rd"},
      {"backslash itself", "c:\\x", "c:\\\\x"},
      {"escape sequence", "\x1b[2J", "\\x1b[2J"},
      {"nul byte", std::string("a\0b", 3), "a\\x00b"},
      {"delete", "\x7f", "\\x7f"},
      {"valid two and three byte UTF-8", "caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
      {"four byte UTF-8", "\xf0\x9f\x8e\xb2", "\xf0\x9f\x8e\xb2"},
      {"stray continuation byte", "a\x80z", "a\\x80z"},
      {"truncated sequence", "a\xe2\x82", "a\\xe2\\x82"},
      {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
      {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
      {"C1 control", "\xc2\x9b", "\\xc2\\x9b"},
  };
  for (const Case& c : cases) EXPECT_EQ(inputExcerpt(c.in), c.out) << c.what;
}

TEST(InputExcerpt, CutsLongInputByCharacters) {
  // The default limit is 80 characters: exactly 80 come back whole, and only longer input gains
  // the ellipsis.
  EXPECT_EQ(inputExcerpt(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(inputExcerpt(std::string(10 * 1024 * 1024, 'a')),
            std::string(80, 'a') + "\xe2\x80\xa6");
  // A cut never splits a character, and an escape counts as one.
  std::string euros;
  for (int i = 0; i < 5; ++i) euros += "\xe2\x82\xac";
  // Three euro signs take nine bytes, so a limit counted in bytes would return just one of them.
  EXPECT_EQ(inputExcerpt(euros, 3), "\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac\xe2\x80\xa6");
  EXPECT_EQ(inputExcerpt("\n\n\n\n", 2), "\\n\\n\xe2\x80\xa6");
}

}  // namespace
}  // namespace cf
