// Sprites (sheet caching, body descriptions, size, transforms passed on to
// children) and assets (one read per scene, missing documents, the world
// left unzoomed while an asset builds).
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>

#include "RuntimeTestSupport.h"
#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "runtime/LHAsset.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNode.h"
#include "runtime/LHNodeTypeRegistry.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "tests/support/FileOpens.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedRegistrations.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

using namespace testing_support;

// The extension starts at the last dot of the file name, not of the whole path. "pack.blue.png"
// keeps "pack.blue", while the only dot in "Pub.lish/hd/Shapes" belongs to a folder, so nothing is
// cut and ".plist" is appended.
TEST(LHSpriteSheets, DescriptionPathReplacesOnlyTheLastExtension) {
  struct Case {
    std::string image, description;
  } cases[] = {
      {"Publish/hd/pack.blue.png", "Publish/hd/pack.blue.plist"},
      {"Publish/hd/Shapes.png", "Publish/hd/Shapes.plist"},
      {"Pub.lish/hd/Shapes", "Pub.lish/hd/Shapes.plist"},
  };
  for (const Case& c : cases) EXPECT_EQ(LHSprite::sheetDescriptionPath(c.image), c.description);
}

// A sheet description that cannot be read is one line, naming the file and
// why, and none of the sheet's frames are made up.
TEST(LHSpriteSheets, UnreadableDescriptionIsOneLineWithItsReason) {
  startEngine(1024, 768);
  namespace fs = std::filesystem;
  // This folder is in the build tree and is not removed at the end, so a later run can find the
  // files of an earlier one.
  const fs::path folder = fs::path(CF_TEST_BINARY_DIR) / "runtime_docs" / "unreadable";
  fs::create_directories(folder / "hd");
  struct Case {
    const char* sheet;
    // Puts the description path into the state under test. The lambdas capture nothing, which is
    // what lets them convert to this plain function pointer.
    void (*make)(const fs::path& description);
    const char* reason;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}, "cannot open (No such file or directory)"},
      {"folder", [](const fs::path& d) { fs::create_directories(d); },
       "a folder, not a regular file"},
      {"garbage", [](const fs::path& d) { std::ofstream(d) << "garbage"; }, "malformed XML"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    const fs::path description = folder / "hd" / (std::string(c.sheet) + ".plist");
    // Removes a file or a whole folder alike and accepts a path that does not exist, so every case
    // starts without a description, whatever the last run left.
    fs::remove_all(description);
    c.make(description);
    // The image itself is present and readable. Only the description can fail, so the warning and
    // the dropped sprite must come from it.
    fs::copy_file(fixturesRoot() + "Publish/hd/pack.blue.png",
                  folder / "hd" / (std::string(c.sheet) + ".png"),
                  fs::copy_options::overwrite_existing);
    // The document names the folder without "hd/", yet the files were put in its "hd" subfolder:
    // the expected warning holds the path with that part added by the loader.
    const std::string path =
        writeDocument("unreadable-" + std::string(c.sheet) + ".lhplist",
                      scene(node("LHSprite", "s",
                                 str("imageFileName", std::string(c.sheet) + ".png") +
                                     str("relativeImagePath", folder.string() + "/") +
                                     str("spriteName", "square"))));
    RefPtr<LHScene> s;
    std::string out = test::captureLog([&] { s = LHScene::createWithContentOfFile(path); });
    ASSERT_TRUE(s);
    // The scene still loads. Only the sprite is dropped, because without a description there is no
    // frame "square" to show.
    EXPECT_EQ(s->getChildNodeWithName("s"), nullptr);
    const std::string line =
        "WARNING: cannot read the sheet description " + description.string() + ": " + c.reason;
    EXPECT_NE(out.find(line), std::string::npos) << out;
    const std::string& all = out;
    // Counts the places where the sheet name is followed by ".plist", which is the 6 added to the
    // length. Looking for the name alone would count too much: in the "folder" case the reason "a
    // folder, not a regular file" holds it as well, and "missing.png" or "missing.lhplist" would
    // match in the "missing" case.
    std::size_t mentions = 0;
    for (std::size_t at = all.find(c.sheet); at != std::string::npos;
         at = all.find(c.sheet, at + 1))
      mentions += all.compare(at, std::strlen(c.sheet) + 6, std::string(c.sheet) + ".plist") == 0;
    EXPECT_EQ(mentions, 1u) << all;
  }
}

