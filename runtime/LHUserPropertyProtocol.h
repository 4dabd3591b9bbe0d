#pragma once
// Base of the small records of named values the level editor attaches to a
// node ("userPropertyName" + "userPropertyInfo"). The runtime knows no
// concrete classes: game code registers a maker per class name before the
// first document loads, e.g.
//
//   LHUserPropertyProtocol::registerClass("LevelPos", [](Node* node) {
//     return std::unique_ptr<LHUserPropertyProtocol>(LevelPos::customClassInstanceWithNode(node));
//   });
//
// Registration is explicit (not a static initialiser) because the game is a
// static library whose unreferenced objects the linker drops.

#include <functional>
#include <memory>
#include <string>

namespace cf {

class LHDictionary;
class Node;

class LHUserPropertyProtocol {
 public:
  // Makes an instance bound to `node` with every value at its default.
  using Maker = std::function<std::unique_ptr<LHUserPropertyProtocol>(Node* node)>;

  explicit LHUserPropertyProtocol(Node* node = nullptr) : node_(node) {}
  virtual ~LHUserPropertyProtocol() = default;
  LHUserPropertyProtocol(const LHUserPropertyProtocol&) = delete;
  LHUserPropertyProtocol& operator=(const LHUserPropertyProtocol&) = delete;

  // The registered class name; "" for the base.
  virtual std::string getClassName() const { return {}; }
  // Reads the keys present in "userPropertyInfo"; absent keys keep defaults.
  virtual void setPropertiesFromDictionary(LHDictionary* /*dictionary*/) {}

  // The node the property belongs to (not owned).
  Node* getNode() const { return node_; }
  void setNode(Node* node) { node_ = node; }

  // Replaces any maker of that name. An empty maker unregisters it.
  static void registerClass(const std::string& className, Maker maker);
  static bool isClassRegistered(const std::string& className);
  // A new instance for the class name, or nullptr when none is registered.
  static std::unique_ptr<LHUserPropertyProtocol> createWithClassName(const std::string& className,
                                                                     Node* node);

 protected:
  Node* node_ = nullptr;
};

}  // namespace cf
