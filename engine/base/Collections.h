#pragma once
// Reference-counted containers of reference-counted values: the form in which
// property-list documents are held (every leaf a RefString).

#include <functional>
#include <map>
#include <memory>
#include <memory_resource>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"

namespace cf {

struct RefStringBlock;

// A text leaf. Strings made by code own a copy of their text; strings read
// from a document view its text, which their block keeps alive (see
// RefStringArena), so that a document costs no copy and no allocation per
// leaf.
class RefString final : public Ref {
 public:
  static RefString* create(std::string_view text);
  std::string_view getString() const { return {data_, size_}; }
  // Always terminated: document texts are cut in place by the parser.
  const char* getCString() const { return data_; }
  float floatValue() const;  // leading numeric prefix, 0 when none
  int intValue() const;      // leading integer prefix, 0 when none
  bool boolValue() const;    // false for "", "0", "false"; true otherwise

  RefString() = default;
  explicit RefString(std::string_view text) { own(text); }
  ~RefString() override;

  // A string made by a RefStringArena goes back to its block, any other to
  // the heap: `delete` works on both, whoever holds the last reference.
  static void operator delete(RefString* s, std::destroying_delete_t);

 private:
  friend class RefStringArena;
  friend struct RefStringBlock;
  void own(std::string_view text);

  const char* data_ = "";
  std::size_t size_ = 0;
  RefStringBlock* block_ = nullptr;
  bool owned_ = false;
};

// Ordered array; retains its elements.
class RefArray final : public Ref {
 public:
  static RefArray* create();
  // Retains every element of the other array (shallow copy).
  static RefArray* createWithArray(const RefArray* other);

  std::size_t count() const { return items_.size(); }
  Ref* getObjectAtIndex(std::size_t i) const {
    return i < items_.size() ? items_[i].get() : nullptr;
  }
  Ref* getLastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
  void addObject(Ref* obj) { items_.emplace_back(obj); }
  // Takes over the handle's reference: a fresh object needs no autorelease
  // to be owned by the array alone.
  void addObject(RefPtr<Ref>&& obj) { items_.push_back(std::move(obj)); }
  void reserve(std::size_t n) { items_.reserve(n); }
  // Appends the objects of [first, last), taking over their references and
  // leaving the handles empty.
  void adoptObjects(RefPtr<Ref>* first, RefPtr<Ref>* last);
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
  ~RefArray() override;
  // As RefString's: an array made by a RefStringArena goes back to its block.
  static void operator delete(RefArray* a, std::destroying_delete_t);

 private:
  friend class RefStringArena;
  friend struct RefStringBlock;
  // Storage from the document's arena, which outlives the array.
  explicit RefArray(std::pmr::memory_resource* storage) : items_(storage) {}

  std::pmr::vector<RefPtr<Ref>> items_;
  RefStringBlock* block_ = nullptr;
};

// String-keyed dictionary; retains its values. Entries sit in one vector:
// documents hold a dozen keys per dictionary, where contiguous entries beat a
// tree and building costs one allocation instead of one per entry. Up to
// kScanLimit entries are found by a scan, which at that size beats a binary
// search whose every step is a full string compare, and keep the order they
// were stored in (a document's order; a replaced value keeps its place), so
// that reading a document costs no sort. A dictionary that grows past the
// limit is put into key order and binary-searched from then on. Iteration
// follows the entries; allKeys() and the property-list writer give key
// order at every size. A document's dictionaries view their
// keys in the document's text (kept alive by their block, see
// RefStringArena); keys set by code are copied and owned here.
class RefDictionary final : public Ref {
 public:
  using Entry = std::pair<std::string_view, RefPtr<Ref>>;
  // An entry on its way in: the key is viewed where a reader found it.
  using PendingEntry = Entry;
  static constexpr std::size_t kScanLimit = 16;

  static RefDictionary* create();
  static RefDictionary* createWithDictionary(const RefDictionary* other);

  std::size_t count() const { return items_.size(); }
  // The stored object, or nullptr.
  Ref* objectForKey(std::string_view key) const;
  // The stored text when the value is a RefString, otherwise the empty string.
  std::string_view valueForKey(std::string_view key) const;
  // Replaces the value of an existing key; a null object removes the key.
  void setObject(Ref* obj, std::string_view key);
  // As above, taking over the handle's reference.
  void setObject(RefPtr<Ref>&& obj, std::string_view key);
  void removeObjectForKey(std::string_view key);
  void removeAllObjects();
  // In key order.
  std::vector<std::string> allKeys() const;
  void reserve(std::size_t n) { items_.reserve(n); }
  // Stores the entries of [first, last) as setObject would one by one (a
  // later duplicate key replaces an earlier one), copying their keys and
  // taking over their references.
  void adoptEntries(PendingEntry* first, PendingEntry* last);

  auto begin() const { return items_.cbegin(); }
  auto end() const { return items_.cend(); }

  RefDictionary() = default;
  ~RefDictionary() override;
  // As RefString's: a dictionary made by a RefStringArena goes back to its
  // block.
  static void operator delete(RefDictionary* d, std::destroying_delete_t);

 private:
  friend class RefStringArena;
  friend struct RefStringBlock;
  // Storage from the document's arena, which outlives the dictionary.
  explicit RefDictionary(std::pmr::memory_resource* storage) : items_(storage) {}
  std::pmr::vector<Entry>::const_iterator lowerBound(std::string_view key) const;
  std::pmr::vector<Entry>::const_iterator find(std::string_view key) const;
  // Stores entries into an empty dictionary, viewing their keys (the caller
  // guarantees the bytes outlive this dictionary); no value is null.
  void storeViewedEntries(PendingEntry* first, PendingEntry* last);
  void storeInArrivalOrder(PendingEntry* first, PendingEntry* last);
  void storeInKeyOrder(PendingEntry* first, PendingEntry* last);
  std::string_view ownedKey(std::string_view key);
  void dropKey(std::string_view key);

  std::pmr::vector<Entry> items_;
  // Copies of the keys set by code, freed with their entries.
  std::unique_ptr<std::vector<std::unique_ptr<char[]>>> ownedKeys_;
  RefStringBlock* block_ = nullptr;
};

// The three classes are final, so an exact type test answers what
// dynamic_cast would, without its walk over the class hierarchy: documents
// are read through these on every key.
template <class T>
T* refCast(Ref* object) {
  static_assert(std::is_final_v<T>);
  return object && typeid(*object) == typeid(T) ? static_cast<T*>(object) : nullptr;
}
template <class T>
const T* refCast(const Ref* object) {
  static_assert(std::is_final_v<T>);
  return object && typeid(*object) == typeid(T) ? static_cast<const T*>(object) : nullptr;
}

}  // namespace cf
