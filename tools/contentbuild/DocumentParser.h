#pragma once
// Second pass over a document source: the line tree becomes a DocumentModel.
// Every keyword and attribute is looked up in the tables of
// DocumentParser.cpp (documented in content/README.md); anything else is
// reported as "file:line: message".

#include <string>
#include <string_view>

#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/DocumentModel.h"

namespace cf::content {

// fileName is used in messages; when it ends in ".scene" or ".asset" the
// document's name must equal its stem, so outputs are found by file name.
DocumentModel parseDocument(std::string_view text, const std::string& fileName,
                            BuildErrors& errors);

}  // namespace cf::content