// The fixtures copied to a folder of the test's own, as resource root: the
// read-once checks count every open of a file, also those of other test
// programs running beside them on the shared fixtures.
class PrivateFixtures {
 public:
  // The copy comes first, while fixturesRoot() is still the source, and only then is the resource
  // root switched to the finished folder. Holding the root in an optional is what allows this
  // delay.
  PrivateFixtures() {
    std::filesystem::copy(fixturesRoot(), dir_.path(), std::filesystem::copy_options::recursive);
    root_.emplace(dir_.path());
  }
  // Gives the path of a file inside the private copy. Watchers need this one, since the shared
  // original is not the file the loaders open.
  std::string operator/(const std::string& name) const { return dir_ / name; }

 private:
  test::TempDir dir_;
  // Declared after dir_ and so destroyed before it: the resource root is given up while the folder
  // object still exists.
  std::optional<test::ScopedResourceRoot> root_;
};

// Starts the engine and then installs a new private copy of the fixtures for each test. The tests
// go through load() when they need the scene, and find in reads how often that one load opened the
// sheet description.
class SpritesScene : public ::testing::Test {
 protected:
  void SetUp() override {
    startEngine(1024, 768);
    fixtures_.emplace();
  }
  std::string sheetDescription() const { return *fixtures_ / "Publish/hd/pack.blue.plist"; }
  // The watcher is made before the load and its count taken right after, so reads covers this call
  // alone. The value is assigned, not added up: a second load() reports its own opens and not the
  // sum of both.
  RefPtr<LHScene> load() {
    test::FileOpens opens(sheetDescription());
    // A count means nothing if the watcher did not start. This is EXPECT because the ASSERT macros
    // return without a value and cannot be used in a function that returns the scene.
    EXPECT_TRUE(opens.watching());
    RefPtr<LHScene> s = LHScene::createWithContentOfFile("Publish/sprites.lhplist");
    reads = opens.count();
    return s;
  }
  std::size_t reads = 0;
  // Optional so that the copy is made in SetUp, after startEngine; a plain member would be built
  // before SetUp runs.
  std::optional<PrivateFixtures> fixtures_;
};

TEST_F(SpritesScene, DocumentSpritesReadTheirSheetOncePerScene) {
  RefPtr<LHScene> s = load();
  ASSERT_TRUE(s);
  // "sized" loads the sheet; "second" finds its frame and the body info.
  EXPECT_EQ(reads, 1u);
  auto* sized = dynamic_cast<LHSprite*>(s->getChildNodeWithName("sized"));
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(sized->getImageFilePath(), "Publish/hd/pack.blue.png");
  EXPECT_EQ(sized->getSpriteFrameName(), "square");
  EXPECT_EQ(sized->getContentSize(), Size(64, 64));  // "size" {10,10} does not last
  EXPECT_TRUE(s->hasEditorBodyInfoForImageFilePath("Publish/hd/pack.blue.png"));
  EXPECT_NE(s->getEditorBodyInfoForSpriteName("square", "Publish/hd/pack.blue.png"), nullptr);
  // "plain" is a frame of the same sheet without a body description. A null result here therefore
  // says that the sprite has no body, not that the sheet is unknown to the scene.
  EXPECT_EQ(s->getEditorBodyInfoForSpriteName("plain", "Publish/hd/pack.blue.png"), nullptr);

  // The frames stay cached, but a new scene has no body information yet, so
  // its first sprite of the sheet reads the description again.
  RefPtr<LHScene> again = load();
  ASSERT_TRUE(again);
  EXPECT_EQ(reads, 1u);
  EXPECT_TRUE(again->hasEditorBodyInfoForImageFilePath("Publish/hd/pack.blue.png"));
}

