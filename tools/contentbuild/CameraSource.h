#pragma once
// Cameras, parallaxes and parallax layers in sources. A camera or parallax
// names the node it follows by path (a sibling's name, or a path from the
// document's top such as /GameWorld/Walker); the writer turns it into that
// node's stable uuid. A camera always gets its follow settings (the runtime
// reads them only beside an "offset"), a layer its two ratios.

#include <functional>
#include <string>

#include "engine/base/Value.h"
#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/JointSource.h"
#include "tools/contentbuild/SourceTree.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

// A parallax layer is moved only as a direct child of a parallax; `parent`
// is nullptr at the top of the document. Other kinds pass.
bool parallaxLayerPlaced(const SourceLine& line, const NodeModel& node, const NodeModel* parent,
                         SourceErrors& errors);

// Defaults and the followed path made a uuid, for cameras, parallaxes and
// their layers; other kinds unchanged. `parentPath` is the node's parent's
// path; `error` reports a path that names no node.
void writeViewKeys(const NodeModel& node, const std::string& parentPath, const NodePaths& paths,
                   const std::string& documentName, ValueMap& out,
                   const std::function<void(const std::string&)>& error);

}  // namespace cf::content
