#include "engine/base/Collections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/ShortDecimal.h"

namespace cf {

namespace {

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
  for (const Entry& e : other->items_) d->items_.emplace_back(d->ownedKey(e.first), e.second);
  return d;
}

RefDictionary::~RefDictionary() = default;

std::string_view RefDictionary::ownedKey(std::string_view key) {
  if (!ownedKeys_) ownedKeys_ = std::make_unique<std::vector<std::unique_ptr<char[]>>>();
  auto copy = std::make_unique<char[]>(std::max<std::size_t>(key.size(), 1));
  std::memcpy(copy.get(), key.data(), key.size());
  std::string_view owned(copy.get(), key.size());
  ownedKeys_->push_back(std::move(copy));
  return owned;
}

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

Ref* RefDictionary::objectForKey(std::string_view key) const {
  // A document dictionary holds a dozen keys or so, of many lengths: a scan
  // that compares lengths and first letters before the bytes beats a binary
  // search, whose every step is a full string compare.
  if (items_.size() <= 16) {
    const std::size_t n = key.size();
    for (const Entry& e : items_) {
      if (e.first.size() != n) continue;
      if (n == 0 || (e.first[0] == key[0] && std::memcmp(e.first.data(), key.data(), n) == 0))
        return e.second.get();
    }
    return nullptr;
  }
  auto it = lowerBound(key);
  return it != items_.end() && it->first == key ? it->second.get() : nullptr;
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
  // Documents written by sorting tools arrive in key order: appending is the
  // common case.
  if (items_.empty() || items_.back().first < key) {
    items_.emplace_back(ownedKey(key), std::move(obj));
    return;
  }
  auto at = items_.begin() + (lowerBound(key) - items_.cbegin());
  if (at != items_.end() && at->first == key)
    at->second = std::move(obj);
  else
    items_.emplace(at, ownedKey(key), std::move(obj));
}

void RefDictionary::adoptEntries(PendingEntry* first, PendingEntry* last) {
  storeEntries(first, last, false);
}

void RefDictionary::storeEntries(PendingEntry* first, PendingEntry* last, bool viewKeys) {
  std::size_t n = std::size_t(last - first);
  if (!items_.empty()) {
    for (; first != last; ++first) setObject(std::move(first->second), first->first);
    return;
  }
  items_.reserve(n);
  auto keyOf = [this, viewKeys](std::string_view k) { return viewKeys ? k : ownedKey(k); };
  // Sort positions rather than entries, each beside its key's first eight
  // bytes read big-endian (zero-padded): those decide nearly every
  // comparison without touching the strings, and order exactly as the bytes
  // compare unsigned. Equal keys keep their order so that the last of them
  // wins below.
  struct Position {
    std::uint64_t prefix;
    std::uint32_t index;
  };
  Position small[64];
  std::vector<Position> large;
  Position* order = small;
  if (n > 64) {
    large.resize(n);
    order = large.data();
  }
  for (std::size_t i = 0; i < n; ++i) order[i] = {keyPrefix(first[i].first), std::uint32_t(i)};
  auto before = [first](const Position& a, const Position& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    int c = first[a.index].first.compare(first[b.index].first);
    return c < 0 || (c == 0 && a.index < b.index);
  };
  // A document dictionary holds a dozen keys, often already in order: an
  // insertion sort is one pass over those and beats the general sort below
  // a few dozen.
  if (n <= 32) {
    for (std::size_t i = 1; i < n; ++i) {
      Position p = order[i];
      std::size_t j = i;
      for (; j > 0 && before(p, order[j - 1]); --j) order[j] = order[j - 1];
      order[j] = p;
    }
  } else {
    std::sort(order, order + n, before);
  }
  for (std::size_t i = 0; i < n; ++i) {
    PendingEntry& e = first[order[i].index];
    if (!items_.empty() && items_.back().first == e.first)
      items_.back().second = std::move(e.second);
    else
      items_.emplace_back(keyOf(e.first), std::move(e.second));
  }
  // A null value stands for "no entry", as with setObject.
  for (const Entry& e : items_)
    if (!e.second) dropKey(e.first);
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.second; }),
      items_.end());
}

void RefDictionary::removeObjectForKey(std::string_view key) {
  auto it = lowerBound(key);
  if (it == items_.end() || it->first != key) return;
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
  return keys;
}

}  // namespace cf
