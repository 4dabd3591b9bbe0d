/*
 * Exercises the property-list reader and writer in both result forms: a reference-counted
 * dictionary whose leaves are text, and a typed value map. Input comes from fixture files, from
 * short bodies placed inside a plist element, or from loops that build very deep or very long
 * documents. Good input is compared leaf by leaf or by writing it out again; bad input must give a
 * null or false result and an error line holding an expected phrase. The tests share the
 * autorelease pool, which the fixture empties after each of them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/data/Plist.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

const std::string kFixtures = std::string(CF_TEST_FIXTURES) + "/engine_data/";

// The newlines around the body put whitespace between the plist tags and the value, so documents
// built here also check that such whitespace is not taken for stray text. An empty body leaves a
// plist element holding whitespace alone, which the reader must report as empty.
std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

// A missing key and an empty string both give "" here, so a test that must tell them apart asks
// objectForKey as well.
std::string_view text(RefDictionary* d, const std::string& key) {
  return d->valueForKey(key);
}

class PlistTest : public ::testing::Test {
 protected:
  // Objects made by create() and still waiting in the shared pool are let go here, so that none
  // lives on into the next test.
  void TearDown() override { AutoreleasePool::getInstance()->clear(); }
};

TEST_F(PlistTest, DictionaryLeavesKeepTheirTextAsWritten) {
  std::string error;
  RefPtr<RefDictionary> d = plist::readDictionaryFromFile(kFixtures + "leaves.plist", &error);
  ASSERT_TRUE(d) << error;
  EXPECT_EQ(text(d.get(), "real"), "1.50");
  EXPECT_EQ(text(d.get(), "integer"), "-42");
  EXPECT_EQ(text(d.get(), "yes"), "true");
  EXPECT_EQ(text(d.get(), "no"), "false");
  EXPECT_EQ(text(d.get(), "date"), "2014-03-01T10:00:00Z");
  EXPECT_EQ(text(d.get(), "data"), "AAEC");
  EXPECT_EQ(text(d.get(), "empty"), "");
  // The text "" alone would also fit a key that is missing; the object proves that the empty leaf
  // was stored.
  EXPECT_TRUE(d->objectForKey("empty"));
  EXPECT_EQ(text(d.get(), "spaces"), "  ");
  EXPECT_EQ(text(d.get(), "escaped"), "a <b> & \"c\"");
  EXPECT_EQ(text(d.get(), "cdata"), "x<y>z");
  EXPECT_EQ(text(d.get(), "point"), "{0.5, 0.25}");

  auto* nested = dynamic_cast<RefDictionary*>(d->objectForKey("nested"));
  ASSERT_TRUE(nested);
  // The checked cast gives null both for a missing entry and for one of another type, so the
  // assertion after it covers both before the pointer is used.
  auto* list = dynamic_cast<RefArray*>(nested->objectForKey("list"));
  ASSERT_TRUE(list);
  ASSERT_EQ(list->count(), 4u);
  EXPECT_EQ(static_cast<RefString*>(list->getObjectAtIndex(0))->getString(), "one");
  // The typed test reads this same element as the number 2. In a dictionary it stays text, because
  // leaves of this form carry no number type.
  EXPECT_EQ(static_cast<RefString*>(list->getObjectAtIndex(1))->getString(), "2");
  auto* inner = dynamic_cast<RefArray*>(list->getObjectAtIndex(2));
  ASSERT_TRUE(inner);
  EXPECT_EQ(static_cast<RefString*>(inner->getObjectAtIndex(0))->getString(), "3.25");
  auto* emptyDict = dynamic_cast<RefDictionary*>(list->getObjectAtIndex(3));
  ASSERT_TRUE(emptyDict);
  // An empty dict element is an object with no entries, not a null or a skipped member, so the
  // list still counts four.
  EXPECT_EQ(emptyDict->count(), 0u);
}

// The keys of a <dict> in the order they are written, with the text of each
// value; keys named joined... are written in two pieces.
std::string dictBody(const std::vector<std::pair<std::string, std::string>>& written) {
  std::string body = "<dict>";
  for (const auto& [key, value] : written) {
    // rfind from position 0 is a prefix test. "joined_key" becomes the text "joined" followed by a
    // CDATA piece "_key", which the reader must put together as one key. Keys and values go in
    // unescaped, so they must hold no markup characters.
    body += key.rfind("joined", 0) == 0 ? "<key>joined<![CDATA[" + key.substr(6) + "]]></key>"
                                        : "<key>" + key + "</key>";
    body += "<string>" + value + "</string>";
  }
  return body + "</dict>";
}

// Finds keys by plain text search, in the order they stand. The 5 is the length of the opening
// tag: for "<key>ab</key>" at 0 the closing tag is at 7, and 7 - 0 - 5 leaves the two letters. An
// empty key gives an empty entry, and escaped characters would stay escaped.
std::vector<std::string> writtenKeys(const std::string& text) {
  std::vector<std::string> keys;
  for (std::size_t at = text.find("<key>"); at != std::string::npos;
       at = text.find("<key>", at + 1))
    keys.push_back(text.substr(at + 5, text.find("</key>", at) - at - 5));
  return keys;
}

// Keys arrive in any order and the last of equal keys wins. A small
// dictionary iterates its keys in the order they first came, a big one in
// unsigned byte order; both are found by every key and written back in byte
// order. The keys share long prefixes, differ in case and beyond their eighth
// byte, carry bytes above 0x7f, and some are joined from pieces while later
// keys are read.
TEST_F(PlistTest, KeysKeepTheirOrderWithTheLastDuplicateWinning) {
  using Pairs = std::vector<std::pair<std::string, std::string>>;
  // Thirteen pairs with eleven different keys: "zeta" and "alpha" come twice. A repeated key keeps
  // its first place but takes its last value, so "zeta" stays in front with "12".
  const Pairs written = {
      {"zeta", "1"},
      {"alpha", "2"},
      {"alphabetical_b", "3"},
      {"alphabetical_a", "4"},
      {"alphabet", "5"},
      {"\xc3\xa9t\xc3\xa9", "6"},
      {"Zed", "7"},
      {"alpha", "8"},
      {"joined_key", "9"},
      {"", "10"},
      {"alphabetical_", "11"},
      {"zeta", "12"},
      {"joined_more", "13"},
  };
  const Pairs firstComeOrder = {
      {"zeta", "12"},
      {"alpha", "8"},
      {"alphabetical_b", "3"},
      {"alphabetical_a", "4"},
      {"alphabet", "5"},
      {"\xc3\xa9t\xc3\xa9", "6"},
      {"Zed", "7"},
      {"joined_key", "9"},
      {"", "10"},
      {"alphabetical_", "11"},
      {"joined_more", "13"},
  };
  Pairs bigger = written;
  // Puts k9, k8 and so on down to k2 at positions 0, 2, 4 up to 14, between the original keys and
  // in falling order, so the bigger input is far from sorted and its order must come from the
  // dictionary.
  for (int i = 0; i < 8; ++i)
    bigger.insert(bigger.begin() + 2 * i, {"k" + std::to_string(9 - i), "x"});
  // These two checks keep the inputs on either side of the limit: 19 different keys must be past
  // it and 11 must not. A limit outside 11 to 18 stops the test here instead of letting both
  // inputs take the same path.
  ASSERT_GT(firstComeOrder.size() + 8, RefDictionary::kScanLimit);
  ASSERT_LE(firstComeOrder.size(), RefDictionary::kScanLimit);
  const Pairs* inputs[] = {&written, &bigger};
  for (const Pairs* input : inputs) {
    const Pairs& keys = *input;
    // The model for both rules: assignment lets the last duplicate win, and std::string compares
    // bytes as unsigned, so the empty key comes first, "Zed" before "alpha", and the keys starting
    // with 0xc3 last.
    std::map<std::string, std::string> last;
    for (const auto& [key, value] : keys) last[key] = value;
    std::string error;
    RefPtr<RefDictionary> d = plist::readDictionaryFromString(wrap(dictBody(keys)), &error);
    ASSERT_TRUE(d) << error;
    Pairs read;
    for (const auto& [key, value] : *d)
      read.emplace_back(key, refCast<RefString>(value.get())->getString());
    Pairs byteOrder(last.begin(), last.end());
    EXPECT_EQ(read, input == &written ? firstComeOrder : byteOrder);
    for (const auto& [key, value] : last) EXPECT_EQ(text(d.get(), key), value) << key;
    // A text that extends "alphabet" and is cut short of "alphabetical_" must match neither; a
    // lookup that compared only a shared prefix would find one of them.
    EXPECT_EQ(d->valueForKey("alphabetica"), "");
    std::vector<std::string> inByteOrder;
    for (const auto& [key, value] : last) inByteOrder.push_back(key);
    // allKeys and the writer use byte order for the small dictionary too, although iterating it
    // gives the order of arrival.
    EXPECT_EQ(d->allKeys(), inByteOrder);
    EXPECT_EQ(writtenKeys(plist::writeDictionaryToString(d.get())), inByteOrder);
  }
}

TEST_F(PlistTest, TypedMapKeepsPropertyListTypes) {
  ValueMap m;
  std::string error;
  ASSERT_TRUE(plist::readValueMapFromFile(kFixtures + "leaves.plist", m, &error)) << error;
  // The type is checked apart from the number, so that a 1.5 held as text or as a float does not
  // pass.
  EXPECT_EQ(m["real"].getType(), Value::Type::DOUBLE);
  EXPECT_DOUBLE_EQ(m["real"].asDouble(), 1.5);
  EXPECT_EQ(m["integer"], Value(-42));
  EXPECT_EQ(m["yes"], Value(true));
  EXPECT_EQ(m["no"], Value(false));
  EXPECT_EQ(m["date"], Value("2014-03-01T10:00:00Z"));
  EXPECT_EQ(m["empty"], Value(""));
  // at() throws on a missing key, where the brackets used on the outer map would insert an empty
  // value.
  const ValueVector& list = m["nested"].asValueMap().at("list").asValueVector();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0], Value("one"));
  EXPECT_EQ(list[1], Value(2));
  EXPECT_EQ(list[2].asValueVector().at(0), Value(3.25));
  EXPECT_EQ(list[3].getType(), Value::Type::MAP);
}

TEST_F(PlistTest, TypedRoundTripIsExactAndStable) {
  ValueMap inner{
      {"f", Value(0.1f)}, {"d", Value(0.1)}, {"i", Value(-7)}, {"big", Value(2147483647)}};
  ValueVector arr{Value(true),       Value(false),
                  Value("x"),        Value(ValueVector{Value(1.0e-30f)}),
                  Value(ValueMap{}), Value(ValueVector{})};
  // The "esc" text holds a carriage return and line feed, which an XML reader turns into a single
  // line feed when they stand raw. It can only come back equal if the writer gives the carriage
  // return another form.
  ValueMap m{{"inner", Value(inner)},
             {"arr", Value(arr)},
             {"esc", Value("<a&b>\t\"q\" 'r'\r\nline")},
             {"k<&>", Value("key escaped")},
             {"", Value("empty key")},
             // A control character neither dropped (the key would become
             // "Level1" and replace that entry) nor left raw.
             {"Level1", Value("one")},
             {"Le\vvel1", Value("vertical tab")}};
  std::string xml = plist::writeValueMapToString(m);
  ASSERT_FALSE(xml.empty());
  // rfind with position 0 can match only at the very start, so this is a prefix check on the
  // declaration and DOCTYPE.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC", 0), 0u);

  ValueMap back;
  std::string error;
  ASSERT_TRUE(plist::readValueMapFromString(xml, back, &error)) << error;
  // Floats come back as doubles whose float value is the original float.
  EXPECT_EQ(float(back["inner"].asValueMap().at("f").asDouble()), 0.1f);
  // A double must come back bit for bit, so the writer has to give enough digits; the value would
  // differ if 0.1 were written with float precision.
  EXPECT_EQ(back["inner"].asValueMap().at("d"), Value(0.1));
  EXPECT_EQ(back["inner"].asValueMap().at("i"), Value(-7));
  EXPECT_EQ(back["inner"].asValueMap().at("big"), Value(2147483647));
  EXPECT_EQ(float(back["arr"].asValueVector().at(3).asValueVector().at(0).asDouble()), 1.0e-30f);
  EXPECT_EQ(back["esc"], m["esc"]);
  EXPECT_EQ(back["k<&>"], m["k<&>"]);
  EXPECT_EQ(back[""], m[""]);
  // Equal sizes show that no two keys ran together and that no extra one appeared on the way.
  EXPECT_EQ(back.size(), m.size());
  EXPECT_EQ(back["Le\vvel1"], Value("vertical tab"));
  EXPECT_EQ(back["Level1"], Value("one"));
  ValueVector arrBack = back["arr"].asValueVector();
  arrBack[3] = arr[3];  // compared above through float
  EXPECT_EQ(arrBack, arr);

  // Sorted keys: the same map always writes the same bytes, and rewriting
  // what was read gives the same text again (apart from float widening).
  EXPECT_EQ(plist::writeValueMapToString(m), xml);
  // The empty key sorts before all others, then "arr" before "esc", whatever order the map itself
  // keeps.
  EXPECT_LT(xml.find("<key></key>"), xml.find("<key>arr</key>"));
  EXPECT_LT(xml.find("<key>arr</key>"), xml.find("<key>esc</key>"));
}

TEST_F(PlistTest, DictionaryRoundTripThroughFile) {
  test::TempDir dir;
  RefPtr<RefDictionary> d = RefDictionary::create();
  d->setObject(RefString::create("1.50"), "real");
  d->setObject(RefString::create("a<b>&c"), "esc");
  d->setObject(RefString::create(""), "empty");
  RefPtr<RefArray> a = RefArray::create();
  a->addObject(RefString::create("1"));
  RefDictionary* sub = RefDictionary::create();
  sub->setObject(RefString::create("deep"), "k");
  a->addObject(sub);
  d->setObject(a.get(), "Level1");

  std::string path = dir / "out.plist";
  ASSERT_TRUE(plist::writeDictionaryToFile(d.get(), path));
  std::string error;
  RefPtr<RefDictionary> back = plist::readDictionaryFromFile(path, &error);
  ASSERT_TRUE(back) << error;
  // Keys are written in byte order, so equal content gives equal text, and one comparison covers
  // the whole tree, nested array included.
  EXPECT_EQ(plist::writeDictionaryToString(back.get()), plist::writeDictionaryToString(d.get()));
  EXPECT_EQ(back->valueForKey("real"), "1.50");
  EXPECT_EQ(back->valueForKey("esc"), "a<b>&c");
  auto* arr = dynamic_cast<RefArray*>(back->objectForKey("Level1"));
  ASSERT_TRUE(arr);
  ASSERT_EQ(arr->count(), 2u);
  EXPECT_EQ(static_cast<RefDictionary*>(arr->getObjectAtIndex(1))->valueForKey("k"), "deep");

  // Only the target is left in the folder: no temp file survives the write.
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);

  // An empty dictionary also writes and reads back (first start of a save).
  RefPtr<RefDictionary> empty = RefDictionary::create();
  // Writes over the longer file from above. A count of zero after reading shows that the old
  // content was replaced and not merely overwritten at its start.
  ASSERT_TRUE(plist::writeDictionaryToFile(empty.get(), path));
  RefPtr<RefDictionary> emptyBack = plist::readDictionaryFromFile(path, &error);
  ASSERT_TRUE(emptyBack) << error;
  EXPECT_EQ(emptyBack->count(), 0u);
}

TEST_F(PlistTest, WriteIntoMissingFolderFails) {
  test::TempDir dir;
  RefPtr<RefDictionary> d = RefDictionary::create();
  std::string error;
  EXPECT_FALSE(plist::writeDictionaryToFile(d.get(), dir / "no/such/dir/x.plist", &error));
  EXPECT_NE(error.find("x.plist"), std::string::npos) << error;
}

// The depth counts dict elements only; the plist element around them and the string leaf inside
// are extra. nested(2) is a dict holding a dict that holds the leaf.
std::string nested(int depth) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += "<dict><key>k</key>";
  s += "<string>leaf</string>";
  for (int i = 0; i < depth; ++i) s += "</dict>";
  return wrap(s);
}

struct HostileCase {
  const char* name;
  std::string xml;
  const char* reason;  // a word the error line must contain
};

TEST_F(PlistTest, HostileDocumentsFailWithAClearReason) {
  // One dict with 100000 arrays inside each other. A reader that called itself for each level
  // without a limit could run out of stack before it reached the leaf.
  std::string deepArrays = "<dict><key>a</key>";
  for (int i = 0; i < 100000; ++i) deepArrays += "<array>";
  for (int i = 0; i < 100000; ++i) deepArrays += "</array>";
  deepArrays += "</dict>";

  // Each reason is a phrase from the error line, so different mistakes may share one: a key at the
  // end of a dict and a key followed by another key both have "no value". A document of no bytes
  // is "empty", while one with just a declaration lacks an element.
  const HostileCase cases[] = {
      {"internal subset",
       "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY a \"x\">]>" + wrap("<dict/>"), "DOCTYPE"},
      {"foreign doctype", "<!DOCTYPE html>" + wrap("<dict/>"), "DOCTYPE"},
      {"dicts 100000 deep", nested(100000), "deeper"},
      {"arrays 100000 deep", wrap(deepArrays), "deeper"},
      {"root not plist", "<html><dict/></html>", "root"},
      {"plist holding an array", wrap("<array/>"), "root"},
      {"empty plist", wrap(""), "empty"},
      {"two values in plist", wrap("<dict/><dict/>"), "more than one"},
      {"key without value", wrap("<dict><key>a</key></dict>"), "no value"},
      {"key after key", wrap("<dict><key>a</key><key>b</key><string/></dict>"), "no value"},
      {"value without key", wrap("<dict><string>x</string></dict>"), "without a key"},
      {"unknown element", wrap("<dict><key>a</key><bogus/></dict>"), "unknown element"},
      {"key in array", wrap("<dict><key>a</key><array><key>b</key></array></dict>"), "<key>"},
      {"markup in a leaf", wrap("<dict><key>a</key><string>x<b/></string></dict>"), "inside"},
      {"stray text", wrap("<dict>hello<key>a</key><string/></dict>"), "stray text"},
      {"stray text in an array", wrap("<dict><key>a</key><array>hi<string/></array></dict>"),
       "stray text"},
      {"stray text after a value", wrap("<dict><key>a</key><string/>hi</dict>"), "stray text"},
      {"text inside plist", wrap("hi<dict/>"), "inside <plist>"},
      {"markup after text in a leaf", wrap("<dict><key>a</key><string>x<b/>y</string></dict>"),
       "inside"},
      {"no root", "<?xml version=\"1.0\"?>", "element"},
      {"empty", "", "empty"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(plist::readDictionaryFromString(c.xml, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    // Text read from memory has no path, so its errors start with this fixed name where file
    // errors start with the path.
    EXPECT_EQ(error.rfind("<string>: ", 0), 0u) << c.name << ": " << error;
    // The stale entry shows that a failed read leaves the map empty, with neither the old content
    // nor the part read before the error.
    ValueMap m{{"stale", Value(1)}};
    // Without this, the reason left by the dictionary reader would satisfy the check on the typed
    // reader.
    error.clear();
    EXPECT_FALSE(plist::readValueMapFromString(c.xml, m, &error)) << c.name;
    EXPECT_TRUE(m.empty()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}

TEST_F(PlistTest, QuotedNamesInErrorsAreCutAndEscaped) {
  const std::string longName(1024 * 1024, 'k');
  struct Case {
    const char* name;
    std::string xml;
    std::string shown;  // how the error quotes the name
  };
  // A long name is cut to 80 characters and ends in an ellipsis, three bytes in UTF-8. Control
  // bytes and bytes that are not UTF-8 appear as a backslash, an x and two hex digits, so the byte
  // 0x1b takes four plain characters in the error.
  const Case cases[] = {
      {"megabyte key", wrap("<dict><key>" + longName + "</key></dict>"),
       "key \"" + std::string(80, 'k') + "\xe2\x80\xa6\" has no value"},
      {"megabyte element", wrap("<dict><key>a</key><" + longName + "/></dict>"),
       "unknown element <" + std::string(80, 'k') + "\xe2\x80\xa6>"},
      {"terminal escape in a key", wrap("<dict><key>\x1b[2J</key></dict>"),
       "key \"\\x1b[2J\" has no value"},
      {"bytes that are not UTF-8", wrap("<dict><key>a\xff\xfe</key></dict>"),
       "key \"a\\xff\\xfe\" has no value"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(plist::readDictionaryFromString(c.xml, &error), nullptr) << c.name;
    // The message is shortened as well, so a name that was not cut cannot flood the test output
    // with a megabyte.
    EXPECT_NE(error.find(c.shown), std::string::npos) << c.name << ": " << error.substr(0, 300);
    EXPECT_LT(error.size(), 200u) << c.name;
  }
}

TEST_F(PlistTest, NestingLimitIsExactly512) {
  std::string error;
  // The last depth accepted and the first refused are tried on both readers, so a limit that is
  // off by one, or that differs between them, fails here.
  EXPECT_TRUE(plist::readDictionaryFromString(nested(512), &error)) << error;
  EXPECT_FALSE(plist::readDictionaryFromString(nested(513), &error));
  ValueMap m;
  EXPECT_TRUE(plist::readValueMapFromString(nested(512), m, &error)) << error;
  EXPECT_FALSE(plist::readValueMapFromString(nested(513), m, &error));
}

TEST_F(PlistTest, BrokenFilesNameTheFileAndTheReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"entity_bomb.plist", "DOCTYPE"},        {"truncated.plist", "malformed XML"},
      {"garbage.plist", "malformed XML"},      {"empty.plist", "empty"},
      {"does_not_exist.plist", "cannot open"},
  };
  for (const auto& [file, reason] : cases) {
    std::string path = kFixtures + file, error;
    EXPECT_EQ(plist::readDictionaryFromFile(path, &error), nullptr) << file;
    // The path comes first even when the file cannot be opened, so open errors and parse errors
    // have the same form.
    EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << file << ": " << error;
  }
}

TEST_F(PlistTest, NonRegularFilesAreRefusedWithoutBlocking) {
  test::TempDir dir;
  // Opening a pipe for reading normally waits until someone opens it for writing. Nobody does
  // here, so a reader that opened it in the plain way would hang the test. The folder is the
  // second kind of path that is not a regular file.
  ASSERT_EQ(mkfifo((dir / "pipe.plist").c_str(), 0600), 0);
  for (const std::string& path : {dir / "pipe.plist", dir.path()}) {
    std::string error;
    EXPECT_EQ(plist::readDictionaryFromFile(path, &error), nullptr) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

TEST_F(PlistTest, OversizedFileIsRefusedBeforeParsing) {
  test::TempDir dir;
  std::string path = dir / "huge.plist";
  {
    // The inner scope closes the stream, so the byte has reached the file before the reader looks
    // at its size.
    std::ofstream f(path, std::ios::binary);
    f.seekp(std::streamoff(plist::kMaxFileSize));  // sparse: one byte past the limit
    f.put('x');
  }
  std::string error;
  EXPECT_EQ(plist::readDictionaryFromFile(path, &error), nullptr);
  // The content is not XML either, so the wording matters: "too large" shows that the size was
  // checked before the text was parsed.
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

}  // namespace
}  // namespace cf
