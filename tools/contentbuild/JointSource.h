#pragma once
// Joint nodes in sources: eight keywords, one per joint class, each naming
// the two nodes it ties together by path (a sibling's name, or a path from
// the document's top such as /GameWorld/Post), with the class's own keys.
// The writer turns those paths into the nodes' stable uuids and fills in
// every key the runtime would otherwise read as 0.

#include <functional>
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/SourceTree.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

bool isJointKind(NodeKind kind);
// The document class of a joint kind ("LHRopeJoint"), or nullptr.
const char* jointTypeName(NodeKind kind);
// Required keys of the kind are present; a joint holds no lines.
bool checkJointNode(const SourceLine& line, const NodeModel& node, SourceErrors& errors);

// Every node path of the document (as the writer names them) and its kind.
using NodePaths = std::map<std::string, NodeKind>;
// Defaults, and node references made uuids. `parentPath` is the joint's
// parent's path; `error` reports a reference that names no fitting node.
void writeJointKeys(const NodeModel& joint, const std::string& parentPath, const NodePaths& paths,
                    const std::string& documentName, ValueMap& out,
                    const std::function<void(const std::string&)>& error);

}  // namespace cf::content
