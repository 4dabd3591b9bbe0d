#include "runtime/LHNodeProtocol.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/base/CachedCast.h"
#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/base/ShortDecimal.h"
#include "engine/core/Director.h"
#include "engine/data/TextGeometry.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHDocumentBuild.h"
#include "runtime/LHNodeKeys.h"
#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/LHScene.h"
#include "runtime/LHUserPropertyProtocol.h"

namespace cf {

namespace {

// Scenes and the three layers: their children are placed from the top left
// of the design area rather than from the parent's centre.
bool isTopLevelContainer(const Node* node) {
  const LHNodeProtocol* p = LHNodeProtocol::LHGetNodeProtocol(node);
  return p && (p->isScene() || p->isGameWorldNode() || p->isUINode() || p->isBackUINode());
}

// The value of the text last read for one key. The editor writes the
// anchor, scale, size and colour of every node, nearly always as the same
// text (the defaults): such a node takes the value read before instead of
// reading the numbers again.
template <class T>
class LastRead {
 public:
  template <class Read>
  T operator()(std::string_view text, Read read) {
    if (!known_ || text != text_) {
      value_ = read(text);
      text_.assign(text);
      known_ = true;
    }
    return value_;
  }

 private:
  std::string text_;
  T value_{};
  bool known_ = false;
};

// One per key read through them; loads run on one thread at a time.
thread_local LastRead<Vec2> gLastAnchor, gLastScale;
thread_local LastRead<Size> gLastSize;
thread_local LastRead<Color3B> gLastColor;

// The very same float: -0 is not 0, and NaN is always set.
bool sameFloat(float a, float b) {
  return std::memcmp(&a, &b, sizeof a) == 0 && !std::isnan(a);
}

// Colour, opacity, rotation, z order and scale; all but the z order set only
// where they differ from the node's own: documents spell out the defaults on
// nearly every node, and setting a value a node already has would only redo
// what it is (a sprite's corner colours, a carrier's body and children).
void loadLooksAndPose(Node* node, const LHNodeKeys& keys) {
  if (keys.colorOverlay) {
    Color3B color = gLastColor(LHTextOrEmpty(keys.colorOverlay), LHDictionary::colorFromText);
    if (color != node->getColor()) node->setColor(color);
  }
  if (auto alpha = LHTextOf(keys.alpha)) {
    float value = floatPrefix(*alpha);
    // "nan" passes through clamp, and converting it is undefined.
    auto opacity = uint8_t(std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 255.0f));
    if (opacity != node->getOpacity()) node->setOpacity(opacity);
  }
  if (auto rotationText = LHTextOf(keys.rotation)) {
    float rotation = floatPrefix(*rotationText);
    if (!sameFloat(rotation, node->getRotation())) node->setRotation(rotation);
  }
  if (const auto* z = refCast<RefString>(keys.zOrder)) node->setLocalZOrder(z->intValue());
  if (auto scaleText = LHTextOf(keys.scale)) {
    Vec2 scale = gLastScale(*scaleText, PointFromString);
    if (!sameFloat(scale.x, node->getScaleX())) node->setScaleX(scale.x);
    if (!sameFloat(scale.y, node->getScaleY())) node->setScaleY(scale.y);
  }
}

}  // namespace

LHNodeProtocol::LHNodeProtocol() = default;

LHNodeProtocol::~LHNodeProtocol() = default;

Node* LHNodeProtocol::selfNode() {
  if (!node_) node_ = cachedCast<Node>(this);
  return node_;
}

const Node* LHNodeProtocol::selfNode() const {
  if (!node_) node_ = cachedCast<Node>(const_cast<LHNodeProtocol*>(this));
  return node_;
}

void LHNodeProtocol::setTags(const LHArray* tags) {
  tags_.assign(tags);
}

bool LHNodeProtocol::containsTag(const std::string& tag) const {
  return tags_.contains(tag);
}

Node* LHNodeProtocol::getChildNodeWithName(const std::string& name) const {
  const Node* self = selfNode();
  if (!self) return nullptr;
  for (Node* child : self->getChildren()) {
    LHNodeProtocol* protocol = LHGetNodeProtocol(child);
    if (!protocol) continue;
    if (child->getName() == name) return child;
    if (Node* found = protocol->getChildNodeWithName(name)) return found;
  }
  return nullptr;
}

