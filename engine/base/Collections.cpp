#include "engine/base/Collections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/base/ShortDecimal.h"

namespace cf {

RefString* RefString::create(std::string text) {
  auto* s = new RefString(std::move(text));
  s->autorelease();
  return s;
}

float RefString::floatValue() const {
  return floatPrefix(text_);
}

int RefString::intValue() const {
  return int(std::strtol(text_.c_str(), nullptr, 10));
}

bool RefString::boolValue() const {
  return !(text_.empty() || text_ == "0" || text_ == "false");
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
  if (other) d->items_ = other->items_;
  return d;
}

std::vector<RefDictionary::Entry>::const_iterator RefDictionary::lowerBound(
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

const std::string& RefDictionary::valueForKey(std::string_view key) const {
  static const std::string empty;
  auto* s = refCast<RefString>(objectForKey(key));
  return s ? s->getString() : empty;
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
    items_.emplace_back(std::string(key), std::move(obj));
    return;
  }
  auto at = items_.begin() + (lowerBound(key) - items_.cbegin());
  if (at != items_.end() && at->first == key)
    at->second = std::move(obj);
  else
    items_.emplace(at, std::string(key), std::move(obj));
}

void RefDictionary::adoptEntries(Entry* first, Entry* last) {
  std::size_t n = std::size_t(last - first);
  if (!items_.empty()) {
    for (; first != last; ++first) setObject(std::move(first->second), first->first);
    return;
  }
  items_.reserve(n);
  bool ascending = true;
  for (std::size_t i = 1; i < n && ascending; ++i) ascending = first[i - 1].first < first[i].first;
  if (ascending) {
    for (; first != last; ++first)
      if (first->second) items_.push_back(std::move(*first));
    return;
  }
  // Sort positions rather than entries; equal keys keep their order so that
  // the last of them wins below.
  std::uint32_t small[64];
  std::vector<std::uint32_t> large;
  std::uint32_t* order = small;
  if (n > 64) {
    large.resize(n);
    order = large.data();
  }
  for (std::size_t i = 0; i < n; ++i) order[i] = std::uint32_t(i);
  std::sort(order, order + n, [first](std::uint32_t a, std::uint32_t b) {
    const std::string& x = first[a].first;
    const std::string& y = first[b].first;
    // First letters mostly differ; the bytes compare unsigned, as compare() does.
    auto cx = static_cast<unsigned char>(x[0]), cy = static_cast<unsigned char>(y[0]);
    if (cx != cy) return cx < cy;
    int c = x.compare(y);
    return c < 0 || (c == 0 && a < b);
  });
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = first[order[i]];
    if (!items_.empty() && items_.back().first == e.first)
      items_.back().second = std::move(e.second);
    else
      items_.push_back(std::move(e));
  }
  // A null value stands for "no entry", as with setObject.
  items_.erase(
      std::remove_if(items_.begin(), items_.end(), [](const Entry& e) { return !e.second; }),
      items_.end());
}

void RefDictionary::removeObjectForKey(std::string_view key) {
  auto it = lowerBound(key);
  if (it != items_.end() && it->first == key) items_.erase(it);
}

std::vector<std::string> RefDictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (auto& [k, v] : items_) keys.push_back(k);
  return keys;
}

}  // namespace cf
