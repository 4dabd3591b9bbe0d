// Reference counting faults must stop the program in every build, not only in
// those that keep assertions: a second delete corrupts the heap far from the
// release that caused it.

#include <gtest/gtest.h>

#include "engine/base/Ref.h"

namespace cf {
namespace {

// Releases itself once more while being deleted, as an owner would that
// forgets its holder is already going away.
class ReleasesItselfWhileDeleted : public Ref {
 public:
  ~ReleasesItselfWhileDeleted() override { release(); }
};

TEST(RefDeathTest, ReleaseWithNoReferenceLeftStopsWithOneLine) {
  EXPECT_DEATH(
      {
        auto* object = new ReleasesItselfWhileDeleted();
        object->release();
      },
      "^cairnfall: fatal: release\\(\\) of an object with no reference left "
      "\\([^\n]*ReleasesItselfWhileDeleted[^\n]*\\)\n$");
}

// A payload of `Bytes`, so that the freed block lands in each of the heap's
// kinds of free list.
template <std::size_t Bytes>
class Sized : public Ref {
  char payload_[Bytes] = {};
};

template <std::size_t Bytes>
void releaseTwice() {
  auto* object = new Sized<Bytes>();
  object->release();
  object->release();
}

// The freed block's first words are the heap's by then (in the sanitizer
// build the read itself is the report).
constexpr const char* kDeletedObject =
    "(cairnfall: fatal: release\\(\\) of an object already deleted|heap-use-after-free)";

TEST(RefDeathTest, ReleaseOfADeletedObjectStopsWhateverItsSize) {
  EXPECT_DEATH(releaseTwice<8>(), kDeletedObject);
  EXPECT_DEATH(releaseTwice<500>(), kDeletedObject);
  EXPECT_DEATH(releaseTwice<4000>(), kDeletedObject);
}

}  // namespace
}  // namespace cf
