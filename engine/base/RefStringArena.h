#pragma once
// Makes the many small objects of a document (leaf strings, and the
// dictionaries and arrays that hold them) in blocks instead of one heap
// allocation each, and keeps the document's text, which those strings and the
// dictionaries' keys view instead of copying. Every object keeps its block
// alive and every block the text: a block goes back to the heap when the
// arena has moved on from it and the last of its objects is released, the
// text with the last block, so objects retained past the document stay valid
// (and keep the whole text, a few times the size of what they hold, alive).
#include <algorithm>
#include <cstddef>
#include <new>
#include <string>
#include <string_view>

#include "engine/base/Collections.h"

namespace cf {

struct RefStringText;

class RefStringArena {
 public:
  RefStringArena();
  RefStringArena(const RefStringArena&) = delete;
  RefStringArena& operator=(const RefStringArena&) = delete;
  ~RefStringArena();

  // The document text, for a parser to fill and cut its strings in place.
  std::string& text();
  // Keeps `piece` (a text joined from parts) as long as the text; returns it.
  std::string_view keep(std::string piece);

  // Each holds its one reference for the caller, as `new` would give.
  // A string owning a copy of `text`.
  RefString* make(std::string_view text);
  // A string viewing `text`, which lies in text(), in a kept piece or in
  // static storage. Inline: a document makes one per leaf.
  RefString* view(std::string_view text) {
    RefString* s = new (nextSlot()) RefString();
    s->data_ = text.data();
    s->size_ = text.size();
    s->block_ = block_;
    return s;
  }
  RefDictionary* makeDictionary();
  RefArray* makeArray();
  // Stores entries into an empty dictionary as RefDictionary::adoptEntries
  // does, viewing the keys, which lie where view() texts may.
  static void fill(RefDictionary* dictionary, RefDictionary::PendingEntry* first,
                   RefDictionary::PendingEntry* last);

 private:
  friend struct RefStringBlock;
  // Room for one object of any of the three kinds.
  static constexpr std::size_t kSlotAlign =
      std::max({alignof(RefString), alignof(RefDictionary), alignof(RefArray)});
  static constexpr std::size_t kSlotBytes =
      (std::max({sizeof(RefString), sizeof(RefDictionary), sizeof(RefArray)}) + kSlotAlign - 1) /
      kSlotAlign * kSlotAlign;

  void* nextSlot() {
    if (next_ == end_) [[unlikely]]
      nextBlock();
    void* slot = next_;
    next_ += kSlotBytes;
    return slot;
  }
  void nextBlock();
  // Hands back the holds of the slots the arena leaves unused in its block.
  void leaveBlock();
  template <class T, class... Args>
  T* place(Args... args);

  RefStringText* text_;
  RefStringBlock* block_ = nullptr;
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
};

}  // namespace cf
