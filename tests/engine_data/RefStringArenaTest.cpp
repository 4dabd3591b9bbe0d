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

}  // namespace
}  // namespace cf
