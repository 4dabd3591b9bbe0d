#pragma once
// Lays a parsed document out as the keys the scene runtime reads: unit
// positions (y from the top), anchors (y from the top), sizes from the art,
// colours as {{r,g},{b,a}}, the shared device profiles, and a stable uuid for
// every node.

#include <set>
#include <string>

#include "engine/base/Value.h"
#include "tools/contentbuild/ArtRegistry.h"
#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/DocumentModel.h"

namespace cf::content {

struct WriteContext {
  const ArtRegistry* art = nullptr;
  std::set<std::string> assetFiles;  // asset documents that exist, e.g. "zone1.lhasset"
};

// Where the document lands below the resource root:
// "Publish/<name>.lhplist" or "Publish/<name>.lhasset.plist".
std::string documentOutputPath(const DocumentModel& doc);

// The document's root dictionary; problems (unknown images, frames, asset
// files) are appended to errors.
ValueMap buildDocumentMap(const DocumentModel& doc, const WriteContext& context,
                          BuildErrors& errors);

}  // namespace cf::content
