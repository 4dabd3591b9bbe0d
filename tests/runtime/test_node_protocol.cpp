// The node protocol: placement from unit positions, the common keys, the
// lookups in their exact order, user properties, and the node factory's
// subclass, unknown-type and joint paths.
#include <gtest/gtest.h>

#include "RuntimeTestSupport.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNode.h"
#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/LHUserPropertyProtocol.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHJointsProtocol.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedRegistrations.h"

namespace cf {
namespace {

using namespace testing_support;

// Runs scene documents through the loader and checks the tree that comes out: where nodes land,
// what their keys set, what a lookup finds and what the node factory makes. The NodesScene tests
// call load(), which starts the engine at a screen size and then reads one shared document into
// the fixture's scene; several other tests write a document of their own. The engine is started
// before a load because placement depends on the screen. Counter, MyNode and ProbeJoint play the
// part of user classes, and must be made known to the loader before the document naming them is
// read.
std::vector<std::string> namesOf(RefArray* nodes) {
  std::vector<std::string> names;
  for (const auto& n : *nodes) {
    auto* node = static_cast<Node*>(n.get());
    names.push_back(node->getName() + ":" + LHNodeProtocol::LHGetNodeProtocol(node)->getUuid());
  }
  return names;
}

// Loading is left to each test instead of a SetUp() so that a test can pick its own screen size,
// or write its own document and assign scene itself. The RefPtr holds the scene for the length of
// the test, so the raw pointers from named() stay usable while their nodes remain in the tree.
class NodesScene : public ::testing::Test {
 protected:
  void load(int w = 1024, int h = 768) {
    startEngine(w, h);
    scene = LHScene::createWithContentOfFile("Publish/nodes.lhplist");
    ASSERT_TRUE(scene);
  }
  Node* named(const std::string& name) { return scene->getChildNodeWithName(name); }
  RefPtr<LHScene> scene;
};

// The expected values are in the parent's coordinates with y pointing up. A nested position counts
// from the parent's centre: {0,0} in a 100x50 parent is (100/2, 50/2) = (50, 25).
TEST_F(NodesScene, TopLevelAndNestedPositions) {
  load();
  struct Case {
    std::string name;
    Vec2 expected;
  } cases[] = {
      {"boxParent", {512, 384}},  // top level: from the top left of the design
      {"centre", {50, 25}},       // nested {0,0}: the centre of a 100x50 parent
      {"offCentre", {152.4f, -51.8f}},
      {"perScreen", {768, 192}},  // the current screen's "devicePositions" entry
  };
  for (const Case& c : cases) {
    Node* n = named(c.name);
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_TRUE(n->getPosition().fuzzyEquals(c.expected, 1e-3f))
        << c.name << " at " << n->getPosition().x << "," << n->getPosition().y;
  }
}

// The same node lands on (768, 192) at 1024x768. Here no entry fits the 1136x640 screen, so the
// general position decides, which shows that the entry is picked by the running screen and not by
// the document alone.
TEST_F(NodesScene, OtherScreenUsesGeneralPosition) {
  load(1136, 640);
  EXPECT_TRUE(named("perScreen")->getPosition().fuzzyEquals(Vec2(256, 576), 1e-3f));
}

TEST_F(NodesScene, PositionsIncludeTheDesignOffsetAtTopLevelOnly) {
  // The device is 2272x1280 at ratio 2, so the scene measures 1136x640 points against a design of
  // 1024x768. Half the difference is the offset: (1136 - 1024) / 2 = 56 and (640 - 768) / 2 = -64.
  startEngine(2272, 1280);
  std::string path = writeDocument(
      "offset.lhplist",
      plistDoc("<key>aspect</key><integer>2</integer>" + str("designResolution", "{1024,768}") +
               arr("devices", device("{2272,1280}", 2, "hd")) +
               arr("children", node("LHNode", "top",
                                    str("generalPosition", "{0.5,0.5}") + str("size", "{100,50}") +
                                        arr("children", node("LHNode", "inner",
                                                             str("generalPosition", "{0,0}")))))));
  scene = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(scene);
  // Half the design is (512, 384), and the offset moves it to (568, 320). The inner node gets no
  // offset of its own, since its parent already carries it; adding it again would shift nested
  // nodes twice.
  EXPECT_TRUE(named("top")->getPosition().fuzzyEquals(Vec2(512 + 56, 384 - 64), 1e-3f));
  EXPECT_TRUE(named("inner")->getPosition().fuzzyEquals(Vec2(50, 25), 1e-3f));
}

TEST_F(NodesScene, CommonKeys) {
  load();
  Node* corner = named("cornerAnchor");
  EXPECT_EQ(corner->getAnchorPoint(), Vec2(0, 1));
  EXPECT_EQ(corner->getContentSize(), Size(10, 10));
  Node* styled = named("styled");
  EXPECT_FLOAT_EQ(styled->getRotation(), 30);
  EXPECT_EQ(styled->getOpacity(), 127);
  EXPECT_EQ(styled->getColor(), Color3B(255, 127, 0));
  EXPECT_EQ(styled->getLocalZOrder(), 3);
  EXPECT_FLOAT_EQ(styled->getScaleX(), 2);
  EXPECT_FLOAT_EQ(styled->getScaleY(), -1);
  EXPECT_EQ(styled->getContentSize(), Size(8, 4));
  // Keys that are absent leave the engine's defaults.
  EXPECT_EQ(corner->getRotation(), 0);
  EXPECT_EQ(corner->getOpacity(), 255);
  EXPECT_EQ(corner->getColor(), Color3B::WHITE());
  // The uuid and the tags are kept by the protocol, not by the engine node. When their keys are
  // absent they read as an empty string and an empty list, so callers need no separate test for
  // "not set".
  EXPECT_EQ(LHNodeProtocol::LHGetNodeProtocol(corner)->getUuid(), "");
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(corner)->getTags().empty());
}

TEST_F(NodesScene, NameAndUuidLookupsAreDepthFirstPreOrder) {
  load();
  // The grandchild under "first" comes before the second child named "target".
  Node* target = named("target");
  ASSERT_NE(target, nullptr);
  // The two nodes named "target" can only be told apart by uuid, so this is what proves which one
  // the name lookup reached first.
  EXPECT_EQ(LHNodeProtocol::LHGetNodeProtocol(target)->getUuid(), "u-grand");
  // A name lookup stops at the grandchild, so the second "target" is reached through its uuid.
  EXPECT_EQ(scene->getChildNodeWithUUID("u-second")->getName(), "target");
  EXPECT_EQ(scene->getChildNodeWithUUID("u-box")->getName(), "boxParent");
  EXPECT_EQ(named("nobody"), nullptr);
  EXPECT_EQ(scene->getChildNodeWithUUID("nobody"), nullptr);
  // A lookup does not match the node it starts from.
  auto* ui = LHNodeProtocol::LHGetNodeProtocol(named("ui"));
  EXPECT_EQ(ui->getChildNodeWithName("ui"), nullptr);
}

TEST_F(NodesScene, TagLookups) {
  load();
  // With any set, one shared tag is enough; without it a node must carry all the tags asked for.
  // The rows together fix the tags: "first" has A, B and C but no X, "u-grand" has A, B and X, and
  // "u-second" has A but none of B, C or X. An empty request finds nothing in either mode,
  // although "all of no tags" would logically fit any node. Results are compared in order, so the
  // depth-first order is checked as well.
  struct Case {
    std::vector<std::string> tags;
    bool any;
    std::vector<std::string> expected;
  } cases[] = {
      {{"A"}, true, {"first:u-first", "target:u-grand", "target:u-second"}},
      {{"A", "B"}, false, {"first:u-first", "target:u-grand"}},
      {{"X", "C"}, true, {"first:u-first", "target:u-grand"}},
      {{"A", "X"}, false, {"target:u-grand"}},
      {{}, true, {}},
      {{}, false, {}},
      {{"sceneTag"}, true, {}},  // the node searched from is not included
  };
  for (const Case& c : cases)
    EXPECT_EQ(namesOf(scene->getChildrenWithTags(c.tags, c.any)), c.expected)
        << c.tags.size() << " any=" << c.any;
  auto* first = LHNodeProtocol::LHGetNodeProtocol(named("first"));
  EXPECT_TRUE(first->containsTag("B"));
  // Tags are compared with their case.
  EXPECT_FALSE(first->containsTag("b"));
}

// Tags are kept packed with their lengths: any text reads back exactly,
// whatever its length (one, two or three length bytes) or bytes.
TEST(LHNodeTags, AnyTextReadsBackAsStored) {
  // The lengths sit on both sides of a step in the stored length: 127 still fits in seven bits,
  // 128 does not, and 20000 is past the 16383 that fourteen bits can hold. The texts with a zero
  // byte are built with an explicit size, because a plain literal would end at that byte. "\x80"
  // has its high bit set, so it would show up a reader that takes text for a length.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {""},
      {"A", "", "ALL"},
      {std::string(127, 'x'), std::string(128, 'y'), "z"},
      {std::string(20000, 'w')},
      {std::string("a\0b", 3), "a", std::string(1, '\x80')},
  };
  for (const auto& tags : cases) {
    RefPtr<RefArray> array = RefArray::create();
    for (const std::string& t : tags) array->addObject(RefString::create(t));
    RefPtr<LHNode> node = LHNode::createWithName("n");
    // Setting the tags stores them in packed form, and getTags() has to rebuild the list from it
    // with empty texts and order intact.
    node->setTags(LHArray::cast(array.get()));
    EXPECT_EQ(node->getTags(), tags) << tags.size();
    for (const std::string& t : tags) EXPECT_TRUE(node->containsTag(t));
    // Whole tags only: no prefix, no tag run into the next.
    EXPECT_FALSE(node->containsTag(std::string("a\0", 2)));
    // "AALL" is what the tags "A", "" and "ALL" look like when written one after another. A search
    // through the packed bytes that ignored the lengths would find it in the third case.
    EXPECT_FALSE(node->containsTag("AALL"));
  }
  RefPtr<LHNode> node = LHNode::createWithName("n");
  // A null array is accepted and gives a node without tags.
  node->setTags(nullptr);
  EXPECT_TRUE(node->getTags().empty());
}

