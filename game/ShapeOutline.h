#pragma once
// The outline of a shape as its body has it, for drawing where a shape will
// be: a body is cut into convex pieces (at most eight corners each), and the
// outline is the edge of their union, the seams between pieces left out.
// Points are node points around the body's origin (the sprite's centre), y up.

#include <vector>

#include "engine/math/Geometry.h"

class b2Body;

namespace cf {

// Closed loops, each a list of corners (the last joins the first).
using ShapeOutline = std::vector<std::vector<Vec2>>;

// The loops around the union of convex pieces that meet edge to edge (an
// edge may end partway along its neighbour's). Pieces of either winding;
// the loops come out counter-clockwise. Pieces with fewer than three corners
// are skipped.
ShapeOutline OutlineOfPieces(const std::vector<std::vector<Vec2>>& pieces);

// A body's fixtures, in points: its polygons joined by OutlineOfPieces, and
// each circle a loop of its own. Empty without a body or fixtures.
ShapeOutline OutlineOfBody(const b2Body* body);

}  // namespace cf
