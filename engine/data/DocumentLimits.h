#pragma once
// How much one document may ask the game to build. Each limit is far above
// any real level or sheet (a level holds a few hundred nodes, a path a few
// dozen points, a sheet about a hundred frames) and well below where a
// hostile document would stall the load or the frame: past one, the document
// is refused with one line naming the file and the node.
//
// Listed for level designers in content/README.md ("Limits").

#include <cstddef>

namespace cf::doclimits {

// Nodes one scene document builds, counting every node of the assets it
// places each time it places them (nested assets multiply).
inline constexpr std::size_t kMaxNodes = 10000;
// Points in one list of a node: the control points of a bezier, the outline
// points or the triangle corners of a textured shape, the vertices of all
// the fixture polygons of one body shape. A bezier control point is drawn as
// 25 line points, so 1,000 of them are 25,000 points a frame.
inline constexpr std::size_t kMaxPoints = 1000;
// Joints one scene document builds (assets included).
inline constexpr std::size_t kMaxJoints = 1000;
// Frames in one sprite-sheet description.
inline constexpr std::size_t kMaxSheetFrames = 4096;

}  // namespace cf::doclimits
