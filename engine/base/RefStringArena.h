#pragma once
// Makes the many small leaf strings of a document in blocks instead of one
// heap allocation each. Every string keeps its block alive: a block goes back
// to the heap when the arena has moved on from it and the last of its strings
// is released, so strings retained past the document stay valid.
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

  // A string holding its one reference for the caller, as `new` would give.
  RefString* make(std::string_view text);

 private:
  RefStringBlock* block_ = nullptr;
  std::size_t used_ = 0;
};

}  // namespace cf