// Lookups go down only through nodes that have the protocol. A plain engine node has none, so the
// walk stops there, and a runtime node below it is found neither by name nor by class.
TEST_F(NodesScene, PlainEngineNodeHidesItsSubtree) {
  load();
  Node* plain = Node::create();
  named("ui")->addChild(plain);
  LHNode* hidden = LHNode::createWithName("hidden");
  plain->addChild(hidden);
  EXPECT_EQ(named("hidden"), nullptr);
  RefArray* found = LHNodeProtocol::getChildrenOfType<LHNode>(scene.get());
  EXPECT_FALSE(found->containsObject(hidden));
  // Class lookups test plain children but do not descend into them.
  EXPECT_TRUE(LHNodeProtocol::getChildrenOfType<Node>(scene.get())->containsObject(plain));
}

TEST_F(NodesScene, ClassLookupsAndTypeTests) {
  load();
  // The counts come from the contents of the shared document: adding a sprite or a world to it
  // means changing them here.
  EXPECT_EQ(LHNodeProtocol::getChildrenOfType<LHGameWorldNode>(scene.get())->count(), 1u);
  EXPECT_EQ(LHNodeProtocol::getChildrenOfType<LHSprite>(scene.get())->count(), 3u);
  Node* sprite = named("boxParent");
  LHNodeProtocol* p = LHNodeProtocol::LHGetNodeProtocol(sprite);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isSprite());
  // isNode() asks for the plain LHNode kind, not for "is an engine node": the sprite is a Node and
  // still answers false.
  EXPECT_FALSE(p->isNode());
  // LHGetNode() undoes LHGetNodeProtocol(): going from node to protocol and back has to end at the
  // same node object.
  EXPECT_EQ(LHNodeProtocol::LHGetNode(p), sprite);
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(named("world"))->isGameWorldNode());
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(named("ui"))->isUINode());
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(named("back"))->isBackUINode());
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(named("styled"))->isNode());
  EXPECT_TRUE(scene->isScene());
  EXPECT_TRUE(LHScene::isLHScene(scene.get()));
  RefPtr<Node> plain = Node::create();
  // Null is the normal answer for a node without the protocol, and null in gives null out. Code
  // that walks engine children can therefore ask about any child and needs only one check on the
  // result.
  EXPECT_EQ(LHNodeProtocol::LHGetNodeProtocol(plain.get()), nullptr);
  EXPECT_EQ(LHNodeProtocol::LHGetNodeProtocol(static_cast<Node*>(nullptr)), nullptr);
}

