#pragma once
// A read-only view over an engine array from a document (see LHDictionary.h
// for how views are made). Elements are texts, dictionaries or arrays.

#include <string>

#include "engine/base/Collections.h"

namespace cf {

class LHDictionary;

class LHArray {
 public:
  LHArray() = delete;
  LHArray(const LHArray&) = delete;
  LHArray& operator=(const LHArray&) = delete;

  static LHArray* cast(RefArray* array) { return reinterpret_cast<LHArray*>(array); }
  static const LHArray* cast(const RefArray* array) {
    return reinterpret_cast<const LHArray*>(array);
  }
  static LHArray* fromObject(Ref* object) { return cast(refCast<RefArray>(object)); }

  RefArray* ref() { return reinterpret_cast<RefArray*>(this); }
  const RefArray* ref() const { return reinterpret_cast<const RefArray*>(this); }

  std::size_t count() const { return ref()->count(); }
  // nullptr past the end.
  Ref* objectAtIndex(std::size_t i) const { return ref()->getObjectAtIndex(i); }
  // The element as a dictionary or array view; nullptr when it is another kind.
  LHDictionary* dictAtIndex(std::size_t i) const;
  LHArray* arrayAtIndex(std::size_t i) const;
  // The element's text; "" when it is not a leaf.
  std::string stringAtIndex(std::size_t i) const;

  auto begin() const { return ref()->begin(); }
  auto end() const { return ref()->end(); }
};

}  // namespace cf
