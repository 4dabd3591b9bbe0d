#include "engine/base/Collections.h"

#include <algorithm>
#include <cstdlib>

namespace cf {

RefString* RefString::create(std::string text) {
  auto* s = new RefString(std::move(text));
  s->autorelease();
  return s;
}

float RefString::floatValue() const { return std::strtof(text_.c_str(), nullptr); }

int RefString::intValue() const { return int(std::strtol(text_.c_str(), nullptr, 10)); }

bool RefString::boolValue() const { return !(text_.empty() || text_ == "0" || text_ == "false"); }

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

bool RefArray::containsObject(const Ref* obj) const { return getIndexOfObject(obj) >= 0; }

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

Ref* RefDictionary::objectForKey(const std::string& key) const {
  auto it = items_.find(key);
  return it == items_.end() ? nullptr : it->second.get();
}

const std::string& RefDictionary::valueForKey(const std::string& key) const {
  static const std::string empty;
  auto* s = dynamic_cast<RefString*>(objectForKey(key));
  return s ? s->getString() : empty;
}

void RefDictionary::setObject(Ref* obj, const std::string& key) {
  if (!obj) {
    items_.erase(key);
    return;
  }
  items_[key] = RefPtr<Ref>(obj);
}

std::vector<std::string> RefDictionary::allKeys() const {
  std::vector<std::string> keys;
  keys.reserve(items_.size());
  for (auto& [k, v] : items_) keys.push_back(k);
  return keys;
}

}  // namespace cf
