/*
 * Checks that the seeded random helpers repeat and stay in range, and that opening an empty
 * address reports failure.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Device.h"

namespace cf {
namespace {

TEST(DeviceTest, SeededRandomIsDeterministicAndInRange) {
  auto draw = [] {
    std::vector<double> v;
    // The three helpers are interleaved, so one seed must fix the whole mixed sequence of 600
    // values.
    for (int i = 0; i < 200; ++i) {
      v.push_back(randomUniform());
      v.push_back(randomUInt32());
      v.push_back(randomInt(-3, 3));
    }
    return v;
  };
  setRandomSeed(1234);
  auto a = draw();
  setRandomSeed(1234);
  EXPECT_EQ(draw(), a);
  setRandomSeed(1235);
  EXPECT_NE(draw(), a);

  setRandomSeed(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    float u = randomUniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
    int r = randomInt(0, 3);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 3);
    seen.insert(r);
  }
  EXPECT_EQ(seen.size(), 4u);  // every value of an inclusive range occurs
  // Equal bounds give that value, and reversed bounds give the first argument: (5, 2) yields 5.
  EXPECT_EQ(randomInt(5, 5), 5);
  EXPECT_EQ(randomInt(5, 2), 5);
  int extreme = randomInt(INT_MIN, INT_MAX);
  (void)extreme;  // full range must not overflow or hang
}

TEST(DeviceTest, OpenUrlRefusesEmptyAddress) {
  EXPECT_FALSE(openURL(""));
}

}  // namespace
}  // namespace cf