// Unlike the lookups, this mark has to pass through plain nodes. The runtime node put below one is
// out of reach for a name lookup, yet it must still learn that the world above it has changed.
TEST_F(NodesScene, WorldDirtyMarksRuntimeNodesBelowPlainOnes) {
  load();
  Node* plain = Node::create();
  named("world")->addChild(plain);
  LHNode* below = LHNode::createWithName("below");
  plain->addChild(below);
  LHNodeProtocol::LHGetNodeProtocol(named("world"))->markAsB2WorldDirty();
  EXPECT_TRUE(below->isB2WorldDirty());
  EXPECT_TRUE(LHNodeProtocol::LHGetNodeProtocol(named("offCentre"))->isB2WorldDirty());
  // The mark stays within the world's subtree; a node elsewhere in the scene keeps its state.
  EXPECT_FALSE(LHNodeProtocol::LHGetNodeProtocol(named("first"))->isB2WorldDirty());
}

// Nodes in a row mostly repeat one text for a key, and what was read for it
// is taken again: a changed text, or the same text under another key, still
// reads as itself.
TEST(LHNodeLoad, RepeatedTextsOfANodeRowReadAsThemselves) {
  startEngine();
  struct Looks {
    const char *anchor, *scale, *color, *size;
    Vec2 expectedAnchor, expectedScale;
    Color3B expectedColor;
    Size expectedSize;
  };
  // The document's anchor counts y from the top and the engine's from the bottom, so y becomes 1 -
  // y. For {0.5,0.5} that changes nothing, which is why the other two rows use corners: {0,0}
  // gives (0, 1) and {1,1} gives (1, 0). In the colour text the first three numbers times 255 are
  // red, green and blue, so {{1,0},{0,1}} is (255, 0, 0).
  const Looks defaults{"{0.5,0.5}",  "{1,1}", "{{1,1},{1,1}}", "{10,10}",
                       {0.5f, 0.5f}, {1, 1},  {255, 255, 255}, {10, 10}};
  const Looks changed{"{0,0}", "{2,3}", "{{1,0},{0,1}}", "{4,5}",
                      {0, 1},  {2, 3},  {255, 0, 0},     {4, 5}};
  // Each text is another key's default.
  const Looks swapped{"{1,1}", "{0.5,0.5}",  "{{0,0},{0,1}}", "{1,1}",
                      {1, 0},  {0.5f, 0.5f}, {0, 0, 0},       {1, 1}};
  // The order is the test. "b" repeats "a", so its values may be reused; "c" changes each text;
  // "d" goes back to the earlier ones; "e" uses texts already read under another key. "{1,1}" was
  // a scale of (1, 1) before, and as an anchor it must now give (1, 0), so a value remembered by
  // text alone would be wrong.
  const std::pair<const char*, Looks> cases[] = {
      {"a", defaults}, {"b", defaults}, {"c", changed}, {"d", defaults}, {"e", swapped}};
  std::string nodes;
  for (const auto& [name, l] : cases)
    nodes += node("LHNode", name,
                  str("anchor", l.anchor) + str("scale", l.scale) + str("colorOverlay", l.color) +
                      str("size", l.size));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(writeDocument("rows.lhplist", scene(nodes)));
  ASSERT_TRUE(s);
  for (const auto& [name, l] : cases) {
    Node* n = s->getChildNodeWithName(name);
    ASSERT_NE(n, nullptr) << name;
    EXPECT_EQ(n->getAnchorPoint(), l.expectedAnchor) << name;
    EXPECT_EQ(Vec2(n->getScaleX(), n->getScaleY()), l.expectedScale) << name;
    EXPECT_EQ(n->getColor(), l.expectedColor) << name;
    EXPECT_EQ(n->getContentSize(), l.expectedSize) << name;
  }
}

