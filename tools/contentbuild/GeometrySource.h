#pragma once
// The lines inside shapes and beziers, which describe geometry by points:
//
//   shape Rock image=stone.png
//     outline 0,-40 40,20 -40,20        # y down, from the shape's centre
//   bezier Hill closed=false
//     pt 0,0 out=40,-60                 # y down, from the bezier's position
//     pt 100,0 in=60,-60
//
// A shape's outline is triangulated by the build, so a designer never lists
// triangles; its texture coordinates stretch the picture over the outline's
// bounding box unless the texture is tiled.

#include "tools/contentbuild/DocumentModel.h"
#include "tools/contentbuild/SourceTree.h"
#include "tools/contentbuild/SourceValues.h"

namespace cf::content {

// Handles one line inside a shape or bezier; false when the line is not one
// of theirs (the caller reports it).
bool parseGeometryLine(const SourceLine& line, NodeModel& node, SourceErrors& errors);
// After the node's lines: a shape needs an outline, a bezier two points.
bool finishGeometry(const SourceLine& line, NodeModel& node, SourceErrors& errors);

}  // namespace cf::content