TEST_F(SpritesScene, FailedPictureDropsTheNodeAndItsSubtree) {
  auto sprite = [](const std::string& name, const std::string& keys) {
    // Each sprite gets a child named after it, as "noFrameChild", so the checks can tell whether
    // the subtree was dropped along with its sprite.
    return node("LHSprite", name,
                str("relativeImagePath", "Publish/") + keys +
                    arr("children", node("LHNode", name + "Child")));
  };
  // The order counts: "noFrame" has to load the blue sheet before "noSheet" asks for "square".
  // "noImage" and "fine" name no frame and so depend on their image file alone.
  std::string path = writeDocument(
      "broken.lhplist",
      scene(sprite("noFrame", str("imageFileName", "pack.blue.png") + str("spriteName", "nope")) +
            sprite("noSheet", str("imageFileName", "gone.png") + str("spriteName", "square")) +
            sprite("noImage", str("imageFileName", "gone.png")) +
            sprite("fine", str("imageFileName", "box.png"))));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  for (const char* name : {"noFrame", "noFrameChild", "noImage", "noImageChild"})
    EXPECT_EQ(s->getChildNodeWithName(name), nullptr) << name;
  EXPECT_NE(s->getChildNodeWithName("fineChild"), nullptr);
  // The frame was cached by "noFrame"'s sheet, so a missing sheet image does
  // not stop it.
  EXPECT_NE(s->getChildNodeWithName("noSheetChild"), nullptr);
  // A sheet whose image is missing records nothing for the scene.
  EXPECT_FALSE(s->hasEditorBodyInfoForImageFilePath("Publish/hd/gone.png"));
}

// Sprites in a row share what they can of the one before: a change of image
// or folder still shows and names its own picture.
TEST_F(SpritesScene, SpritesInARowKeepTheirOwnPicture) {
  std::filesystem::create_directories(*fixtures_ / "Other/hd");
  // The blue picture gets the file name of the other folder's box. Two images now share a name but
  // differ in size, so a sprite that wrongly reuses its neighbour's picture shows the wrong size.
  std::filesystem::copy_file(*fixtures_ / "Publish/hd/pack.blue.png",
                             *fixtures_ / "Other/hd/box.png");
  auto sprite = [](const std::string& name, const std::string& file, const std::string& folder) {
    return node("LHSprite", name, str("imageFileName", file) + str("relativeImagePath", folder));
  };
  // The row goes through the changes one by one: a to b changes nothing, b to c the file, c to d
  // both file and folder, d to e the folder only.
  std::string path =
      writeDocument("rows.lhplist",
                    scene(sprite("a", "box.png", "Publish/") + sprite("b", "box.png", "Publish/") +
                          sprite("c", "pack.blue.png", "Publish/") +
                          sprite("d", "box.png", "Other/") + sprite("e", "box.png", "Publish/")));
  RefPtr<LHScene> s = LHScene::createWithContentOfFile(path);
  ASSERT_TRUE(s);
  Size box(100, 50);
  Size blue = TextureCache::getInstance()->addImage("Publish/hd/pack.blue.png")->getContentSize();
  // If both pictures had the same size, the size checks below could not tell one from the other.
  ASSERT_NE(box, blue);
  const std::tuple<const char*, const char*, Size> cases[] = {
      {"a", "Publish/hd/box.png", box},        {"b", "Publish/hd/box.png", box},
      {"c", "Publish/hd/pack.blue.png", blue}, {"d", "Other/hd/box.png", blue},
      {"e", "Publish/hd/box.png", box},
  };
  for (const auto& [name, image, size] : cases) {
    auto* sprite = dynamic_cast<LHSprite*>(s->getChildNodeWithName(name));
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->getImageFilePath(), image) << name;
    EXPECT_EQ(sprite->getContentSize(), size) << name;
  }
}

