#pragma once
// Makes the many small objects of a document (leaf strings, and the
// dictionaries and arrays that hold them) in blocks instead of one heap
// allocation each. Every object keeps its block alive: a block goes back to
// the heap when the arena has moved on from it and the last of its objects is
// released, so objects retained past the document stay valid.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Collections.h"

namespace cf {

class RefStringArena {
 public:
  RefStringArena() = default;
  RefStringArena(const RefStringArena&) = delete;
  RefStringArena& operator=(const RefStringArena&) = delete;
  ~RefStringArena();

  // Each holds its one reference for the caller, as `new` would give.
  RefString* make(std::string_view text);
  RefDictionary* makeDictionary();
  RefArray* makeArray();

 private:
  template <class T>
  T* place();

  RefStringBlock* block_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace cf
