#pragma once
// dynamic_cast with the answer remembered per dynamic type. A cross-cast
// (from one base to a sibling base) walks the whole class hierarchy on every
// call, and loading a document asks the same few questions of every node.
// For a given dynamic type the result is either always null or always the
// same offset from the source pointer, which holds as long as the classes
// involved use no virtual inheritance (none in this code base does).
#include <cstddef>
#include <type_traits>
#include <typeinfo>

namespace cf {

template <class To, class From>
To* cachedCast(From* from) {
  static_assert(std::is_polymorphic_v<From> && std::is_polymorphic_v<To>);
  if (!from) return nullptr;
  using Bytes = std::conditional_t<std::is_const_v<From>, const char*, char*>;
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
    bool found = false;
  };
  constexpr unsigned kSlots = 8;
  static thread_local Slot slots[kSlots];
  static thread_local unsigned next = 0;
  const std::type_info* type = &typeid(*from);
  for (const Slot& s : slots)
    if (s.type == type)
      return s.found ? reinterpret_cast<To*>(reinterpret_cast<Bytes>(from) + s.offset) : nullptr;
  To* to = dynamic_cast<To*>(from);
  Slot& s = slots[next++ % kSlots];
  s.type = type;
  s.found = to != nullptr;
  s.offset = to ? reinterpret_cast<Bytes>(to) - reinterpret_cast<Bytes>(from) : 0;
  return to;
}

}  // namespace cf