Node* LHNodeProtocol::getChildNodeWithUUID(const std::string& uuid) const {
  const Node* self = selfNode();
  if (!self) return nullptr;
  for (Node* child : self->getChildren()) {
    LHNodeProtocol* protocol = LHGetNodeProtocol(child);
    if (!protocol) continue;
    if (protocol->uuid_ == uuid) return child;
    if (Node* found = protocol->getChildNodeWithUUID(uuid)) return found;
  }
  return nullptr;
}

RefArray* LHNodeProtocol::getChildrenWithTags(const std::vector<std::string>& tags,
                                              bool any) const {
  RefArray* found = RefArray::create();
  const Node* self = selfNode();
  if (!self) return found;
  for (Node* child : self->getChildren()) {
    LHNodeProtocol* protocol = LHGetNodeProtocol(child);
    if (!protocol) continue;
    std::size_t matches = 0;
    protocol->tags_.forEach([&](std::string_view own) {
      matches += std::size_t(std::count(tags.begin(), tags.end(), own));
    });
    bool include = any ? matches > 0 : (matches > 0 && matches == tags.size());
    if (include) found->addObject(child);
    RefArray* below = protocol->getChildrenWithTags(tags, any);
    for (const auto& node : *below) found->addObject(node.get());
  }
  return found;
}

LHNodeProtocol* LHNodeProtocol::LHGetNodeProtocol(Node* node) {
  return cachedCast<LHNodeProtocol>(node);
}

const LHNodeProtocol* LHNodeProtocol::LHGetNodeProtocol(const Node* node) {
  return cachedCast<const LHNodeProtocol>(node);
}

Node* LHNodeProtocol::LHGetNode(LHNodeProtocol* protocol) {
  return cachedCast<Node>(protocol);
}

const Node* LHNodeProtocol::LHGetNode(const LHNodeProtocol* protocol) {
  return cachedCast<const Node>(protocol);
}

Node* LHNodeProtocol::createLHNodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!dictionary) return nullptr;
  // The keys stay found while the node loads: its kind and every load step
  // read them from here.
  LHNodeKeysScope scope(dictionary);
  const LHNodeKeys& keys = scope.keys();
  const std::string name(LHTextOrEmpty(keys.name));
  if (!LHDocumentBuild::admitNode(name)) return nullptr;
  LHDocumentBuild::NodeScope building(name);
  const std::string_view nodeType = LHTextOrEmpty(keys.nodeType);
  LHScene* scene = LHScene::sceneOfNode(parent);

  const std::string_view subclassType = LHTextOrEmpty(keys.subclassNodeType);
  if (!subclassType.empty()) {
    const std::string subclass(subclassType), type(nodeType);
    LHNodeCreationFunction create;
    if (scene) create = scene->createNodeObjectForSubclassWithName(subclass, type);
    if (create) {
      Node* node = create(dictionary, parent);
      if (node && scene && LHNodeTypeRegistry::isJointNode(node, type))
        scene->addLateLoadingNode(node);
      return node;
    }
    logFormat(
        "Scene",
        "WARNING: Expected a class of type %s subclassed from %s but nothing was returned. "
        "Check your \"createNodeObjectForSubclassWithName\" method and make sure you return a "
        "valid creation function.",
        inputExcerpt(subclassType).c_str(), inputExcerpt(nodeType).c_str());
  }

  const LHNodeTypeRegistry::Entry* entry = LHNodeTypeRegistry::find(nodeType);
  if (!entry) {
    logFormat("Scene", "UNKNOWN NODE TYPE %s", inputExcerpt(nodeType).c_str());
    return nullptr;
  }
  if (entry->isJoint) {
    if (!LHDocumentBuild::admitJoint(name)) return nullptr;
    // Joints connect to their bodies once the whole tree exists.
    if (scene)
      if (Node* joint = entry->create(dictionary, parent)) scene->addLateLoadingNode(joint);
    return nullptr;
  }
  return entry->create(dictionary, parent);
}

