#pragma once
// Moving points between the spaces of a level's nodes. Points are in points;
// a null node stands for the scene (window) space.

#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class Node;

// `point` of `node`'s parent space in the space of `other`'s parent.
Vec2 toParentSpaceOf(const Node* node, Vec2 point, const Node* other);
// The position of `hud`'s child `childName` in scene points; the origin
// when there is no such child (or no HUD).
Vec2 hudPoint(const Node* hud, const std::string& childName);
// Runs a move of `node` to `scenePoint` over `seconds`.
void moveInScene(Node* node, Vec2 scenePoint, float seconds);

}  // namespace cf
