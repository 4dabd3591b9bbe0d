#pragma once
// Reference-counted containers of reference-counted values: the form in which
// property-list documents are held (every leaf a RefString).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace cf {

class RefString : public Ref {
 public:
  static RefString* create(std::string text);
  const std::string& getString() const { return text_; }
  const char* getCString() const { return text_.c_str(); }
  float floatValue() const;   // leading numeric prefix, 0 when none
  int intValue() const;       // leading integer prefix, 0 when none
  bool boolValue() const;     // false for "", "0", "false"; true otherwise

  RefString() = default;
  explicit RefString(std::string t) : text_(std::move(t)) {}

 private:
  std::string text_;
};

// Ordered array; retains its elements.
class RefArray : public Ref {
 public:
  static RefArray* create();
  // Retains every element of the other array (shallow copy).
  static RefArray* createWithArray(const RefArray* other);

  std::size_t count() const { return items_.size(); }
  Ref* getObjectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
  Ref* getLastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
  void addObject(Ref* obj) { items_.emplace_back(obj); }
  void insertObject(Ref* obj, std::size_t index);
  void removeObjectAtIndex(std::size_t i);
  // Removes the first occurrence.
  void removeObject(Ref* obj);
  void removeAllObjects() { items_.clear(); }
  bool containsObject(const Ref* obj) const;
  long getIndexOfObject(const Ref* obj) const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  RefArray() = default;

 private:
  std::vector<RefPtr<Ref>> items_;
};

// String-keyed dictionary; retains its values. Iteration is in key order.
class RefDictionary : public Ref {
 public:
  static RefDictionary* create();
  static RefDictionary* createWithDictionary(const RefDictionary* other);

  std::size_t count() const { return items_.size(); }
  // The stored object, or nullptr.
  Ref* objectForKey(const std::string& key) const;
  // The stored text when the value is a RefString, otherwise the empty string.
  const std::string& valueForKey(const std::string& key) const;
  void setObject(Ref* obj, const std::string& key);
  void removeObjectForKey(const std::string& key) { items_.erase(key); }
  void removeAllObjects() { items_.clear(); }
  std::vector<std::string> allKeys() const;

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  RefDictionary() = default;

 private:
  std::map<std::string, RefPtr<Ref>> items_;
};

}  // namespace cf