void LHNodeProtocol::loadGenericInfoFromDictionary(LHDictionary* dictionary) {
  Node* node = selfNode();
  if (!node || !dictionary) return;
  LHNodeKeys::with(dictionary, [&](const LHNodeKeys& keys) {
    if (auto name = LHTextOf(keys.name)) node->setName(std::string(*name));
    auto uuid = LHTextOf(keys.uuid);
    setUuid(uuid ? std::string(*uuid) : std::string());
    setTags(LHArray::fromObject(keys.tags));
    if (keys.userPropertyInfo) loadUserPropertyWithDictionary(dictionary);
    if (auto size = LHTextOf(keys.size)) node->setContentSize(gLastSize(*size, SizeFromString));
    loadLooksAndPose(node, keys);
  });
}

void LHNodeProtocol::loadTransformationInfoFromDictionary(LHDictionary* dictionary) {
  Node* node = selfNode();
  if (!node || !dictionary) return;
  LHNodeKeys::with(dictionary, [&](const LHNodeKeys& keys) {
    if (auto anchorText = LHTextOf(keys.anchor)) {
      Vec2 read = gLastAnchor(*anchorText, PointFromString);
      Vec2 anchor(read.x, 1.0f - read.y);
      const Vec2& own = node->getAnchorPoint();
      if (!sameFloat(anchor.x, own.x) || !sameFloat(anchor.y, own.y)) node->setAnchorPoint(anchor);
    }
    auto general = LHTextOf(keys.generalPosition);
    if (!general) return;
    Vec2 position = positionForNode(node, PointFromString(*general));
    if (LHDictionary* devicePositions = LHDictionary::fromObject(keys.devicePositions)) {
      std::string_view text = devicePositions->valueForKey(LHScene::screenSizeKey());
      if (!text.empty()) position = positionForNode(node, PointFromString(text));
    }
    node->setPosition(position);
  });
}

void LHNodeProtocol::loadUserPropertyWithDictionary(LHDictionary* dictionary) {
  LHDictionary* info = LHDictionary::fromObject(LHNodeKeys::of(dictionary).userPropertyInfo);
  if (!info) return;
  auto property = LHUserPropertyProtocol::createWithClassName(
      dictionary->stringForKey("userPropertyName"), selfNode());
  if (!property) return;
  property->setPropertiesFromDictionary(info);
  userProperty_ = std::move(property);
}

void LHNodeProtocol::loadChildrenFromDictionary(LHDictionary* dictionary) {
  Node* node = selfNode();
  LHArray* children = LHArray::fromObject(LHNodeKeys::of(dictionary, &LHNodeKeys::children));
  if (!node || !children) return;
  node->reserveChildren(node->getChildrenCount() + children->count());
  for (std::size_t i = 0; i < children->count(); ++i)
    if (LHDictionary* child = children->dictAtIndex(i)) createLHNodeWithDictionary(child, node);
}

Vec2 LHNodeProtocol::positionForNode(Node* node, Vec2 u) {
  Node* parent = node ? node->getParent() : nullptr;
  LHScene* scene = LHScene::sceneOfNode(parent ? parent : node);
  // A node not yet in a tree (joint nodes read their transform before their
  // parent adds them) belongs to the scene being loaded.
  if (!scene) scene = LHScene::sceneBeingLoaded();
  if (!scene) scene = dynamic_cast<LHScene*>(Director::getInstance()->getRunningScene());
  Size design = scene ? scene->getDesignResolutionSize() : Size();
  Vec2 offset = scene ? scene->getDesignOffset() : Vec2();
  float w = design.width, h = design.height;
  if (!parent || isTopLevelContainer(parent)) return {w * u.x + offset.x, h - h * u.y + offset.y};
  Size p = parent->getContentSize();
  return {w * u.x + p.width * 0.5f, p.height - h * u.y - p.height * 0.5f};
}

void LHNodeProtocol::markAsB2WorldDirty() {
  b2WorldDirty_ = true;
  Node* node = selfNode();
  if (!node) return;
  // Runtime nodes under plain engine nodes are marked too.
  std::vector<Node*> pending(node->getChildren().begin(), node->getChildren().end());
  while (!pending.empty()) {
    Node* child = pending.back();
    pending.pop_back();
    if (LHNodeProtocol* protocol = LHGetNodeProtocol(child)) protocol->b2WorldDirty_ = true;
    pending.insert(pending.end(), child->getChildren().begin(), child->getChildren().end());
  }
}

}  // namespace cf
