#pragma once
// A node's tags, packed into one string: each tag is its length (seven bits
// a byte, low bits first, the high bit saying another byte follows) and then
// its bytes. A node's usual two or three short tags fit inside the string
// itself, so a loaded node owns no tag allocations; any text, with any bytes,
// reads back as it was stored.

#include <string>
#include <string_view>
#include <vector>

namespace cf {

class LHArray;

class LHTagList {
 public:
  // The texts of the array's elements, in order; nullptr clears.
  void assign(const LHArray* tags);
  bool empty() const { return packed_.empty(); }
  bool contains(std::string_view tag) const;
  std::vector<std::string> toVector() const;

  // Calls f(std::string_view) for each tag, in order.
  template <class F>
  void forEach(F&& f) const {
    const char* p = packed_.data();
    const char* end = p + packed_.size();
    while (p < end) {
      std::size_t size = 0;
      for (unsigned shift = 0;; shift += 7) {
        unsigned char byte = static_cast<unsigned char>(*p++);
        size |= std::size_t(byte & 0x7f) << shift;
        if (!(byte & 0x80)) break;
      }
      f(std::string_view(p, size));
      p += size;
    }
  }

 private:
  std::string packed_;
};

}  // namespace cf
