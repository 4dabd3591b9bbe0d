/*
 * Walks a node tree depth first and writes one line per node, the parent before its children. Each
 * line starts with the class and name, then position, anchor and size. Values at their defaults,
 * such as scale 1 or opacity 255, are left out to keep lines short. Bodies, joints and animations
 * follow when the node has them.
 */
#include "tools/doctree/TreePrinter.h"

#include <box2d/box2d.h>
#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/Node.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/animation/LHAnimationDescription.h"
#include "runtime/physics/LHBodyKinds.h"
#include "runtime/physics/LHBodyShape.h"
#include "runtime/physics/LHJointDescription.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {
namespace {

std::string className(const Node* node) {
  // Dereferencing the pointer makes typeid report the object's real class rather than Node.
  const char* mangled = typeid(*node).name();
  int status = 0;
  // The demangler returns memory from malloc, so the pointer releases it with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Searching backwards from position 0 can match only at the start, so cf::LHScene becomes
  // LHScene while a cf:: further in stays.
  if (name.rfind("cf::", 0) == 0) name.erase(0, 4);
  return name;
}

std::string fmt(const char* format, double a, double b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

// Adds nothing for a node without a physics body. Fixtures are counted on the Box2D body, shapes
// come from the protocol's own list, so the two numbers can differ.
void printBody(std::ostream& out, Node* node) {
  auto* physics = dynamic_cast<LHPhysicsProtocol*>(node);
  if (!physics || !physics->getBox2dBody()) return;
  b2Body* body = physics->getBox2dBody();
  int fixtures = 0;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
  out << " body=" << bodyTypeName(int(body->GetType())) << " fixtures=" << fixtures;
  if (!physics->getBodyShapes().empty()) {
    out << " shapes=[";
    bool first = true;
    for (const auto& shape : physics->getBodyShapes()) {
      out << (first ? "" : ",") << '"' << shape->getShapeName() << '"';
      first = false;
    }
    out << "]";
  }
}

void printNode(std::ostream& out, Node* node, int depth) {
  // Two spaces a level: a grandchild of the root, at depth 2, is indented by four.
  out << std::string(std::size_t(depth) * 2, ' ') << className(node);
  if (!node->getName().empty()) out << " \"" << node->getName() << '"';
  if (auto* protocol = dynamic_cast<LHNodeProtocol*>(node)) {
    if (!protocol->getUuid().empty()) out << " uuid=" << protocol->getUuid();
    auto tags = protocol->getTags();
    if (!tags.empty()) {
      out << " tags=[";
      for (std::size_t i = 0; i < tags.size(); ++i) out << (i ? "," : "") << tags[i];
      out << "]";
    }
  }
  out << " pos=" << fmt("(%.1f,%.1f)", node->getPositionX(), node->getPositionY());
  if (node->getRotation() != 0) out << " rot=" << fmt("%.1f%.0s", node->getRotation(), 0);
  if (node->getScaleX() != 1 || node->getScaleY() != 1)
    out << " scale=" << fmt("(%.3g,%.3g)", node->getScaleX(), node->getScaleY());
  out << " anchor=" << fmt("(%.3g,%.3g)", node->getAnchorPoint().x, node->getAnchorPoint().y);
  out << " size="
      << fmt("(%.1f,%.1f)", node->getContentSize().width, node->getContentSize().height);
  if (node->getLocalZOrder() != 0) out << " z=" << node->getLocalZOrder();
  if (node->getOpacity() != 255) out << " opacity=" << int(node->getOpacity());
  if (!node->isVisible()) out << " hidden";
  printBody(out, node);
  std::string joint = LHJointDescription::describeJointNode(node);
  if (!joint.empty()) out << " [" << joint << "]";
  std::string animations = LHAnimationDescription::describeAnimations(node);
  if (!animations.empty()) out << " {" << animations << "}";
  out << '\n';
  for (Node* child : node->getChildren()) printNode(out, child, depth + 1);
}

}  // namespace

// A null root prints nothing; printNode itself relies on a valid node.
void printNodeTree(std::ostream& out, Node* root) {
  if (root) printNode(out, root, 0);
}

}  // namespace cf
