/*
 * Typed reads fetch the element and then check its kind, so a mismatch ends as nullptr or empty
 * text, not a misread object.
 */
#include "runtime/LHArray.h"

#include "runtime/LHDictionary.h"

namespace cf {

LHDictionary* LHArray::dictAtIndex(std::size_t i) const {
  return LHDictionary::fromObject(objectAtIndex(i));
}

LHArray* LHArray::arrayAtIndex(std::size_t i) const {
  return fromObject(objectAtIndex(i));
}

std::string LHArray::stringAtIndex(std::size_t i) const {
  auto* s = refCast<RefString>(objectAtIndex(i));
  return s ? std::string(s->getString()) : std::string();
}

}  // namespace cf
