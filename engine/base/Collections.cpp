/*
 * Implements the string leaves, arrays and dictionaries, with most of the work in dictionary
 * lookup. Changes made by code go through setObject, which copies new keys, while
 * storeViewedEntries fills an empty dictionary with keys that point into text held elsewhere. Both
 * keep the rule find relies on: a dictionary of more than kScanLimit entries is sorted by key.
 * Entries hold only views, so ownedKeys_ must keep a copied key until its entry goes.
 */
#include "engine/base/Collections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/ShortDecimal.h"

namespace cf {

namespace {

// Packs up to eight leading bytes with the first one on top, so "ab" gives 0x6162000000000000. The
// cast to unsigned char keeps bytes from 0x80 up from sign-extending over the others.
std::uint64_t keyPrefix(std::string_view key) {
  std::uint64_t prefix = 0;
  std::size_t n = std::min<std::size_t>(key.size(), 8);
  for (std::size_t i = 0; i < n; ++i)
    prefix |= std::uint64_t(static_cast<unsigned char>(key[i])) << (56 - 8 * i);
  return prefix;
}

}  // namespace

RefString* RefString::create(std::string_view text) {
  auto* s = new RefString(text);
  s->autorelease();
  return s;
}

RefString::~RefString() {
  if (owned_) delete[] data_;
}

// Expects a string that owns no buffer yet, as the old pointer is overwritten without being freed.
// The added zero serves getCString and the strtol in intValue, since the view passed in may lack
// one.
void RefString::own(std::string_view text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = 0;
  data_ = copy;
  size_ = text.size();
  owned_ = true;
}

float RefString::floatValue() const {
  return floatPrefix(getString());
}

int RefString::intValue() const {
  return int(std::strtol(data_, nullptr, 10));
}

// The comparison is exact, so "False" and "00" both count as true.
bool RefString::boolValue() const {
  std::string_view text = getString();
  return !(text.empty() || text == "0" || text == "false");
}

RefArray* RefArray::create() {
  auto* a = new RefArray();
  a->autorelease();
  return a;
}

RefArray* RefArray::createWithArray(const RefArray* other) {
  auto* a = create();
  if (other) a->items_ = other->items_;
  return a;
}

void RefArray::adoptObjects(RefPtr<Ref>* first, RefPtr<Ref>* last) {
  items_.reserve(items_.size() + std::size_t(last - first));
  for (; first != last; ++first) items_.push_back(std::move(*first));
}

// An index past the end appends: 9 in an array of three objects becomes 3.
void RefArray::insertObject(Ref* obj, std::size_t index) {
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + long(index), RefPtr<Ref>(obj));
}

void RefArray::removeObjectAtIndex(std::size_t i) {
  if (i < items_.size()) items_.erase(items_.begin() + long(i));
}

void RefArray::removeObject(Ref* obj) {
  auto it = std::find(items_.begin(), items_.end(), obj);
  if (it != items_.end()) items_.erase(it);
}

bool RefArray::containsObject(const Ref* obj) const {
  return getIndexOfObject(obj) >= 0;
}

// Compares addresses, not contents, so two strings with the same text are different objects here.
long RefArray::getIndexOfObject(const Ref* obj) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].get() == obj) return long(i);
  return -1;
}

RefDictionary* RefDictionary::create() {
  auto* d = new RefDictionary();
  d->autorelease();
  return d;
}

RefDictionary* RefDictionary::createWithDictionary(const RefDictionary* other) {
  auto* d = create();
  if (!other) return d;
  d->items_.reserve(other->items_.size());
  // Keys are copied because the other dictionary may go first. Entries keep their order, so a
  // sorted source gives a sorted copy.
  for (const Entry& e : other->items_) d->items_.emplace_back(d->ownedKey(e.first), e.second);
  return d;
}

std::string_view RefDictionary::ownedKey(std::string_view key) {
  if (!ownedKeys_) ownedKeys_ = std::make_unique<std::vector<std::unique_ptr<char[]>>>();
  auto copy = std::make_unique<char[]>(std::max<std::size_t>(key.size(), 1));
  std::memcpy(copy.get(), key.data(), key.size());
  std::string_view owned(copy.get(), key.size());
  ownedKeys_->push_back(std::move(copy));
  return owned;
}

// Matches by address, so a key that views document text finds no copy and frees nothing. The last
// copy fills the gap; only its pointer moves, not its characters, so the views of other entries
// stay valid.
void RefDictionary::dropKey(std::string_view key) {
  if (!ownedKeys_) return;
  auto& keys = *ownedKeys_;
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].get() == key.data()) {
      keys[i] = std::move(keys.back());
      keys.pop_back();
      return;
    }
}

std::pmr::vector<RefDictionary::Entry>::const_iterator RefDictionary::lowerBound(
    std::string_view key) const {
  return std::lower_bound(items_.begin(), items_.end(), key,
                          [](const Entry& e, std::string_view k) { return e.first < k; });
}

std::pmr::vector<RefDictionary::Entry>::const_iterator RefDictionary::find(
    std::string_view key) const {
  if (items_.size() <= kScanLimit) {
    // Lengths and first letters decide nearly every step before the bytes.
    const std::size_t n = key.size();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
      if (it->first.size() != n) continue;
      // The n == 0 test comes first because key[0] must not be read on an empty view.
      if (n == 0 || (it->first[0] == key[0] && std::memcmp(it->first.data(), key.data(), n) == 0))
        return it;
    }
    return items_.end();
  }
  auto it = lowerBound(key);
  return it != items_.end() && it->first == key ? it : items_.end();
}