TEST_F(SpritesScene, SpritesMadeByCode) {
  RefPtr<LHScene> s = load();
  ASSERT_TRUE(s);
  Node* world = s->getGameWorldNode();
  // Watching starts after load(), so the read made by the scene itself is not in the count. The
  // two opens expected below come from the two calls alone, although the scene already knows this
  // sheet.
  test::FileOpens opens(sheetDescription());
  ASSERT_TRUE(opens.watching());
  LHSprite* withBody = LHSprite::createWithSpriteName("square", "pack.blue.png", "Publish/", world);
  LHSprite* without = LHSprite::createWithSpriteName("plain", "pack.blue.png", "Publish/", world);
  EXPECT_EQ(opens.count(), 2u);  // read on every call
  ASSERT_NE(withBody, nullptr);
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(withBody->getName(), "square");
  EXPECT_EQ(withBody->getParent(), world);
  EXPECT_EQ(withBody->getImageFilePath(), "Publish/hd/pack.blue.png");
  // The body comes from the sheet description: "square" has an entry there and gets one, "plain"
  // has none and stays without.
  EXPECT_NE(withBody->getBox2dBody(), nullptr);
  EXPECT_EQ(without->getBox2dBody(), nullptr);
  // An unknown frame gives null rather than an empty sprite, so callers have to check the result.
  EXPECT_EQ(LHSprite::createWithSpriteName("noSuchFrame", "pack.blue.png", "Publish/", world),
            nullptr);

  LHSprite* picture = LHSprite::createWithFile("box.png", "Publish/", world);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getContentSize(), Size(100, 50));
  // A sprite made from a file takes its size from the picture, but its image path and name stay
  // empty, unlike one made from a sheet, which is named after its frame.
  EXPECT_EQ(picture->getImageFilePath(), "");
  EXPECT_EQ(picture->getName(), "");
  EXPECT_EQ(picture->getParent(), world);
  EXPECT_EQ(LHSprite::createWithFile("none.png", "Publish/", world), nullptr);
}

// Records the values its parent re-applies to it.
class Recorder : public Node {
 public:
  // Each override notes its name and then passes the value on to Node, so the recorder still
  // behaves as an ordinary child.
  void setPosition(const Vec2& p) override {
    calls.push_back("position");
    Node::setPosition(p);
  }
  void setRotation(float r) override {
    calls.push_back("rotation");
    Node::setRotation(r);
  }
  void setScaleX(float s) override {
    calls.push_back("scaleX");
    Node::setScaleX(s);
  }
  void setScaleY(float s) override {
    calls.push_back("scaleY");
    Node::setScaleY(s);
  }
  std::vector<std::string> calls;
};

TEST_F(SpritesScene, TransformSettersReapplyChildValues) {
  RefPtr<LHScene> s = load();
  ASSERT_TRUE(s);
  Node* mover = s->getChildNodeWithName("mover");
  RefPtr<Recorder> recorder = RefPtr<Recorder>::adopt(new Recorder());
  recorder->init();
  // The qualified call goes past the override, so this setup step sets a position without leaving
  // an entry in calls.
  recorder->Node::setPosition(Vec2(3, 4));
  mover->addChild(recorder.get());
  mover->setPosition(Vec2(10, 10));
  mover->setRotation(5);
  mover->setScaleX(2);
  mover->setScaleY(3);
  mover->setScale(1, 1);
  // Five setter calls on the parent give five entries. The last one comes from the two-value
  // setScale, which re-applies only scaleX to the child and not scaleY.
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"position", "rotation", "scaleX", "scaleY", "scaleX"}));
  EXPECT_EQ(recorder->getPosition(), Vec2(3, 4));  // its own value, unchanged
  // The uniform setter changes the picture only.
  recorder->calls.clear();
  mover->setScale(1.5f);
  EXPECT_TRUE(recorder->calls.empty());
  EXPECT_FLOAT_EQ(mover->getScaleY(), 1.5f);
}

