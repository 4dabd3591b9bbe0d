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

}  // namespace
}  // namespace cf
