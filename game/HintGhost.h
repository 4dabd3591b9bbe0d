#pragma once
// The ghost a hint shows where the next drop goes: the outline of the shape
// the queue hands out next, softly pulsing. It only draws: no body, no
// listener, nothing a drop or a touch could meet.

#include "game/ShapeOutline.h"

namespace cf {

class DrawNode;

// Autoreleased; place it at the drop point (its origin is the shape's
// centre) and turn it as the shape is turned.
DrawNode* CreateHintGhost(const ShapeOutline& outline);

}  // namespace cf