TEST_F(SpritesScene, MovingASpriteMovesItsChildsBody) {
  RefPtr<LHScene> s = load();
  ASSERT_TRUE(s);
  Node* mover = s->getChildNodeWithName("mover");
  auto* rider = dynamic_cast<LHNode*>(s->getChildNodeWithName("rider"));
  ASSERT_NE(rider, nullptr);
  ASSERT_NE(rider->getBox2dBody(), nullptr);
  // Kept by value on purpose. GetPosition returns a reference into the body, and through a
  // reference before and after would be the same vector with a difference of 0.
  b2Vec2 before = rider->getBox2dBody()->GetPosition();
  // No frame or physics step runs between the two readings, so the child's body has to follow
  // within the setter call itself.
  mover->setPosition(mover->getPosition() + Vec2(64, 0));
  b2Vec2 after = rider->getBox2dBody()->GetPosition();
  EXPECT_NEAR(after.x - before.x, 2.0, 1e-4);  // 64 points at 32 points per metre
  EXPECT_NEAR(after.y - before.y, 0.0, 1e-4);
}

// --- assets

// Stands inside an asset document and notes how the world looked when it
// was built.
class WorldProbe : public LHNode {
 public:
  // Builds the node as usual, then reads the scale and position of the world through the parent's
  // scene. Without a parent, a scene or a world the noted values stay as they were, so an old
  // value can remain.
  static Node* create(LHDictionary* d, Node* parent) {
    auto* probe = LHCreateNode<WorldProbe>(d, parent);
    auto* s = dynamic_cast<LHScene*>(parent ? parent->getScene() : nullptr);
    if (probe && s && s->getGameWorldNode()) {
      seenScale = s->getGameWorldNode()->getScale();
      seenPosition = s->getGameWorldNode()->getPosition();
    }
    return probe;
  }
  // Shared by all probes and kept from test to test; the last probe built wins. A test that reads
  // these should first set a value that the build cannot produce.
  static inline float seenScale = 0;
  static inline Vec2 seenPosition;
};

class AssetsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    startEngine(1024, 768);
    fixtures_.emplace();
  }
  std::optional<PrivateFixtures> fixtures_;
  // While the fixture lives, a document node of type "TestProbe" is built by WorldProbe::create.
  // As a member it is registered before SetUp and thus before any document is loaded.
  test::ScopedNodeType probe_{"TestProbe", &WorldProbe::create};
};

TEST_F(AssetsScene, TwoInstancesShareOneRead) {
  // The watcher has to exist before the scene is created, because the document is read during that
  // load.
  test::FileOpens opens(*fixtures_ / "Publish/card.lhasset.plist");
  ASSERT_TRUE(opens.watching());
  RefPtr<LHScene> s = LHScene::createWithContentOfFile("Publish/assets.lhplist");
  ASSERT_TRUE(s);
  EXPECT_EQ(opens.count(), 1u);
  auto* a = dynamic_cast<LHAsset*>(s->getChildNodeWithName("cardA"));
  auto* b = dynamic_cast<LHAsset*>(s->getChildNodeWithName("cardB"));
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // With a 1024 by 768 design size these are a quarter and three quarters of the width at half the
  // height.
  EXPECT_TRUE(a->getPosition().fuzzyEquals(Vec2(256, 384), 1e-3f));
  EXPECT_TRUE(b->getPosition().fuzzyEquals(Vec2(768, 384), 1e-3f));
  // Each instance has its own children from the shared document.
  Node* faceA = a->getChildNodeWithName("cardFace");
  Node* faceB = b->getChildNodeWithName("cardFace");
  ASSERT_NE(faceA, nullptr);
  ASSERT_NE(faceB, nullptr);
  // Sharing the document must not mean sharing nodes: a node has one parent, so each card needs a
  // face of its own.
  EXPECT_NE(faceA, faceB);
  EXPECT_EQ(faceA->getParent(), a);
  // Nested placement inside an asset (from its centre; asset size 0).
  EXPECT_TRUE(faceA->getPosition().fuzzyEquals(Vec2(10.24f, 0), 1e-3f));
  ASSERT_NE(a->tracedFixturesWithUUID("t-1"), nullptr);
  EXPECT_EQ(a->tracedFixturesWithUUID("t-1")->count(), 1u);
  EXPECT_EQ(a->tracedFixturesWithUUID("nope"), nullptr);
  // Asking again for the same asset gives the same result, and the count after it shows that
  // neither lookup opened the file.
  EXPECT_EQ(s->assetInfoForFile("card.lhasset"), s->assetInfoForFile("card.lhasset"));
  EXPECT_EQ(opens.count(), 1u);
}

