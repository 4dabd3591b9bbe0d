/*
 * Collects a node's known keys in one pass over its dictionary and shares them for as long as the
 * node is being created. A scope scans on construction and becomes the innermost of a per-thread
 * chain linked through outer_. Lookups first ask that innermost scope and scan afresh when it
 * belongs to another dictionary. The results are plain pointers to the stored objects, so the
 * dictionary must keep its values while they are in use.
 */
#include "runtime/LHNodeKeys.h"

#include <cstring>
#include <string_view>

#include "runtime/LHDictionary.h"

namespace cf {

namespace {

thread_local LHNodeKeysScope* gInnermost = nullptr;

// `key` (already known to be as long as the literal) is the literal.
template <std::size_t N>
bool is(std::string_view key, const char (&literal)[N]) {
  // N counts the literal's terminating zero, hence N - 1. The key must already have that length,
  // or memcmp could read past its end.
  return std::memcmp(key.data(), literal, N - 1) == 0;
}

// Sorted by length first: one comparison of the length, then at most a few
// fixed-size compares per entry.
void take(LHNodeKeys& k, std::string_view key, Ref* v) {
  // Each literal must sit under the case of its own length: "rotation" has 8 letters, so it would
  // never match under another case. Unknown keys are ignored.
  switch (key.size()) {
    case 4:
      if (is(key, "name"))
        k.name = v;
      else if (is(key, "uuid"))
        k.uuid = v;
      else if (is(key, "tags"))
        k.tags = v;
      else if (is(key, "size"))
        k.size = v;
      break;
    case 5:
      if (is(key, "alpha"))
        k.alpha = v;
      else if (is(key, "scale"))
        k.scale = v;
      break;
    case 6:
      if (is(key, "zOrder"))
        k.zOrder = v;
      else if (is(key, "anchor"))
        k.anchor = v;
      break;
    case 8:
      if (is(key, "nodeType"))
        k.nodeType = v;
      else if (is(key, "rotation"))
        k.rotation = v;
      else if (is(key, "children"))
        k.children = v;
      break;
    case 10:
      if (is(key, "spriteName"))
        k.spriteName = v;
      else if (is(key, "animations"))
        k.animations = v;
      break;
    case 11:
      if (is(key, "nodePhysics")) k.nodePhysics = v;
      break;
    case 12:
      if (is(key, "colorOverlay")) k.colorOverlay = v;
      break;
    case 13:
      if (is(key, "imageFileName")) k.imageFileName = v;
      break;
    case 15:
      if (is(key, "generalPosition"))
        k.generalPosition = v;
      else if (is(key, "devicePositions"))
        k.devicePositions = v;
      break;
    case 16:
      if (is(key, "subclassNodeType"))
        k.subclassNodeType = v;
      else if (is(key, "userPropertyInfo"))
        k.userPropertyInfo = v;
      break;
    case 17:
      if (is(key, "relativeImagePath")) k.relativeImagePath = v;
      break;
    default:
      break;
  }
}

LHNodeKeys scan(const LHDictionary* dictionary) {
  LHNodeKeys k;
  if (!dictionary) return k;
  for (const auto& [key, value] : *dictionary) take(k, key, value.get());
  return k;
}

}  // namespace

const LHNodeKeys* LHNodeKeys::inCreation(const LHDictionary* dictionary) {
  // Only the innermost scope is asked, so while a child is being created its parent's dictionary
  // is scanned again. The last test keeps a null dictionary from matching a scope opened on null.
  if (gInnermost && gInnermost->dictionary_ == dictionary && dictionary) return &gInnermost->keys_;
  return nullptr;
}

LHNodeKeys LHNodeKeys::of(const LHDictionary* dictionary) {
  if (const LHNodeKeys* found = inCreation(dictionary)) return *found;
  return scan(dictionary);
}

Ref* LHNodeKeys::of(const LHDictionary* dictionary, Ref* LHNodeKeys::*key) {
  if (const LHNodeKeys* found = inCreation(dictionary)) return found->*key;
  return scan(dictionary).*key;
}

LHNodeKeysScope::LHNodeKeysScope(const LHDictionary* dictionary)
    : dictionary_(dictionary), keys_(scan(dictionary)), outer_(gInnermost) {
  // outer_ has already saved the previous scope in the initialiser list, so scopes must end in
  // reverse order of creation for the chain to be restored correctly.
  gInnermost = this;
}

LHNodeKeysScope::~LHNodeKeysScope() {
  gInnermost = outer_;
}

}  // namespace cf