// --- user properties

class Counter : public LHUserPropertyProtocol {
 public:
  using LHUserPropertyProtocol::LHUserPropertyProtocol;
  std::string getClassName() const override { return "Counter"; }
  // The value is only touched when the key is there, so that a missing key can be told from a
  // count of zero.
  void setPropertiesFromDictionary(LHDictionary* d) override {
    if (d->objectForKey("count")) count = d->floatForKey("count");
  }
  // Starts at -1, a value no document in these tests supplies, so an untouched count is easy to
  // recognise.
  float count = -1;
};

// Each node's load reads its own dictionary: a parent's steps after its
// children (animations) must not see the keys of the last child loaded,
// nor a child those of its parent.
TEST(LHNodeLoad, EachNodeReadsItsOwnKeysAroundItsChildren) {
  startEngine();
  // Builds an animation marked active and with no properties: enough for the node to own and
  // select it, without moving anything.
  auto animation = [](const std::string& name) {
    return arr("animations", item(str("name", name) + num("fps", 60) + num("totalFrames", 60) +
                                  yes("active") + dict("properties", "")));
  };
  // Puts the same id in the uuid and the tags and adds a rotation of its own, so keys read from a
  // neighbour's dictionary show up in several values at once.
  auto own = [](const std::string& id, int degrees) {
    return str("uuid", id) + "<key>tags</key><array><string>" + id + "</string></array>" +
           str("rotation", std::to_string(degrees));
  };
  std::string path = writeDocument(
      "ownkeys.lhplist",
      scene(node("LHNode", "parent",
                 own("p", 10) + animation("parentSpin") +
                     arr("children",
                         node("LHNode", "plain", own("c", 20)) +
                             node("LHNode", "animated",
                                  own("a", 30) + animation("childSpin") +
                                      arr("children", node("LHNode", "last", own("s", 40)))))) +
            node("LHNode", "after", own("n", 50))));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  // "animated" is the critical row. Its child "last" is loaded before its own animations are read
  // and has none, so reading from the wrong dictionary would lose "childSpin". "plain" covers the
  // other direction: it must not pick up "parentSpin" from its parent. "after" follows a finished
  // subtree and has to start afresh.
  const struct {
    const char* name;
    const char* uuid;
    float rotation;
    const char* animation;  // nullptr: none
  } cases[] = {
      {"parent", "p", 10, "parentSpin"},
      {"plain", "c", 20, nullptr},
      {"animated", "a", 30, "childSpin"},
      {"after", "n", 50, nullptr},
  };
  for (const auto& c : cases) {
    auto* n = dynamic_cast<LHNode*>(s->getChildNodeWithName(c.name));
    ASSERT_NE(n, nullptr) << c.name;
    EXPECT_EQ(n->getUuid(), c.uuid) << c.name;
    EXPECT_EQ(n->getTags(), std::vector<std::string>{c.uuid}) << c.name;
    EXPECT_FLOAT_EQ(n->getRotation(), c.rotation) << c.name;
    LHAnimation* active = n->getActiveAnimation();
    EXPECT_EQ(active ? active->name() : "none", c.animation ? c.animation : "none") << c.name;
    // The list may be null when a node has no animations, so null and an empty list both count as
    // 0.
    EXPECT_EQ(n->getAnimations() ? n->getAnimations()->count() : 0u, c.animation ? 1u : 0u)
        << c.name;
  }
}

