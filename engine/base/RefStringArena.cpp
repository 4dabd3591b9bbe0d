#include "engine/base/RefStringArena.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <memory_resource>
#include <new>
#include <typeinfo>

namespace cf {

// The document text and the joined pieces beside it, and the storage of
// its containers' members, taken in a few large pieces and given back all at
// once; `holds` counts the blocks made for it, plus one for the arena.
struct RefStringText {
  std::size_t holds = 1;
  std::string text;
  std::deque<std::string> kept;
  std::pmr::monotonic_buffer_resource storage;

  void drop() {
    assert(holds > 0);
    if (--holds == 0) delete this;
  }
};

// A header followed by kSlots slots, each room for any one of the three
// document object kinds. `holds` counts the objects made in the block that
// are still alive, plus one while an arena fills it. An arena counts every
// slot as held when it takes the block and hands back those it leaves
// unused, so that making an object does not touch the header.
struct RefStringBlock {
  static constexpr std::size_t kSlots = 64;
  static constexpr std::size_t kSlotBytes = RefStringArena::kSlotBytes;
  static constexpr std::size_t kHeader =
      (sizeof(std::size_t) + sizeof(void*) + RefStringArena::kSlotAlign - 1) /
      RefStringArena::kSlotAlign * RefStringArena::kSlotAlign;
  static constexpr std::size_t kBytes = kHeader + kSlots * kSlotBytes;
  std::size_t holds = 1 + kSlots;
  RefStringText* text = nullptr;

  unsigned char* slots() { return reinterpret_cast<unsigned char*>(this) + kHeader; }

  static RefStringBlock* make(RefStringText* text) {
    auto* block = new (::operator new(kBytes)) RefStringBlock();
    block->text = text;
    ++text->holds;
    return block;
  }
  void drop(std::size_t n = 1) {
    assert(holds >= n);
    holds -= n;
    if (holds == 0) {
      RefStringText* t = text;
      this->~RefStringBlock();
      ::operator delete(static_cast<void*>(this), kBytes);
      t->drop();
    }
  }

  // Releases the members of a container that is going away. A leaf string
  // made in a block and held by nothing else is ended here rather than by
  // release() and its virtual delete, as a document's release is mostly
  // these; the leaves of one container lie in one block or two, so a run of
  // them hands its holds back in one step. Everything else is released as
  // usual.
  template <class It, class Member>
  static void releaseMembers(It first, It last, Member member) {
    RefStringBlock* run = nullptr;
    std::size_t ended = 0;
    for (; first != last; ++first) {
      RefPtr<Ref>& handle = member(*first);
      Ref* object = handle.get();
      // Comparing the addresses can only miss (with a second copy of the
      // type's information), and a miss is the usual release.
      RefString* leaf = object && &typeid(*object) == &typeid(RefString) && object->soleReference()
                            ? static_cast<RefString*>(object)
                            : nullptr;
      if (!leaf || !leaf->block_) {
        handle.reset();
        continue;
      }
      if (leaf->block_ != run) {
        if (run) run->drop(ended);
        run = leaf->block_;
        ended = 0;
      }
      handle.take();
      leaf->~RefString();
      ++ended;
    }
    if (run) run->drop(ended);
  }
};

namespace {

// The one way each kind is deleted, made in a block or on the heap.
template <class T>
void giveBack(T* object, RefStringBlock* block) {
  object->~T();
  if (block)
    block->drop();
  else
    ::operator delete(static_cast<void*>(object), sizeof(T));
}

}  // namespace

void RefString::operator delete(RefString* s, std::destroying_delete_t) {
  giveBack(s, s->block_);
}

void RefDictionary::operator delete(RefDictionary* d, std::destroying_delete_t) {
  giveBack(d, d->block_);
}

void RefArray::operator delete(RefArray* a, std::destroying_delete_t) {
  giveBack(a, a->block_);
}

RefDictionary::~RefDictionary() {
  RefStringBlock::releaseMembers(items_.begin(), items_.end(),
                                 [](Entry& e) -> RefPtr<Ref>& { return e.second; });
}

RefArray::~RefArray() {
  RefStringBlock::releaseMembers(items_.begin(), items_.end(),
                                 [](RefPtr<Ref>& item) -> RefPtr<Ref>& { return item; });
}

RefStringArena::RefStringArena() : text_(new RefStringText()) {}

RefStringArena::~RefStringArena() {
  leaveBlock();
  text_->drop();
}

void RefStringArena::leaveBlock() {
  if (block_) block_->drop(1 + std::size_t(end_ - next_) / kSlotBytes);
}

void RefStringArena::nextBlock() {
  leaveBlock();
  block_ = RefStringBlock::make(text_);
  next_ = block_->slots();
  end_ = next_ + RefStringBlock::kSlots * kSlotBytes;
}

std::string& RefStringArena::text() {
  return text_->text;
}

std::string_view RefStringArena::keep(std::string piece) {
  return text_->kept.emplace_back(std::move(piece));
}

template <class T, class... Args>
T* RefStringArena::place(Args... args) {
  T* object = new (nextSlot()) T(args...);
  object->block_ = block_;
  return object;
}

RefString* RefStringArena::make(std::string_view text) {
  RefString* s = place<RefString>();
  s->own(text);
  return s;
}

RefDictionary* RefStringArena::makeDictionary() {
  return place<RefDictionary>(&text_->storage);
}

RefArray* RefStringArena::makeArray() {
  return place<RefArray>(&text_->storage);
}

void RefStringArena::fill(RefDictionary* dictionary, RefDictionary::PendingEntry* first,
                          RefDictionary::PendingEntry* last) {
  assert(dictionary->block_ && dictionary->items_.empty());
  dictionary->storeViewedEntries(first, last);
}

}  // namespace cf
