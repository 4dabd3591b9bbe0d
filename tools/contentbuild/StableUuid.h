#pragma once
// Unique ids that depend only on where a node sits: the document name and the
// node's path of names. Rebuilding a document therefore gives the same ids,
// and editing one node does not renumber the others.

#include <string>
#include <string_view>

namespace cf::content {

// Upper-case 8-4-4-4-12 hex text, e.g. "3F2A9C1E-77B0-4D21-9E0A-5C6B7D8E9F01".
std::string stableUuid(std::string_view documentName, std::string_view nodePath);

}  // namespace cf::content
