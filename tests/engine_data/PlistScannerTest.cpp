/*
 * Compares two readers of property lists: scanDictionary, a single pass that may return null, and
 * parseDictionaryFully, the XML reader. expectAgrees runs both over the same text and sameTree
 * walks the two results side by side. An accepted scan must match the full read, while a null scan
 * ends the comparison early. The tests on built-in input therefore also check whether the scan was
 * taken; the sweep over shipped files checks agreement alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Collections.h"
#include "engine/data/Plist.h"
#include "engine/data/PlistScanner.h"

namespace cf {
namespace {

// Containers compared by kind, keys, order and leaf text.
bool sameTree(const Ref* a, const Ref* b, std::string& where) {
  // The kind of a picks the branch, and a failed cast of b then counts as a difference. Steps are
  // appended to where and not removed on the way back, so it lists what was visited: two arrays of
  // strings that differ at index 1 report "[0][1] leaf" and the text from a.
  if (auto* s = refCast<RefString>(a)) {
    auto* t = refCast<RefString>(b);
    if (t && s->getString() == t->getString()) return true;
    where += " leaf \"" + s->getString() + "\"";
    return false;
  }
  if (auto* x = refCast<RefArray>(a)) {
    auto* y = refCast<RefArray>(b);
    // The comma operator appends the note first and then returns false.
    if (!y || x->count() != y->count()) return where += " array size", false;
    for (std::size_t i = 0; i < x->count(); ++i) {
      where += "[" + std::to_string(i) + "]";
      if (!sameTree(x->getObjectAtIndex(i), y->getObjectAtIndex(i), where)) return false;
    }
    return true;
  }
  auto* x = refCast<RefDictionary>(a);
  auto* y = refCast<RefDictionary>(b);
  if (!x || !y || x->count() != y->count()) return where += " dictionary size", false;
  // Both iterators move in step, and the equal counts checked above keep j from running past its
  // end. Keys are compared by position, so the same entries in another order are a difference.
  for (auto i = x->begin(), j = y->begin(); i != x->end(); ++i, ++j) {
    where += "." + i->first;
    if (i->first != j->first || !sameTree(i->second.get(), j->second.get(), where)) return false;
  }
  return true;
}

// The single pass either builds exactly what the XML reader builds or steps
// aside; it never accepts what the XML reader refuses.
void expectAgrees(const std::string& xml, const std::string& label) {
  RefPtr<RefDictionary> scanned =
      RefPtr<RefDictionary>::adopt(plist::detail::scanDictionary(xml.data(), xml.size()));
  std::string error;
  RefPtr<RefDictionary> full = plist::detail::parseDictionaryFully(xml, &error);
  // Stepping aside passes whatever the XML reader says, so a caller that needs the single pass to
  // succeed has to assert that itself.
  if (!scanned) return;
  ASSERT_TRUE(full) << label << ": the scanner accepted what the XML reader refuses: " << error;
  std::string where;
  EXPECT_TRUE(sameTree(scanned.get(), full.get(), where)) << label << " differs at" << where;
}

std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n" +
         body + "\n</plist>\n";
}

// The zero byte is added as a char because a C string literal would end at it. The result must
// stay a std::string, whose size counts that byte.
std::string withNul(const std::string& before, const std::string& after) {
  return before + '\0' + after;
}

class PlistScannerTest : public ::testing::Test {
 protected:
  // Clears the pool after each test so that autoreleased objects do not pile up from one test to
  // the next.
  void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(PlistScannerTest, WrittenDocumentsTakeTheSinglePassAndReadTheSame) {
  // The values cover markup characters, both quotes, carriage returns, blank and empty text, and
  // empty containers, all of which the writer must put in a form the single pass accepts.
  ValueMap m;
  m["b"] = Value("x < y & \"z\" 'w' >");
  m["a"] = Value(ValueVector{Value(1), Value(2.5), Value(true), Value(false), Value(ValueMap{})});
  m["lines"] = Value(std::string("one\r\ntwo\rthree\n"));
  m["spaces"] = Value(std::string("  "));
  m["empty"] = Value(std::string());
  ValueMap inner;
  inner["deep"] = Value(ValueVector{Value(ValueVector{}), Value("{1, 2}")});
  m["nested"] = Value(std::move(inner));
  std::string xml = plist::writeValueMapToString(m);
  ASSERT_FALSE(xml.empty());
  RefPtr<RefDictionary> scanned =
      RefPtr<RefDictionary>::adopt(plist::detail::scanDictionary(xml.data(), xml.size()));
  // Without this assertion the test could pass with the scanner refusing everything, since
  // expectAgrees accepts a null scan.
  ASSERT_TRUE(scanned) << xml;
  expectAgrees(xml, "written");
  EXPECT_EQ(scanned->valueForKey("b"), "x < y & \"z\" 'w' >");
}

TEST_F(PlistScannerTest, AgreesWithTheXmlReaderOrStepsAside) {
  struct Case {
    const char* label;
    std::string xml;
    bool scanned;  // the single pass is expected to take it
  };
  // A false row need not be a bad document: CDATA is legal XML that the single pass leaves to the
  // other reader. The "truncated" row cuts at 60 bytes; the XML declaration line takes 39, so the
  // text stops inside the DOCTYPE, before any dictionary.
  const Case cases[] = {
      {"plain", wrap("<dict><key>k</key><string>v</string></dict>"), true},
      {"no prolog", "<plist><dict><key>k</key><integer>1</integer></dict></plist>", true},
      {"self-closed leaves",
       wrap("<dict><key/><string/><key>t</key><true/><key>f</key><false/><key>d</key><dict/>"
            "<key>a</key><array/></dict>"),
       true},
      {"spaces in tags", wrap("<dict ><key >k</key ><true ></true ><key>a</key><array\n/></dict >"),
       true},
      {"blank leaves", wrap("<dict><key> </key><string>\n\t</string></dict>"), true},
      {"entities and line ends",
       wrap("<dict><key>&lt;k&gt;</key><string>a&amp;b&quot;&apos;\r\nc\rd</string></dict>"), true},
      {"duplicate and unsorted keys",
       wrap("<dict><key>z</key><string>1</string><key>a</key><string>2</string>"
            "<key>z</key><string>3</string></dict>"),
       true},
      {"single-quoted attribute", "<plist version='1.0'><dict/></plist>", true},
      {"character references",
       wrap("<dict><key>k</key><string>&#65;&#x42;&#xe9;&#8364;&#x1F600;&#13;</string></dict>"),
       true},
      {"bad character reference", wrap("<dict><key>k</key><string>&#x;&#12</string></dict>"),
       false},
      {"surrogate reference", wrap("<dict><key>k</key><string>&#xD800;</string></dict>"), false},
      {"unknown entity", wrap("<dict><key>k</key><string>&nbsp;</string></dict>"), false},
      {"cdata", wrap("<dict><key>k</key><string><![CDATA[x<y]]></string></dict>"), false},
      {"comment", wrap("<dict><!-- c --><key>k</key><string>v</string></dict>"), false},
      {"comment in a leaf", wrap("<dict><key>k</key><string>a<!-- c -->b</string></dict>"), false},
      {"mismatched close", wrap("<dict><key>k</key><string>v</strin></dict>"), false},
      {"unclosed", "<plist><dict><key>k</key><string>v</string>", false},
      {"text in a dict", wrap("<dict>x<key>k</key><string>v</string></dict>"), false},
      {"key without value", wrap("<dict><key>k</key></dict>"), false},
      {"value without key", wrap("<dict><string>v</string></dict>"), false},
      {"key in an array", wrap("<dict><key>k</key><array><key>x</key></array></dict>"), false},
      {"unknown element", wrap("<dict><key>k</key><number>1</number></dict>"), false},
      {"element in a leaf", wrap("<dict><key>k</key><string><b/></string></dict>"), false},
      {"markup in true", wrap("<dict><key>k</key><true>x</true></dict>"), false},
      {"root is an array", wrap("<array/>"), false},
      {"two values", wrap("<dict/><dict/>"), false},
      {"trailing text", wrap("<dict/>") + "x", false},
      {"doctype subset", "<!DOCTYPE plist [<!ENTITY e \"x\">]><plist><dict/></plist>", false},
      {"other doctype", "<!DOCTYPE html><plist><dict/></plist>", false},
      {"attribute without value", "<plist version><dict/></plist>", false},
      {"attributes run together", "<plist a=\"1\"b=\"2\"><dict/></plist>", false},
      {"name with digits", wrap("<dict><key>k</key><string2>v</string2></dict>"), false},
      {"nul in text", wrap(withNul("<dict><key>k</key><string>a", "b</string></dict>")), false},
      {"truncated", wrap("<dict><key>k</key><string>v</string></dict>").substr(0, 60), false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    RefPtr<RefDictionary> scanned =
        RefPtr<RefDictionary>::adopt(plist::detail::scanDictionary(c.xml.data(), c.xml.size()));
    // Checked in both directions: refusing a row marked true fails just like accepting one marked
    // false. The agreement check then scans the text again and compares contents.
    EXPECT_EQ(bool(scanned), c.scanned) << c.label;
    expectAgrees(c.xml, c.label);
  }
}

TEST_F(PlistScannerTest, NestingLimitMatchesTheXmlReader) {
  for (int depth : {plist::kMaxDepth, plist::kMaxDepth + 1}) {
    for (const char* innermost : {"<array/>", "<dict/>"}) {
      std::string body = "<dict><key>k</key>";
      // Counting starts at 2 because the outer dictionary and the innermost container are two
      // levels already. For a depth of 3 one array is added, giving dict, array, innermost. The
      // innermost element is self-closed, so the limit must apply to that form too.
      for (int i = 2; i < depth; ++i) body += "<array>";
      body += innermost;
      for (int i = 2; i < depth; ++i) body += "</array>";
      body += "</dict>";
      std::string xml = wrap(body);
      RefPtr<RefDictionary> scanned =
          RefPtr<RefDictionary>::adopt(plist::detail::scanDictionary(xml.data(), xml.size()));
      EXPECT_EQ(bool(scanned), depth <= plist::kMaxDepth) << depth << " " << innermost;
      expectAgrees(xml, "depth " + std::to_string(depth));
    }
  }
}

// Every property list the tests and the game ship, whichever reader takes it.
TEST_F(PlistScannerTest, ShippedDocumentsReadTheSame) {
  namespace fs = std::filesystem;
  int documents = 0;
  for (const fs::path& root : {fs::path(CF_TEST_FIXTURES), fs::path(CF_TEST_RESOURCES)}) {
    // With an error code the query returns false for a missing folder instead of throwing, and
    // that root is skipped.
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".plist" && ext != ".lhplist")) continue;
      // Binary mode hands both readers the bytes as stored, line ends included.
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      expectAgrees(text.str(), entry.path().string());
      ++documents;
    }
  }
  // Keeps the test from passing with nothing compared, for instance when both folders are missing.
  EXPECT_GT(documents, 0);
}

}  // namespace
}  // namespace cf
