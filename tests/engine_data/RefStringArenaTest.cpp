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

TEST(RefStringArenaTest, LeavesRetainedPastTheirDocumentStayValid) {
  std::string xml =
      "<plist><dict><key>a</key><string>first leaf of the document</string>"
      "<key>b</key><array><string>x</string><true/></array></dict></plist>";
  RefPtr<RefString> a;
  RefPtr<Ref> x;
  {
    RefPtr<RefDictionary> d = plist::readDictionaryFromString(xml);
    ASSERT_TRUE(d);
    AutoreleasePool::getInstance()->clear();
    a = refCast<RefString>(d->objectForKey("a"));
    x = refCast<RefArray>(d->objectForKey("b"))->getObjectAtIndex(0);
  }
  ASSERT_TRUE(a && x);
  EXPECT_EQ(a->getString(), "first leaf of the document");
  EXPECT_EQ(refCast<RefString>(x.get())->getString(), "x");
}

}  // namespace
}  // namespace cf
