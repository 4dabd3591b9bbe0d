#pragma once
// The mix-in of every document node, beside its engine base class: the
// editor's unique id, tags and user property; the keys common to all node
// dictionaries; child creation through the node factory; the runtime's type
// tests; and the lookups by which game code finds its nodes.
//
// Lookups walk engine children in order and only through runtime nodes: a
// plain engine node added by game code hides its subtree.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Collections.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "runtime/LHTagList.h"

namespace cf {

class LHArray;
class LHDictionary;
class LHUserPropertyProtocol;

// Makes a node from its dictionary, adds it to `parent` and loads it; returns
// the node (autoreleased, owned by the parent) or nullptr.
using LHNodeCreationFunction = std::function<Node*(LHDictionary* dictionary, Node* parent)>;

class LHNodeProtocol {
 public:
  LHNodeProtocol();
  virtual ~LHNodeProtocol();
  LHNodeProtocol(const LHNodeProtocol&) = delete;
  LHNodeProtocol& operator=(const LHNodeProtocol&) = delete;

  virtual std::string getUuid() const { return uuid_; }
  virtual void setUuid(const std::string& uuid) { uuid_ = uuid; }
  virtual std::vector<std::string> getTags() const { return tags_.toVector(); }
  // The texts of the array's elements, in order (nullptr clears).
  virtual void setTags(const LHArray* tags);
  virtual bool containsTag(const std::string& tag) const;
  // Owned by the node; nullptr when the document named no registered class.
  virtual LHUserPropertyProtocol* getUserProperty() const { return userProperty_.get(); }
  // Connects to other nodes once the whole tree exists (joints); true.
  virtual bool lateLoading() { return true; }

  // First runtime node below (depth-first, pre-order, not this node) whose
  // engine name / uuid equals the text exactly; nullptr when none.
  virtual Node* getChildNodeWithName(const std::string& name) const;
  virtual Node* getChildNodeWithUUID(const std::string& uuid) const;
  // New autoreleased array of the runtime nodes below, depth-first pre-order,
  // that carry any of the tags (any=true) or all of them (any=false). An
  // empty request matches nothing.
  virtual RefArray* getChildrenWithTags(const std::vector<std::string>& tags, bool any) const;

  // --- type tests; each answers true only in the class it names
  virtual bool isScene() const { return false; }
  virtual bool isBackUINode() const { return false; }
  virtual bool isGameWorldNode() const { return false; }
  virtual bool isUINode() const { return false; }
  virtual bool isSprite() const { return false; }
  virtual bool isAsset() const { return false; }
  virtual bool isBone() const { return false; }
  virtual bool isBoneNodes() const { return false; }
  virtual bool isNode() const { return false; }
  virtual bool isBezier() const { return false; }
  virtual bool isShape() const { return false; }
  // No class overrides it: joints are recognised by their joints mix-in.
  virtual bool isJoint() const { return false; }
  virtual bool isCamera() const { return false; }
  virtual bool isParallax() const { return false; }
  virtual bool isParallaxLayer() const { return false; }
  virtual bool isRopeJointNode() const { return false; }
  virtual bool isRevoluteJointNode() const { return false; }
  virtual bool isDistanceJointNode() const { return false; }
  virtual bool isLHWeldJointNode() const { return false; }
  virtual bool isPrismaticJointNode() const { return false; }
  virtual bool isWheelJointNode() const { return false; }
  virtual bool isPulleyJointNode() const { return false; }
  virtual bool isGearJointNode() const { return false; }
  virtual bool isWater() const { return false; }
  virtual bool isGravityArea() const { return false; }

  // The protocol part of an engine node; nullptr for plain engine nodes.
  static LHNodeProtocol* LHGetNodeProtocol(Node* node);
  static const LHNodeProtocol* LHGetNodeProtocol(const Node* node);
  // The engine node that carries the protocol, or nullptr.
  static Node* LHGetNode(LHNodeProtocol* protocol);
  static const Node* LHGetNode(const LHNodeProtocol* protocol);

  // The node factory: builds one child of `parent` from its dictionary by
  // "subclassNodeType" (asked of the scene) or "nodeType" (looked up in
  // LHNodeTypeRegistry). Joints are queued for the scene's late loading and
  // yield nullptr; unknown types print "UNKNOWN NODE TYPE ..." and yield
  // nullptr.
  static Node* createLHNodeWithDictionary(LHDictionary* dictionary, Node* parent);

  // New autoreleased array of every node of class T below `node`,
  // depth-first in child order; only runtime nodes are descended into.
  template <class T>
  static RefArray* getChildrenOfType(Node* node) {
    RefArray* found = RefArray::create();
    collectChildrenOfType<T>(node, found);
    return found;
  }
  // The first such node, or nullptr (no array is made).
  template <class T>
  static T* getFirstChildOfType(Node* node);

  // --- loading steps, in the order a node class calls them
  // name, uuid, tags, user property, size, colorOverlay, alpha, rotation,
  // zOrder, scale (each only when present, except uuid and tags).
  void loadGenericInfoFromDictionary(LHDictionary* dictionary);
  // "anchor" (y from the top) and "generalPosition" / "devicePositions".
  void loadTransformationInfoFromDictionary(LHDictionary* dictionary);
  void loadUserPropertyWithDictionary(LHDictionary* dictionary);
  // Runs the node factory for each element of "children", in order.
  void loadChildrenFromDictionary(LHDictionary* dictionary);

  // Engine position of a unit position (fractions of the design resolution,
  // y down). Top level (no parent, or a scene or layer parent): from the top
  // left of the design area plus the design offset. Nested: from the centre
  // of the parent, in design-resolution units.
  static Vec2 positionForNode(Node* node, Vec2 unitPosition);

  // Marks this node and every runtime node below it: the physics world is
  // being torn down, so bodies and joints are not removed one by one.
  void markAsB2WorldDirty();
  bool isB2WorldDirty() const { return b2WorldDirty_; }

 private:
  template <class T>
  static void collectChildrenOfType(Node* node, RefArray* found) {
    for (Node* child : node->getChildren()) {
      if (dynamic_cast<T*>(child)) found->addObject(child);
      if (LHGetNodeProtocol(child)) collectChildrenOfType<T>(child, found);
    }
  }

  // The carrying node, found by a cross-cast on first use (valid once the
  // node is constructed).
  Node* selfNode();
  const Node* selfNode() const;

  mutable Node* node_ = nullptr;
  std::string uuid_;
  LHTagList tags_;
  std::unique_ptr<LHUserPropertyProtocol> userProperty_;
  bool b2WorldDirty_ = false;
};

// The creator pattern of document node classes: builds a T, runs its
// initWithDictionary(dictionary, parent) and returns it autoreleased (kept
// alive by the parent it added itself to), or nullptr when the load fails.
template <class T>
T* LHCreateNode(LHDictionary* dictionary, Node* parent) {
  RefPtr<T> node = RefPtr<T>::adopt(new T());
  if (!node->initWithDictionary(dictionary, parent)) return nullptr;
  return node.autorelease();
}

template <class T>
T* LHNodeProtocol::getFirstChildOfType(Node* node) {
  for (Node* child : node->getChildren()) {
    if (auto* t = dynamic_cast<T*>(child)) return t;
    if (LHGetNodeProtocol(child))
      if (T* below = getFirstChildOfType<T>(child)) return below;
  }
  return nullptr;
}

}  // namespace cf
