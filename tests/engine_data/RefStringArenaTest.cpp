#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefStringArena.h"
#include "engine/data/Plist.h"

namespace cf {
namespace {

// Strings from an arena live on their own references: released in any order,
// some past the arena, some past the document that made them. The sanitizer
// build turns a block freed too early or never into a failure here.
TEST(RefStringArenaTest, StringsOutliveTheArenaAndEachOther) {
  std::vector<RefPtr<RefString>> kept;
  {
    RefStringArena arena;
    std::vector<RefPtr<RefString>> all;
    for (int i = 0; i < 200; ++i)  // several blocks
      all.push_back(RefPtr<RefString>::adopt(
          arena.make("text number " + std::to_string(i) + " long enough to live on the heap")));
    for (int i = 0; i < 200; i += 3) kept.push_back(all[std::size_t(i)]);
    for (std::size_t i = all.size(); i-- > 0;)
      if (i % 2) all[i].reset();
    EXPECT_EQ(all[4]->getString().substr(0, 13), "text number 4");
  }
  ASSERT_EQ(kept.size(), 67u);
  EXPECT_EQ(kept[66]->getString().substr(0, 15), "text number 198");
  // A heap string beside arena strings goes through the same delete.
  RefPtr<RefString> heap = RefPtr<RefString>::adopt(new RefString("heap"));
  Ref* asRef = heap.get();
  asRef->retain();
  heap.reset();
  asRef->release();
  kept.clear();
}

TEST(RefStringArenaTest, ObjectsRetainedPastTheirDocumentStayValid) {
  std::string xml =
      "<plist><dict><key>a</key><string>first leaf of the document</string>"
      "<key>b</key><array><string>x</string><true/></array></dict></plist>";
  RefPtr<RefString> a;
  RefPtr<Ref> x;
  RefPtr<RefArray> b;
  {
    RefPtr<RefDictionary> d = plist::readDictionaryFromString(xml);
    ASSERT_TRUE(d);
    AutoreleasePool::getInstance()->clear();
    a = refCast<RefString>(d->objectForKey("a"));
    b = refCast<RefArray>(d->objectForKey("b"));
    x = b->getObjectAtIndex(0);
  }
  ASSERT_TRUE(a && x && b);
  EXPECT_EQ(a->getString(), "first leaf of the document");
  EXPECT_EQ(refCast<RefString>(x.get())->getString(), "x");
  // The array, made in the same blocks, outlives its dictionary and keeps
  // its members after the leaf above lets go of it.
  x.reset();
  ASSERT_EQ(b->count(), 2u);
  EXPECT_EQ(refCast<RefString>(b->getObjectAtIndex(1))->getString(), "true");
}

// A document's containers end their leaves in runs, block by block. Leaves
// retained elsewhere, among them a joined text and leaves of several blocks,
// stay valid past it; a string set into it by code goes the ordinary way.
// The sanitizer build turns a block handed back too early, or twice, or
// never, into a failure here.
TEST(RefStringArenaTest, LeavesRetainedElsewhereSurviveTheDocumentsRelease) {
  std::string xml = "<plist><dict><key>list</key><array>";
  for (int i = 0; i < 150; ++i)  // several blocks
    xml += i == 39 ? "<string>joined<![CDATA[ 39]]></string>"
                   : "<string>leaf " + std::to_string(i) + "</string>";
  xml += "</array><key>a</key><string>a</string><key>b</key><dict/></dict></plist>";
  std::vector<RefPtr<Ref>> kept;
  {
    RefPtr<RefDictionary> d = plist::readDictionaryFromString(xml);
    ASSERT_TRUE(d);
    AutoreleasePool::getInstance()->clear();
    d->setObject(RefString::create("set by code"), "c");
    auto* list = refCast<RefArray>(d->objectForKey("list"));
    ASSERT_TRUE(list);
    for (std::size_t i = 0; i < list->count(); i += 3) kept.emplace_back(list->getObjectAtIndex(i));
    kept.emplace_back(d->objectForKey("c"));
  }
  AutoreleasePool::getInstance()->clear();
  ASSERT_EQ(kept.size(), 51u);
  EXPECT_EQ(refCast<RefString>(kept[1].get())->getString(), "leaf 3");
  EXPECT_EQ(refCast<RefString>(kept[49].get())->getString(), "leaf 147");
  EXPECT_EQ(refCast<RefString>(kept[50].get())->getString(), "set by code");
  EXPECT_EQ(refCast<RefString>(kept[13].get())->getString(), "joined 39");
  kept.clear();
}

// Document texts and keys are views into the document's text: whatever is
// kept past the document keeps that text, including texts and keys joined
// from pieces, which live beside it. The sanitizer build turns a view that
// outlives its bytes into a failure here.
TEST(RefStringArenaTest, KeysAndJoinedTextsOutliveTheirDocument) {
  std::string xml =
      "<plist><dict><key>inner</key><dict>"
      "<key>long key of the inner dictionary</key><string>{0.529412, 0.769231}</string>"
      "<key>joined<![CDATA[ key]]></key><string>joined<![CDATA[ text]]></string>"
      "</dict></dict></plist>";
  RefPtr<RefDictionary> inner, copy;
  {
    RefPtr<RefDictionary> d = plist::readDictionaryFromString(xml);
    ASSERT_TRUE(d);
    AutoreleasePool::getInstance()->clear();
    inner = refCast<RefDictionary>(d->objectForKey("inner"));
    ASSERT_TRUE(inner);
    copy = RefDictionary::createWithDictionary(inner.get());
  }
  AutoreleasePool::getInstance()->clear();
  xml.assign(xml.size(), '#');
  for (RefDictionary* dict : {inner.get(), copy.get()}) {
    std::vector<std::pair<std::string, std::string>> read;
    for (const auto& [key, value] : *dict)
      read.emplace_back(key, refCast<RefString>(value.get())->getString());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].first, "long key of the inner dictionary");
    EXPECT_EQ(read[0].second, "{0.529412, 0.769231}");
    EXPECT_EQ(read[1], std::make_pair(std::string("joined key"), std::string("joined text")));
  }
  inner.reset();
  EXPECT_EQ(copy->valueForKey("joined key"), "joined text");
}

// Keys set by code are copied: the caller's text may go at once. Replaced,
// removed and re-added keys each keep one copy (the leak check counts).
TEST(RefStringArenaTest, KeysSetByCodeAreCopiesOfTheirOwn) {
  RefPtr<RefDictionary> d = RefDictionary::create();
  RefPtr<RefString> value = RefString::create("value");
  auto longKey = [](int i) {
    return "a key long enough for the heap, number " + std::to_string(i);
  };
  for (int round = 0; round < 3; ++round) {
    for (int i = 5; i-- > 0;) d->setObject(value.get(), longKey(i));
    d->setObject(value.get(), longKey(2));
    d->removeObjectForKey(longKey(3));
    d->setObject(nullptr, longKey(4));
  }
  std::vector<std::string> expected = {longKey(0), longKey(1), longKey(2)};
  EXPECT_EQ(d->allKeys(), expected);
  EXPECT_EQ(d->objectForKey(longKey(1)), value.get());
  RefPtr<RefDictionary> copy = RefDictionary::createWithDictionary(d.get());
  d->removeAllObjects();
  EXPECT_EQ(copy->allKeys(), expected);
  AutoreleasePool::getInstance()->clear();
}

}  // namespace
}  // namespace cf
