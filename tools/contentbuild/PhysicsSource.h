#pragma once
// The "physics" line of a node and its "fixture" and "polygon" lines, which
// become the node's "nodePhysics" dictionary. Keys are in the tables of
// PhysicsSource.cpp.

#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

void parsePhysicsLine(const SourceLine& line, NodeModel& node, SourceErrors& errors);

// The body and fixture keys of a physics line, with their defaults, for other
// sources that describe bodies (sprite-sheet frames).
void applyBodyKeys(const SourceLine& line, const char* what, ValueMap& out, SourceErrors& errors);
void applyFixtureKeys(const SourceLine& line, const char* what, ValueMap& out,
                      SourceErrors& errors);

}  // namespace cf::content
