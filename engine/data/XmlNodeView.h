#pragma once
// Reads the links and texts of a parsed pugixml tree in place. Every
// accessor of pugi::xml_node is a call into the library, and a document
// reader makes half a dozen of them per element, as many as the parse
// itself costs. The node layout of the pinned pugixml version is read
// directly instead (bytes copied out, so no aliasing of the library's
// type). A new pugixml version stops the build here until the layout is
// checked again; the reader tests compare every step with the library's
// own accessors over a whole document.
#include <cstdint>
#include <cstring>
#include <pugixml.hpp>

static_assert(PUGIXML_VERSION == 1130,
              "check XmlNodeView's node layout against this pugixml version");
#ifdef PUGIXML_COMPACT
#error "XmlNodeView reads the default (non-compact) pugixml node layout"
#endif

namespace cf {

class XmlNodeView {
 public:
  XmlNodeView() = default;
  explicit XmlNodeView(pugi::xml_node node) : p_(node.internal_object()) {}

  explicit operator bool() const { return p_ != nullptr; }
  // node_null for an empty view, as the library gives.
  pugi::xml_node_type type() const {
    return p_ ? pugi::xml_node_type(field<std::uintptr_t>(kHeader) & kTypeMask) : pugi::node_null;
  }
  // "" when unset or for an empty view.
  const char* name() const { return text(kName); }
  const char* value() const { return text(kValue); }
  XmlNodeView firstChild() const { return link(kFirstChild); }
  XmlNodeView nextSibling() const { return link(kNextSibling); }
  pugi::xml_node node() const { return pugi::xml_node(p_); }

 private:
  // pugixml 1.13 xml_node_struct: header (type in the low four bits), name,
  // value, parent, first_child, prev_sibling_c, next_sibling,
  // first_attribute, one word each.
  static constexpr std::size_t kHeader = 0, kName = 1, kValue = 2, kFirstChild = 4,
                               kNextSibling = 6;
  static constexpr std::uintptr_t kTypeMask = 15;

  explicit XmlNodeView(pugi::xml_node_struct* p) : p_(p) {}
  template <class T>
  T field(std::size_t word) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(p_) + word * sizeof(void*), sizeof v);
    return v;
  }
  const char* text(std::size_t word) const {
    const char* s = p_ ? field<const char*>(word) : nullptr;
    return s ? s : "";
  }
  XmlNodeView link(std::size_t word) const {
    return XmlNodeView(p_ ? field<pugi::xml_node_struct*>(word) : nullptr);
  }

  pugi::xml_node_struct* p_ = nullptr;
};

}  // namespace cf
