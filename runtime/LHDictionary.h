#pragma once
// A read-only view over an engine dictionary loaded from a scene or asset
// document. Every leaf of a document is text; the accessors parse it on each
// read and give fixed values for missing keys, so callers never test for
// presence except before point reads and nested containers.
//
// The view has no state and is never constructed: LHDictionary::cast() turns
// the engine dictionary the property-list reader returned into its view, and
// ref() turns it back. Ownership stays with the engine dictionary.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/math/Geometry.h"

namespace cf {

class LHArray;

class LHDictionary {
 public:
  LHDictionary() = delete;
  LHDictionary(const LHDictionary&) = delete;
  LHDictionary& operator=(const LHDictionary&) = delete;

  // The view of an engine dictionary; nullptr stays nullptr.
  static LHDictionary* cast(RefDictionary* dictionary) {
    return reinterpret_cast<LHDictionary*>(dictionary);
  }
  static const LHDictionary* cast(const RefDictionary* dictionary) {
    return reinterpret_cast<const LHDictionary*>(dictionary);
  }
  // The view of an object that may be a dictionary; nullptr for anything else.
  static LHDictionary* fromObject(Ref* object) { return cast(refCast<RefDictionary>(object)); }

  RefDictionary* ref() { return reinterpret_cast<RefDictionary*>(this); }
  const RefDictionary* ref() const { return reinterpret_cast<const RefDictionary*>(this); }

  // The value's text, or "" when missing (or not a leaf).
  std::string stringForKey(std::string_view key) const;
  // Leading decimal prefix of the text ("12.5px" reads 12.5); 0 when none.
  float floatForKey(std::string_view key) const;
  // Leading integer prefix of the text; 0 when none.
  int intForKey(std::string_view key) const;
  // False for a missing key, "", "0" and "false"; true otherwise.
  bool boolForKey(std::string_view key) const;
  // "{x,y}"; (0,0) when missing or malformed. Readers test presence first.
  Vec2 pointForKey(std::string_view key) const;
  // "{w,h}"; zero size when missing or malformed.
  Size sizeForKey(std::string_view key) const;
  // "{{x,y},{w,h}}"; zero rect when missing or malformed.
  Rect rectForKey(std::string_view key) const;
  // "{{r,g},{b,a}}" with components 0..1, each times 255, truncated and kept
  // to the low 8 bits; alpha is ignored. Black when missing.
  Color3B colorForKey(std::string_view key) const;
  // The same colour from a text already found.
  static Color3B colorFromText(std::string_view text);

  // Presence test and raw lookup: the stored object or nullptr.
  Ref* objectForKey(std::string_view key) const { return ref()->objectForKey(key); }
  // The stored text, or nothing when the key is missing or not a leaf: a
  // presence test and a read in one lookup.
  std::optional<std::string_view> textForKey(std::string_view key) const;
  // The stored text ("" when missing or not a leaf), without copying; it
  // stays valid as long as the dictionary holds the value.
  std::string_view valueForKey(std::string_view key) const { return ref()->valueForKey(key); }
  // Nested containers; nullptr when missing or of another kind.
  LHDictionary* dictForKey(std::string_view key) const;
  LHArray* arrayForKey(std::string_view key) const;

  std::size_t count() const { return ref()->count(); }
  std::vector<std::string> allKeys() const { return ref()->allKeys(); }
  auto begin() const { return ref()->begin(); }
  auto end() const { return ref()->end(); }
};

}  // namespace cf
