#pragma once
// The "anim" line of a node, its "track" lines and their "key" lines, which
// become one element of the node's "animations" array. Track kinds are in
// the table of AnimationSource.cpp.

#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

void parseAnimationLine(const SourceLine& line, NodeModel& node, SourceErrors& errors);

}  // namespace cf::content