TEST(LHUserProperty, RegisteredClassesAreMadeAndFilled) {
  startEngine();
  // The document names the class only as text, so the class has to be registered before the load,
  // and the object must stay in scope until the load is done.
  test::ScopedUserPropertyClass counter("Counter",
                                        [](Node* n) { return std::make_unique<Counter>(n); });
  std::string path = writeDocument(
      "props.lhplist",
      scene(node("LHNode", "counted",
                 str("userPropertyName", "Counter") + dict("userPropertyInfo", str("count", "7"))) +
            node("LHNode", "defaults",
                 str("userPropertyName", "Counter") + dict("userPropertyInfo", "")) +
            node("LHNode", "unknown",
                 str("userPropertyName", "Nobody") + dict("userPropertyInfo", str("count", "1"))) +
            node("LHNode", "noInfo", str("userPropertyName", "Counter"))));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  auto property = [&](const std::string& name) {
    return LHNodeProtocol::LHGetNodeProtocol(s->getChildNodeWithName(name))->getUserProperty();
  };
  auto* counted = dynamic_cast<Counter*>(property("counted"));
  ASSERT_NE(counted, nullptr);
  EXPECT_EQ(counted->getClassName(), "Counter");
  // The document holds "7" as text, and floatForKey() turns it into a number.
  EXPECT_FLOAT_EQ(counted->count, 7);
  EXPECT_EQ(counted->getNode(), s->getChildNodeWithName("counted"));
  auto* defaults = dynamic_cast<Counter*>(property("defaults"));
  ASSERT_NE(defaults, nullptr);
  // An empty info dictionary still creates the object and fills nothing in, so count keeps its
  // initial -1.
  EXPECT_FLOAT_EQ(defaults->count, -1);
  // An unregistered class costs the node its property but not its place in the tree: property()
  // finds the node and reads null from it.
  EXPECT_EQ(property("unknown"), nullptr);
  // The class is registered here, but without "userPropertyInfo" no object is made. An empty
  // dictionary and a missing one are thus different cases.
  EXPECT_EQ(property("noInfo"), nullptr);
}

