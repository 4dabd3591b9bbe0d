#include "engine/base/RefStringArena.h"

#include <cassert>
#include <new>

namespace cf {

// A header followed by room for kSlots strings. `holds` counts the strings
// made in the block that are still alive, plus one while an arena fills it.
struct RefStringBlock {
  static constexpr std::size_t kSlots = 64;
  std::size_t holds = 1;

  void* slot(std::size_t i) {
    return reinterpret_cast<unsigned char*>(this) + kHeader + i * sizeof(RefString);
  }
  static constexpr std::size_t kHeader =
      (sizeof(std::size_t) + alignof(RefString) - 1) / alignof(RefString) * alignof(RefString);
  static constexpr std::size_t kBytes = kHeader + kSlots * sizeof(RefString);

  static RefStringBlock* make() { return new (::operator new(kBytes)) RefStringBlock(); }
  void drop() {
    assert(holds > 0);
    if (--holds == 0) {
      this->~RefStringBlock();
      ::operator delete(static_cast<void*>(this), kBytes);
    }
  }
};

void RefString::operator delete(RefString* s, std::destroying_delete_t) {
  RefStringBlock* block = s->block_;
  s->~RefString();
  if (block)
    block->drop();
  else
    ::operator delete(static_cast<void*>(s), sizeof(RefString));
}

RefStringArena::~RefStringArena() {
  if (block_) block_->drop();
}

RefString* RefStringArena::make(std::string_view text) {
  if (!block_ || used_ == RefStringBlock::kSlots) {
    if (block_) block_->drop();
    block_ = RefStringBlock::make();
    used_ = 0;
  }
  auto* s = new (block_->slot(used_)) RefString();
  s->text_.assign(text);
  ++used_;
  s->block_ = block_;
  ++block_->holds;
  return s;
}

}  // namespace cf
