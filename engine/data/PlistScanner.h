#pragma once
// A single-pass reader for the plain form in which property lists are
// written: elements, text with the five named entities, an XML declaration
// and a plist DOCTYPE. It builds the containers straight from the bytes,
// without an intermediate XML tree. Anything else (comments, CDATA, numeric
// character references, unusual names, any error) makes it step aside, and
// the full XML reader handles the document and words the error.
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/base/Collections.h"

namespace cf::plist::detail {

// The root dictionary holding its one reference for the caller, or nullptr
// when the document is not in the plain form (or is broken).
RefDictionary* scanDictionary(const char* data, std::size_t size);

// The full XML reader alone (autoreleased, nullptr on failure), so that tests
// can hold the scanner's results against it.
RefDictionary* parseDictionaryFully(std::string_view xml, std::string* error);

}  // namespace cf::plist::detail