// --- the node factory

class MyNode : public LHNode {
 public:
  // Has the signature the factory calls, dictionary first and then parent, so its address can be
  // handed back as a creation function.
  static Node* create(LHDictionary* d, Node* parent) { return LHCreateNode<MyNode>(d, parent); }
};

class SubclassScene : public LHScene {
 public:
  // The scene asks this when a node names a subclass. An empty function means "not known here", on
  // which the loader prints its warning and makes the base type.
  LHNodeCreationFunction createNodeObjectForSubclassWithName(const std::string& subclass,
                                                             const std::string&) override {
    if (subclass == "MyNode") return &MyNode::create;
    return {};
  }
};

// The scene is made by hand because the loader has to call the override above, and
// LHScene::createWithContentOfFile() would make a plain LHScene. adopt() takes over the reference
// that new gives, without adding one. The returned pointer takes its own reference before s gives
// up the first, so the scene outlives this function; if the load fails, s frees it on the way out.
RefPtr<LHScene> loadSubclassScene(const std::string& path) {
  RefPtr<SubclassScene> s = RefPtr<SubclassScene>::adopt(new SubclassScene());
  if (!s->initWithContentOfFile(path)) return nullptr;
  return RefPtr<LHScene>(s.get());
}

TEST(LHNodeFactory, SubclassesUnknownTypesAndFallbacks) {
  startEngine();
  std::string path =
      writeDocument("factory.lhplist",
                    scene(node("LHNode", "mine", str("subclassNodeType", "MyNode")) +
                          node("LHNode", "fallback", str("subclassNodeType", "Stranger")) +
                          node("LHMystery", "mystery", arr("children", node("LHNode", "lost"))) +
                          node("LHNode", "emptySubclass", str("subclassNodeType", ""))));
  RefPtr<LHScene> s;
  std::string out = test::captureLog([&] { s = loadSubclassScene(path); });
  ASSERT_TRUE(s);
  // The whole log is compared, so it also proves that "mine" and "emptySubclass" print nothing: an
  // empty subclass name counts as no subclass.
  EXPECT_EQ(out,
            "Scene: WARNING: Expected a class of type Stranger subclassed from LHNode but nothing "
            "was returned. Check your \"createNodeObjectForSubclassWithName\" method and make "
            "sure you return a valid creation function.\nScene: UNKNOWN NODE TYPE LHMystery\n");
  EXPECT_NE(dynamic_cast<MyNode*>(s->getChildNodeWithName("mine")), nullptr);
  Node* fallback = s->getChildNodeWithName("fallback");
  ASSERT_NE(fallback, nullptr);
  // The two casts together show the fallback to be the base class: an LHNode, but not a MyNode.
  EXPECT_EQ(dynamic_cast<MyNode*>(fallback), nullptr);
  EXPECT_NE(dynamic_cast<LHNode*>(fallback), nullptr);
  EXPECT_EQ(s->getChildNodeWithName("mystery"), nullptr);
  // Nothing below an unknown type is loaded, even when the child's own type is known.
  EXPECT_EQ(s->getChildNodeWithName("lost"), nullptr);
  EXPECT_NE(s->getChildNodeWithName("emptySubclass"), nullptr);
  // Document order is engine child order.
  std::vector<std::string> order;
  for (Node* n : s->getChildren()) order.push_back(n->getName());
  EXPECT_EQ(order, (std::vector<std::string>{"mine", "fallback", "emptySubclass"}));
}

