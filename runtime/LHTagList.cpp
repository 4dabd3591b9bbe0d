/*
 * Packs a node's tags into one string: assign measures every tag, sizes the buffer once and fills
 * it, while the readers decode through forEach, which must follow the same length format.
 */
#include "runtime/LHTagList.h"

#include "runtime/LHArray.h"
#include "runtime/LHNodeKeys.h"

namespace cf {

namespace {

// Bytes of the length prefix of a tag of `size` bytes.
std::size_t prefixBytes(std::size_t size) {
  // Even an empty tag takes one byte; 127 still fits in one, 128 needs two.
  std::size_t bytes = 1;
  while (size >>= 7) ++bytes;
  return bytes;
}

}  // namespace

void LHTagList::assign(const LHArray* tags) {
  packed_.clear();
  if (!tags) return;
  std::size_t total = 0;
  for (const auto& element : *tags) {
    std::size_t size = LHTextOrEmpty(element.get()).size();
    total += prefixBytes(size) + size;
  }
  packed_.resize(total);
  char* out = packed_.data();
  for (const auto& element : *tags) {
    std::string_view text = LHTextOrEmpty(element.get());
    std::size_t size = text.size();
    do {
      // A length of 300 is written as 0xAC, 0x02: the low bits 44 with the high bit set, then 2.
      unsigned char byte = size & 0x7f;
      size >>= 7;
      *out++ = char(size ? byte | 0x80 : byte);
    } while (size);
    text.copy(out, text.size());
    out += text.size();
  }
}

bool LHTagList::contains(std::string_view tag) const {
  bool found = false;
  forEach([&](std::string_view own) { found = found || own == tag; });
  return found;
}

std::vector<std::string> LHTagList::toVector() const {
  std::vector<std::string> tags;
  forEach([&](std::string_view tag) { tags.emplace_back(tag); });
  return tags;
}

}  // namespace cf
