#pragma once
// The keys that a document node's load reads from its dictionary, found in
// one pass over its entries (a node has a dozen or so) instead of one search
// per key and step. Each is the stored object, or nullptr when missing.
//
// The node factory finds them once for the node it is creating and keeps
// them for the length of that creation (LHNodeKeysScope), so the kind's own
// initialisation and every load step after it ask without a second pass; a
// dictionary outside such a scope (a node built by code) is read afresh.

#include <optional>
#include <string_view>

#include "engine/base/Collections.h"

namespace cf {

class LHDictionary;

struct LHNodeKeys {
  // Read by the node factory
  Ref *name = nullptr, *nodeType = nullptr, *subclassNodeType = nullptr;
  // Generic info
  Ref *uuid = nullptr, *tags = nullptr, *userPropertyInfo = nullptr, *size = nullptr;
  Ref *colorOverlay = nullptr, *alpha = nullptr, *rotation = nullptr, *zOrder = nullptr;
  Ref* scale = nullptr;
  // Transformation info
  Ref *anchor = nullptr, *generalPosition = nullptr, *devicePositions = nullptr;
  // Pictures
  Ref *imageFileName = nullptr, *relativeImagePath = nullptr, *spriteName = nullptr;
  // Body, children and animations
  Ref *nodePhysics = nullptr, *children = nullptr, *animations = nullptr;

  // The keys of `dictionary` (all nullptr for nullptr).
  static LHNodeKeys of(const LHDictionary* dictionary);
  // One key of `dictionary`: no copy of the others when a creation of that
  // node is under way.
  static Ref* of(const LHDictionary* dictionary, Ref* LHNodeKeys::*key);
  // Calls f(const LHNodeKeys&) with the keys of `dictionary`, those of the
  // creation under way when it is that node's (no copy), else found afresh.
  template <class F>
  static decltype(auto) with(const LHDictionary* dictionary, F&& f) {
    if (const LHNodeKeys* found = inCreation(dictionary)) return f(*found);
    return f(of(dictionary));
  }
  // The keys of the creation under way when it is that of `dictionary`, else
  // nullptr.
  static const LHNodeKeys* inCreation(const LHDictionary* dictionary);
};

// Keeps the keys of one dictionary while a node is created from it; scopes
// nest with the tree, the innermost answering LHNodeKeys::of for its
// dictionary.
class LHNodeKeysScope {
 public:
  explicit LHNodeKeysScope(const LHDictionary* dictionary);
  ~LHNodeKeysScope();
  LHNodeKeysScope(const LHNodeKeysScope&) = delete;
  LHNodeKeysScope& operator=(const LHNodeKeysScope&) = delete;
  const LHNodeKeys& keys() const { return keys_; }

 private:
  friend struct LHNodeKeys;
  const LHDictionary* dictionary_;
  LHNodeKeys keys_;
  LHNodeKeysScope* outer_;
};

// The text of a document leaf, or nothing when the object is missing or not
// a leaf.
inline std::optional<std::string_view> LHTextOf(const Ref* value) {
  const auto* s = refCast<RefString>(value);
  if (!s) return std::nullopt;
  return s->getString();
}

// The text, or "" when the object is missing or not a leaf, as
// LHDictionary::valueForKey gives it.
inline std::string_view LHTextOrEmpty(const Ref* value) {
  const auto* s = refCast<RefString>(value);
  return s ? s->getString() : std::string_view();
}

}  // namespace cf
