#include "runtime/LHTagList.h"

#include "runtime/LHArray.h"
#include "runtime/LHNodeKeys.h"

namespace cf {

void LHTagList::assign(const LHArray* tags) {
  packed_.clear();
  if (!tags) return;
  for (const auto& element : *tags) {
    std::string_view text = LHTextOrEmpty(element.get());
    std::size_t size = text.size();
    do {
      unsigned char byte = size & 0x7f;
      size >>= 7;
      packed_.push_back(char(size ? byte | 0x80 : byte));
    } while (size);
    packed_.append(text);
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