TEST_F(AssetsScene, MissingDocumentWarnsAndKeepsTheInstancesOwnKeys) {
  // Declared outside the lambda so that the scene outlives the capture and can be examined
  // afterwards.
  RefPtr<LHScene> s;
  std::string out = test::captureLog(
      [&] { s = LHScene::createWithContentOfFile("Publish/asset_missing.lhplist"); });
  ASSERT_TRUE(s);
  // The whole captured log is compared, so a second warning or any other extra line fails the test
  // too.
  EXPECT_EQ(
      out,
      "Scene: WARNING: COULD NOT FIND INFORMATION FOR ASSET ghost. This usually means that the "
      "asset was created but not saved. Check your level and in the Scene Navigator, click "
      "on the lock icon next to the asset name.\n");
  Node* ghost = s->getChildNodeWithName("ghost");
  ASSERT_NE(ghost, nullptr);
  EXPECT_TRUE(ghost->getPosition().fuzzyEquals(Vec2(512, 576), 1e-3f));
  // Its own dictionary's children stand in for the document's.
  EXPECT_NE(s->getChildNodeWithName("ownChild"), nullptr);

  // Made by code: nothing (an asset outside the tree would be freed under
  // its creator's pointer), and one line naming the document.
  LHAsset* made = nullptr;
  // The name is given without folder or ".plist"; the expected message shows the full document
  // path that was looked for, "Publish/missing.lhasset.plist".
  out = test::captureLog(
      [&] { made = LHAsset::createWithName("made", "missing.lhasset", s->getGameWorldNode()); });
  EXPECT_EQ(made, nullptr);
  // rfind with position 0 can match only at the very start, which makes this a prefix check.
  // Whatever follows "not found" is left open.
  EXPECT_EQ(
      out.rfind("Scene: ERROR: asset made not loaded: Publish/missing.lhasset.plist not found", 0),
      0u)
      << out;
  // One line break in the whole capture means one message, which the prefix check alone would not
  // show.
  EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "one line\n" << out;
}

TEST_F(AssetsScene, AnAssetPlacingItselfStopsAtTheSecondLevel) {
  RefPtr<LHScene> s;
  std::string out =
      test::captureLog([&] { s = LHScene::createWithContentOfFile("Publish/asset_loop.lhplist"); });
  ASSERT_TRUE(s);
  // Comparing the full text also proves that the warning comes once, and so that the nesting was
  // stopped at the first repetition.
  EXPECT_EQ(out,
            "Scene: WARNING: ASSET inner CONTAINS ITSELF. Its children are not loaded again.\n");
  Node* inner = s->getChildNodeWithName("inner");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->getParent(), s->getChildNodeWithName("outer"));
  // The repeated asset still exists as a node under "outer" but stays empty; loading its children
  // would place the same asset again without end.
  EXPECT_EQ(inner->getChildrenCount(), 0u);
}

