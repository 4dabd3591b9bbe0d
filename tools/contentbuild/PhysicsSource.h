#pragma once
// The "physics" line of a node and its "fixture" and "polygon" lines, which
// become the node's "nodePhysics" dictionary. Keys are in the tables of
// PhysicsSource.cpp.

#include "tools/contentbuild/DocumentSpec.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

void parsePhysicsLine(const SourceLine& line, NodeSpec& node, SourceErrors& errors);

}  // namespace cf::content
