#pragma once
// Prints a loaded node tree, one node a line, indented by depth: what a level
// designer needs to see where a document put things.

#include <ostream>

namespace cf {

class Node;

void printNodeTree(std::ostream& out, Node* root);

}  // namespace cf