TEST_F(AssetsScene, AssetsBuildInAnUnzoomedWorld) {
  RefPtr<LHScene> s = LHScene::createWithContentOfFile("Publish/assets.lhplist");
  ASSERT_TRUE(s);
  LHGameWorldNode* world = s->getGameWorldNode();
  // During the load the world ignored every zoom and move.
  EXPECT_FLOAT_EQ(world->getScale(), 1);
  EXPECT_EQ(world->getPosition(), Vec2(0, 0));

  // Gives the world a zoom and an offset that differ from the neutral 1 and (0, 0), so that the
  // probe can tell whether they were lifted during the build.
  world->setScale(2);
  world->setPosition(Vec2(-100, 40));
  // The load above already built cards and may have left a 1 here. Starting from 0 makes sure that
  // the value checked below was noted by the new asset's probe.
  WorldProbe::seenScale = 0;
  LHAsset* made = LHAsset::createWithName("made", "card.lhasset", world);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getParent(), world);
  EXPECT_NE(made->getChildNodeWithName("cardFace"), nullptr);
  // The probe saw the neutral world in the middle of the build, and by the time createWithName
  // returns the zoom of 2 and the offset are back.
  EXPECT_FLOAT_EQ(WorldProbe::seenScale, 1);
  EXPECT_EQ(WorldProbe::seenPosition, Vec2(0, 0));
  EXPECT_FLOAT_EQ(world->getScale(), 2);
  EXPECT_EQ(world->getPosition(), Vec2(-100, 40));
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

TEST(LHSceneEditorBodyInfo, FirstDescriptionWinsAndImagePathsAreRemembered) {
  RefPtr<LHScene> scene = RefPtr<LHScene>::adopt(new LHScene());
  ValueMap first{{"type", Value("2")}}, second{{"type", Value("0")}};
  EXPECT_FALSE(scene->hasEditorBodyInfoForImageFilePath("a.png"));
  // An empty value marks the image path as known without storing anything, which keeps
  // "description read" apart from "this sprite has a body".
  scene->setEditorBodyInfoForSpriteName("empty", "a.png", Value());
  // The path is known although nothing was stored for the sprite.
  EXPECT_TRUE(scene->hasEditorBodyInfoForImageFilePath("a.png"));
  EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("empty", "a.png"), nullptr);
  scene->setEditorBodyInfoForSpriteName("s", "a.png", Value(first));
  // The second description for the same sprite and image is ignored: type stays "2" and does not
  // become "0".
  scene->setEditorBodyInfoForSpriteName("s", "a.png", Value(second));
  const ValueMap* stored = scene->getEditorBodyInfoForSpriteName("s", "a.png");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->at("type").asString(), "2");
  // Descriptions are per image path.
  EXPECT_EQ(scene->getEditorBodyInfoForSpriteName("s", "b.png"), nullptr);
}

}  // namespace
}  // namespace cf

namespace cf {
namespace {

// Notes the order in which the drawing pass reaches the animation step and
// the engine's draw.
class OrderSprite : public LHSprite {
 public:
  // Replaces the real step, so nothing is animated here and only the moment of the call is noted.
  void visitActiveAnimation() override { steps.push_back("animation"); }
  // Draws nothing and leaves the renderer unused; the entry alone shows that the pass got this
  // far.
  void draw(Renderer*, const AffineTransform&, uint32_t) override { steps.push_back("draw"); }
  std::vector<std::string> steps;
};

TEST(LHSpriteVisit, AnimationStepsBeforeTheEngineDrawsAndWithoutARenderer) {
  startEngine();
  RefPtr<OrderSprite> sprite = RefPtr<OrderSprite>::adopt(new OrderSprite());
  // Given the complete path with "hd/", since no document or scene is involved that could work it
  // out.
  ASSERT_TRUE(sprite->initWithFile("Publish/hd/box.png"));
  Renderer* renderer = Director::getInstance()->getRenderer();
  ASSERT_NE(renderer, nullptr);
  // Called directly on the sprite, without a scene or a frame of the Director, so the two entries
  // come from this one pass.
  sprite->visit(renderer, AffineTransform::IDENTITY(), 0);
  EXPECT_EQ(sprite->steps, (std::vector<std::string>{"animation", "draw"}));
  sprite->steps.clear();
  // Without a renderer the drawing is skipped but the animation still steps, so its progress does
  // not depend on anything being drawn.
  sprite->visit(nullptr, AffineTransform::IDENTITY(), 0);
  EXPECT_EQ(sprite->steps, (std::vector<std::string>{"animation"}));
}

}  // namespace
}  // namespace cf