// A joint stand-in: it checks at late loading that both its nodes exist.
class ProbeJoint : public LHNode {
 public:
  static Node* create(LHDictionary* d, Node* parent) { return LHCreateNode<ProbeJoint>(d, parent); }
  // Looks its partners up by name at the moment of the call, so the result records how much of the
  // tree existed then. Returning true reports the joint as finished, and the scene then drops it
  // from its queue.
  bool lateLoading() override {
    auto* s = dynamic_cast<LHScene*>(getScene());
    sawBothNodes = s && s->getChildNodeWithName("spriteA") && s->getChildNodeWithName("spriteB");
    ++lateLoads;
    return true;
  }
  bool sawBothNodes = false;
  int lateLoads = 0;
};

TEST(LHNodeFactory, JointsConnectAfterTheWholeTreeExists) {
  startEngine();
  // The joint flag is what makes the factory queue the node instead of creating it on the spot.
  test::ScopedNodeType probeJoint("TestJoint", &ProbeJoint::create, /*isJoint=*/true);
  // The joint is written before both nodes. Created in document order, it would find neither of
  // them.
  std::string path = writeDocument(
      "joint.lhplist",
      scene(node("LHGameWorldNode", "world",
                 arr("children", node("TestJoint", "joint") + node("LHNode", "spriteA") +
                                     node("LHNode", "spriteB")))));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  auto* joint = dynamic_cast<ProbeJoint*>(s->getChildNodeWithName("joint"));
  ASSERT_NE(joint, nullptr);
  EXPECT_TRUE(joint->sawBothNodes);
  // One call and an empty queue: a finished joint is not visited again.
  EXPECT_EQ(joint->lateLoads, 1);
  EXPECT_EQ(s->lateLoadingCount(), 0u);

  // Outside a scene the factory makes no joint; inside one it queues it and
  // returns nothing.
  RefPtr<RefDictionary> d = RefDictionary::create();
  d->setObject(RefString::create("TestJoint"), "nodeType");
  RefPtr<Node> loose = Node::create();
  EXPECT_EQ(LHNodeProtocol::createLHNodeWithDictionary(LHDictionary::cast(d.get()), loose.get()),
            nullptr);
  EXPECT_EQ(loose->getChildrenCount(), 0u);
  EXPECT_EQ(LHNodeProtocol::createLHNodeWithDictionary(LHDictionary::cast(d.get()), s.get()),
            nullptr);
  // The count goes from 0 to 1, and that is the only sign of success here: the factory returns
  // null both for a queued joint and for a refused one.
  EXPECT_EQ(s->lateLoadingCount(), 1u);
}

TEST(LHNodeFactory, RevoluteJointBeforeItsBodiesConnects) {
  startEngine();
  // Both nodes need a physics body, as a joint ties two bodies together. They share one position,
  // which is enough for a revolute joint.
  std::string body = dict("nodePhysics",
                          "<key>shape</key><integer>0</integer>"
                          "<key>type</key><integer>2</integer>") +
                     str("size", "{10,10}") + str("generalPosition", "{0.5,0.5}");
  // The joint comes first and names its nodes by uuid, so the uuids can only be resolved once the
  // later siblings are loaded.
  std::string path = writeDocument(
      "revolute.lhplist",
      scene(node("LHGameWorldNode", "world",
                 arr("children", node("LHRevoluteJoint", "joint",
                                      str("spriteAUUID", "a") + str("spriteBUUID", "b")) +
                                     node("LHNode", "A", str("uuid", "a") + body) +
                                     node("LHNode", "B", str("uuid", "b") + body)))));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  // The lookup returns a Node, and the joint interface is a separate base of the same object, so
  // only a dynamic_cast can cross over to it.
  auto* joint = dynamic_cast<LHJointsProtocol*>(s->getChildNodeWithName("joint"));
  ASSERT_NE(joint, nullptr);
  // The Box2D joint exists only if both bodies were found, so this also covers node B.
  EXPECT_NE(joint->getJoint(), nullptr);
  EXPECT_EQ(joint->getNodeA(), s->getChildNodeWithName("A"));
}

}  // namespace
}  // namespace cf