Ref* RefDictionary::objectForKey(std::string_view key) const {
  auto it = find(key);
  return it != items_.end() ? it->second.get() : nullptr;
}

std::string_view RefDictionary::valueForKey(std::string_view key) const {
  auto* s = refCast<RefString>(objectForKey(key));
  return s ? s->getString() : std::string_view();
}

void RefDictionary::setObject(Ref* obj, std::string_view key) {
  setObject(RefPtr<Ref>(obj), key);
}

void RefDictionary::setObject(RefPtr<Ref>&& obj, std::string_view key) {
  if (!obj) {
    removeObjectForKey(key);
    return;
  }
  auto found = find(key);
  if (found != items_.end()) {
    // The entry keeps its stored key, so a replacement copies no key and leaves the order alone.
    items_[std::size_t(found - items_.cbegin())].second = std::move(obj);
    return;
  }
  // The 16th entry is still appended; the 17th finds 16 stored and triggers the sort below.
  // Removals can bring the dictionary back under the limit, where appending may break the order,
  // so the sort runs again when it next outgrows it.
  if (items_.size() < kScanLimit) {
    items_.emplace_back(ownedKey(key), std::move(obj));
    return;
  }
  // Past the scan limit the entries go into key order, and stay there.
  if (items_.size() == kScanLimit)
    std::sort(items_.begin(), items_.end(),
              [](const Entry& a, const Entry& b) { return a.first < b.first; });
  items_.emplace(items_.begin() + (lowerBound(key) - items_.cbegin()), ownedKey(key),
                 std::move(obj));
}

void RefDictionary::adoptEntries(PendingEntry* first, PendingEntry* last) {
  for (; first != last; ++first) setObject(std::move(first->second), first->first);
}

void RefDictionary::storeViewedEntries(PendingEntry* first, PendingEntry* last) {
  items_.reserve(std::size_t(last - first));
  // The count includes duplicates: 17 entries with one repeated key are stored sorted and end as
  // 16, which the scan still finds.
  if (std::size_t(last - first) <= kScanLimit)
    storeInArrivalOrder(first, last);
  else
    storeInKeyOrder(first, last);
}

void RefDictionary::storeInArrivalOrder(PendingEntry* first, PendingEntry* last) {
  // A key seldom comes twice: a 128-bit mask over length and first and last
  // letters clears nearly every key at once, and only a key whose bit is
  // already set is looked for among those before it.
  std::uint64_t seen[2] = {0, 0};
  for (; first != last; ++first) {
    std::string_view key = first->first;
    // For the key "x" this is 31 + 840 + 120 = 991, which selects bit 31 of the second word.
    // Different keys can share a bit, so a set bit only leads to a real lookup.
    unsigned h = key.empty() ? 0
                             : unsigned(key.size() * 31 + static_cast<unsigned char>(key[0]) * 7 +
                                        static_cast<unsigned char>(key.back()));
    std::uint64_t bit = std::uint64_t(1) << (h & 63);
    std::uint64_t& word = seen[(h >> 6) & 1];
    if (word & bit) {
      auto it = find(key);
      if (it != items_.end()) {
        items_[std::size_t(it - items_.cbegin())].second = std::move(first->second);
        continue;
      }
    }
    word |= bit;
    items_.emplace_back(key, std::move(first->second));
  }
}

void RefDictionary::storeInKeyOrder(PendingEntry* first, PendingEntry* last) {
  std::size_t n = std::size_t(last - first);
  // Sort positions rather than entries, each beside its key's first eight
  // bytes read big-endian (zero-padded): those decide nearly every
  // comparison without touching the strings, and order exactly as the bytes
  // compare unsigned. Equal keys keep their order so that the last of them
  // wins below.
  struct Position {
    std::uint64_t prefix;
    std::uint32_t index;
  };
  std::vector<Position> order(n);
  for (std::size_t i = 0; i < n; ++i) order[i] = {keyPrefix(first[i].first), std::uint32_t(i)};
  std::sort(order.begin(), order.end(), [first](const Position& a, const Position& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    // Equal prefixes do not mean equal keys: "position1" and "position2" share their first eight
    // bytes.
    int c = first[a.index].first.compare(first[b.index].first);
    return c < 0 || (c == 0 && a.index < b.index);
  });
  for (std::size_t i = 0; i < n; ++i) {
    PendingEntry& e = first[order[i].index];
    // Equal keys are neighbours by now, so looking at the last stored entry is enough. With a key
    // at positions 3 and 9, the value from 9 replaces the one from 3.
    if (!items_.empty() && items_.back().first == e.first)
      items_.back().second = std::move(e.second);
    else
      items_.emplace_back(e.first, std::move(e.second));
  }
}

void RefDictionary::removeObjectForKey(std::string_view key) {
  auto it = find(key);
  if (it == items_.end()) return;
  // Must come before the erase, while the iterator still leads to this entry's key.
  dropKey(it->first);
  items_.erase(it);
}

void RefDictionary::removeAllObjects() {
  items_.clear();
  ownedKeys_.reset();
}

std::vector<std::string> RefDictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (auto& [k, v] : items_) keys.emplace_back(k);
  // Larger dictionaries are already in key order.
  if (items_.size() <= kScanLimit) std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace cf
