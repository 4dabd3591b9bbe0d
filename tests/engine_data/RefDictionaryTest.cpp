#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/base/Collections.h"

namespace cf {
namespace {

// A dictionary set by code grows past the size up to which it is scanned in
// the order its keys came, shrinks below it and grows again, beside a
// std::map doing the same: every step finds what the map holds, and a
// dictionary past the limit iterates in key order.
TEST(RefDictionaryTest, SetAndRemoveAcrossTheScanLimitAgreeWithAMap) {
  RefPtr<RefDictionary> d = RefDictionary::create();
  std::map<std::string, RefPtr<RefString>> model;
  unsigned seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  // Keys of many lengths sharing long prefixes, drawn from a pool bigger
  // than the limit.
  auto keyOf = [](unsigned n) { return std::string(n % 5, 'p') + "key" + std::to_string(n); };
  const int phases[] = {40, -40, 40};  // sets (+) or removals (-) per phase
  for (int phase : phases) {
    for (int step = 0; step < (phase > 0 ? phase : -phase); ++step) {
      std::string key = keyOf(next() % 30);
      if (phase > 0) {
        RefPtr<RefString> value = RefString::create(key + "/" + std::to_string(step));
        d->setObject(value.get(), key);
        model[key] = value;
      } else if (step % 2) {
        d->removeObjectForKey(key);
        model.erase(key);
      } else {
        d->setObject(nullptr, key);
        model.erase(key);
      }
      ASSERT_EQ(d->count(), model.size());
      for (const auto& [k, v] : model) ASSERT_EQ(d->objectForKey(k), v.get()) << k;
      ASSERT_EQ(d->objectForKey("key"), nullptr);
    }
    std::vector<std::string> keys;
    for (const auto& [k, v] : model) keys.push_back(k);
    EXPECT_EQ(d->allKeys(), keys);
    if (d->count() > RefDictionary::kScanLimit) {
      std::vector<std::string> iterated;
      for (const auto& [k, v] : *d) iterated.emplace_back(k);
      EXPECT_EQ(iterated, keys);
    }
  }
}

}  // namespace
}  // namespace cf
