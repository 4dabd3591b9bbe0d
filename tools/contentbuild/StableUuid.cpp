/*
 * Hashes a document name and a node path into 128 bits and prints them as uuid-shaped text. Two
 * FNV-1a passes over the same key, with different seeds, give the two halves, and the first half
 * is folded into the second before its final mixing.
 */
#include "tools/contentbuild/StableUuid.h"

#include <cstdint>
#include <cstdio>

namespace cf::content {

namespace {

uint64_t fnv1a(std::string_view s, uint64_t seed) {
  uint64_t h = seed;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

// Spreads FNV's weak low bits over the whole word.
uint64_t mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

std::string stableUuid(std::string_view documentName, std::string_view nodePath) {
  std::string key;
  key.reserve(documentName.size() + nodePath.size() + 1);
  // The 0x1f byte keeps "ab" with "c" apart from "a" with "bc".
  key.append(documentName).append("\x1f").append(nodePath);
  uint64_t hi = mix(fnv1a(key, 0xcbf29ce484222325ULL));
  uint64_t lo = mix(fnv1a(key, 0x84222325cbf29ce4ULL) ^ hi);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%04X-%012llX", unsigned(hi >> 32),
                unsigned((hi >> 16) & 0xffff), unsigned(hi & 0xffff), unsigned(lo >> 48),
                static_cast<unsigned long long>(lo & 0xffffffffffffULL));
  return buf;
}

}  // namespace cf::content
