// The document source language: what each line becomes in the built document,
// and the one-line message each kind of mistake produces.

#include <gtest/gtest.h>

#include "tests/content/ContentTestSupport.h"
#include "tools/contentbuild/DocumentParser.h"

namespace cf::content::testing {
namespace {

const char* kHeader =
    "scene t\n"
    "design 1136x640\n"
    "aspect 2\n";

// One row of the table below. The path is walked by BuiltDocument::at from the document's root, so
// its steps are dictionary keys or array positions counted from 0. The expected value is the
// leaf's text, even for numbers and flags, or one of the markers that at returns: the array marker
// for an empty tag list, the missing marker for a key that must not be written. The first field
// only labels a failure.
struct KeyCase {
  const char* what;
  const char* body;  // appended to kHeader
  const char* path;
  const char* expected;
};

// Some expected values are worked out from the source. Colour #FF8001 is 255/255 = 1, 128/255 =
// 0.502 and 1/255 = 0.004, then an alpha of 1; times 255 and cut to whole numbers, these give 255,
// 128 and 1 again. Gravity 6,-8 has length 10. Offset 113.6,-64 on 1136x640 is {0.1,-0.1}. An
// outline reaching 40 from the origin on each axis has size {80,80}, though its far side stops at
// 20. Four corners make two triangles, so their last vertex is number 5; with one corner repeated
// a single triangle remains and number 3 is missing.
const KeyCase kKeyCases[] = {
    {"design resolution", "", "designResolution", "{1136,640}"},
    {"aspect", "", "aspect", "2"},
    {"first device", "", "devices/0/size", "{1136,640}"},
    {"first device ratio", "", "devices/0/ratio", "1"},
    {"first device suffix", "", "devices/0/suffix", "normal"},
    {"second device", "", "devices/1/size", "{2272,1280}"},
    {"second device ratio", "", "devices/1/ratio", "2"},
    {"second device suffix", "", "devices/1/suffix", "hd"},
    {"background colour keeps each byte after truncation", "background #FF8001\n",
     "backgroundColor", "{{1,0.502},{0.004,1}}"},
    {"black by default", "", "backgroundColor", "{{0,0},{0,1}}"},
    {"game world rect", "world {{0,0},{1,1}}\n", "gameWorld/general", "{{0,0},{1,1}}"},
    {"boundaries with spaces", "boundaries 0.1,0.2,0.8,0.6\ngameworld\n",
     "physicsBoundaries/general", "{{0.1,0.2},{0.8,0.6}}"},
    {"gravity on", "gravity 0,-10\n", "useGlobalGravity", "true"},
    {"gravity direction is a unit vector", "gravity 0,-10\n", "globalGravityDirection", "{0,-1}"},
    {"gravity force is its length", "gravity 6,-8\n", "globalGravityForce", "10"},
    {"gravity off by default", "", "useGlobalGravity", "false"},
    {"layer type", "gameworld\nui\nbackui\n", "children/1/nodeType", "LHUINode"},
    {"layer default name", "backui\n", "children/0/name", "BackUI"},
    {"layer named", "ui Overlay\n", "children/0/name", "Overlay"},
    {"sprite type", "ui\n  sprite A image=OrvaneLogo.png\n", "children/0/children/0/nodeType",
     "LHSprite"},
    {"sprite image", "ui\n  sprite A image=OrvaneLogo.png\n", "children/0/children/0/imageFileName",
     "OrvaneLogo.png"},
    {"image folder defaults to Images/", "ui\n  sprite A image=OrvaneLogo.png\n",
     "children/0/children/0/relativeImagePath", "Images/"},
    {"sprite size from the art", "ui\n  sprite A image=OrvaneLogo.png\n",
     "children/0/children/0/size", "{560,320}"},
    {"unit position", "ui\n  sprite A image=OrvaneLogo.png pos=0.25,0.75\n",
     "children/0/children/0/generalPosition", "{0.25,0.75}"},
    {"position on one screen", "sprite A image=OrvaneLogo.png pos@2272x1280=0.4,0.6\n",
     "children/0/devicePositions/2272x1280", "{0.4,0.6}"},
    {"top level centred by default", "sprite A image=OrvaneLogo.png\n",
     "children/0/generalPosition", "{0.5,0.5}"},
    {"nested centred on the parent by default", "ui\n  node G\n    sprite A image=OrvaneLogo.png\n",
     "children/0/children/0/children/0/generalPosition", "{0,0}"},
    {"offset in points from the parent's centre, y down",
     "ui\n  node G\n    node C offset=113.6,-64\n",
     "children/0/children/0/children/0/generalPosition", "{0.1,-0.1}"},
    {"offset follows the document's design",
     "design 1000x500\nui\n  node G\n    node C offset=100,50\n",
     "children/0/children/0/children/0/generalPosition", "{0.1,0.1}"},
    {"anchor defaults to the centre", "sprite A image=OrvaneLogo.png\n", "children/0/anchor",
     "{0.5,0.5}"},
    {"anchor as written (y from the top)", "sprite A image=OrvaneLogo.png anchor=0,1\n",
     "children/0/anchor", "{0,1}"},
    {"alpha", "sprite A image=OrvaneLogo.png alpha=0\n", "children/0/alpha", "0"},
    {"alpha defaults to opaque", "sprite A image=OrvaneLogo.png\n", "children/0/alpha", "255"},
    {"fractional rotation", "sprite A image=OrvaneLogo.png rotation=12.5\n", "children/0/rotation",
     "12.5"},
    {"uniform scale", "sprite A image=OrvaneLogo.png scale=2\n", "children/0/scale", "{2,2}"},
    {"scale per axis", "sprite A image=OrvaneLogo.png scale=-1,1\n", "children/0/scale", "{-1,1}"},
    {"z order", "sprite A image=OrvaneLogo.png z=-3\n", "children/0/zOrder", "-3"},
    {"tags in order", "sprite A image=OrvaneLogo.png tags=TAG_SHAPES,B\n", "children/0/tags/1",
     "B"},
    {"no tags is an empty array", "sprite A image=OrvaneLogo.png\n", "children/0/tags", "<array>"},
    {"colour overlay", "sprite A image=OrvaneLogo.png color=#00FF00\n", "children/0/colorOverlay",
     "{{0,1},{0,1}}"},
    {"subclass", "node N subclass=GameHUDAsset\n", "children/0/subclassNodeType", "GameHUDAsset"},
    {"plain node size", "node N size=100x50\n", "children/0/size", "{100,50}"},
    {"asset instance", "asset Card file=zone1.lhasset pos=0.5,0.4\n", "children/0/assetFile",
     "zone1.lhasset"},
    {"asset type", "asset Card file=zone1.lhasset\n", "children/0/nodeType", "LHAsset"},
    {"quoted text keeps spaces", "node N\n  user LevelPos note=\"two words\" level=3\n",
     "children/0/userPropertyInfo/note", "two words"},
    {"user property class", "node N\n  user LevelPos level=3\n", "children/0/userPropertyName",
     "LevelPos"},
    {"comments ignored", "# a comment\nnode N size=1x1 # trailing comment\n", "children/0/size",
     "{1,1}"},
    {"physics body type", "sprite A image=OrvaneLogo.png\n  physics type=dynamic\n",
     "children/0/nodePhysics/type", "2"},
    {"physics shape defaults to the node's rectangle",
     "sprite A image=OrvaneLogo.png\n  physics type=dynamic\n", "children/0/nodePhysics/shape",
     "0"},
    {"physics gravity scale is written", "node N\n  physics type=dynamic\n",
     "children/0/nodePhysics/gravityScale", "1"},
    {"fixture mask is written", "node N\n  physics\n", "children/0/nodePhysics/genericFixture/mask",
     "65535"},
    {"fixture values", "node N\n  physics shape=circle\n    fixture friction=0.5 id=4\n",
     "children/0/nodePhysics/genericFixture/friction", "0.5"},
    {"oval polygons", "node N\n  physics shape=oval\n    polygon 0,0 10,0 10,10 0,10\n",
     "children/0/nodePhysics/ovalShape/0/2", "{10,10}"},
    {"animation name", "node N\n  anim Wave fps=30 repetitions=0 active\n",
     "children/0/animations/0/name", "Wave"},
    {"animation flag", "node N\n  anim Wave active\n", "children/0/animations/0/active", "true"},
    {"animation length from the last key",
     "node N\n  anim Fade\n    track opacity\n      key 0 255\n      key 30 0\n",
     "children/0/animations/0/totalFrames", "30"},
    {"key frame index", "node N\n  anim Fade\n    track opacity\n      key 0 255\n      key 30 0\n",
     "children/0/animations/0/properties/LHOpacityProperty/Frames/1/frameIndex", "30"},
    {"sprite frame key holds the name",
     "node N\n  anim Look\n    track frame\n      key 0 star_on\n",
     "children/0/animations/0/properties/LHSpriteFrameProperty/Frames/0/spriteSheetName",
     "star_on"},
    {"water type", "gameworld\n  water Pool size=600x120\n", "children/0/children/0/nodeType",
     "LHWaves"},
    {"water rectangle from its size", "gameworld\n  water Pool size=600x120\n",
     "children/0/children/0/height", "120"},
    {"water keys", "gameworld\n  water Pool lines=30 density=1.5 current=2\n",
     "children/0/children/0/waterDensity", "1.5"},
    {"water current", "gameworld\n  water Pool current=2\n",
     "children/0/children/0/turbulenceVelocity", "2"},
    {"water splash off", "gameworld\n  water Pool splash=false\n", "children/0/children/0/splash",
     "false"},
    {"water splash frames", "gameworld\n  water Pool splashFrames=25\n",
     "children/0/children/0/splashT", "25"},
    {"water has a swell by default", "gameworld\n  water Pool\n",
     "children/0/children/0/turbulence", "true"},
    {"water is see-through by default", "gameworld\n  water Pool\n", "children/0/children/0/alpha",
     "160"},
    {"water colour as written", "gameworld\n  water Pool color=#0000FF\n",
     "children/0/children/0/colorOverlay", "{{0,0},{1,1}}"},
    {"gravity area type", "gameworld\n  gravityarea Lift force=30\n",
     "children/0/children/0/nodeType", "LHAreaGravity"},
    {"rectangular by default", "gameworld\n  gravityarea Lift\n", "children/0/children/0/type",
     "0"},
    {"radial area", "gameworld\n  gravityarea Well radial=true force=32\n",
     "children/0/children/0/type", "1"},
    {"radial flag is not a document key", "gameworld\n  gravityarea Well radial=true\n",
     "children/0/children/0/radial", "<missing>"},
    {"push direction, y up", "gameworld\n  gravityarea Lift direction=1,0.5\n",
     "children/0/children/0/direction", "{1,0.5}"},
    {"area size and scale", "gameworld\n  gravityarea Lift size=100x50 scale=2,1\n",
     "children/0/children/0/scale", "{2,1}"},
    {"shape type", "gameworld\n  shape Rock\n    outline 0,-40 40,20 -40,20\n",
     "children/0/children/0/nodeType", "LHTexturedShape"},
    {"shape outline as written, y down",
     "gameworld\n  shape Rock\n    outline 0,-40 40,20 -40,20\n",
     "children/0/children/0/points/1/point", "{40,20}"},
    {"shape triangulated from its outline",
     "gameworld\n  shape Slab\n    outline -10,-5 10,-5 10,5 -10,5\n",
     "children/0/children/0/triangles/5/point", "{-10,5}"},
    {"a repeated point makes no flat triangle",
     "gameworld\n  shape Wedge\n    outline 0,0 10,0 10,0 10,10\n",
     "children/0/children/0/triangles/3", "<missing>"},
    {"shape stretches its picture over the outline",
     "gameworld\n  shape Slab image=OrvaneLogo.png\n    outline -10,-5 10,-5 10,5 -10,5\n",
     "children/0/children/0/triangles/2/uv", "{1,0}"},
    {"shape size reaches its outline both ways",
     "gameworld\n  shape Rock\n    outline 0,-40 40,20 -20,20\n", "children/0/children/0/size",
     "{80,80}"},
    {"shape picture from the image folder",
     "gameworld\n  shape Rock image=OrvaneLogo.png\n    outline 0,-40 40,20 -40,20\n",
     "children/0/children/0/relativeImagePath", "Images/OrvaneLogo.png"},
    {"tiled shape", "gameworld\n  shape Rock tile=true tileScale=2,2\n    outline 0,0 9,0 9,9\n",
     "children/0/children/0/tileScale", "{2,2}"},
    {"bezier type", "gameworld\n  bezier Hill\n    pt 0,0\n    pt 100,0\n",
     "children/0/children/0/nodeType", "LHBezier"},
    {"bezier handle", "gameworld\n  bezier Hill\n    pt 0,0 out=40,-60\n    pt 100,0 in=60,-60\n",
     "children/0/children/0/points/1/ctrl1", "{60,-60}"},
    {"bezier point without handles", "gameworld\n  bezier Hill\n    pt 0,0\n    pt 100,0\n",
     "children/0/children/0/points/0/hasCtrl2", "false"},
    {"closed bezier", "gameworld\n  bezier Ring closed=true\n    pt 0,0\n    pt 9,0\n    pt 0,9\n",
     "children/0/children/0/closed", "true"},
    {"distance joint", "gameworld\n  node P\n  node Q\n  distance J a=P b=Q frequency=4\n",
     "children/0/children/2/frequency", "4"},
    {"joint anchor on node A, y down",
     "gameworld\n  node P\n  node Q\n  weld J a=P b=Q anchorA=10,20\n",
     "children/0/children/2/relativePosA", "{10,20}"},
    {"joint collides connected", "gameworld\n  node P\n  node Q\n  weld J a=P b=Q collide=true\n",
     "children/0/children/2/collideConnected", "true"},
    {"revolute limit in degrees",
     "gameworld\n  node P\n  node Q\n  revolute J a=P b=Q limit=true lower=-30 upper=45\n",
     "children/0/children/2/lowerAngle", "-30"},
    {"revolute motor speed", "gameworld\n  node P\n  node Q\n  revolute J a=P b=Q speed=1\n",
     "children/0/children/2/motorSpeed", "1"},
    {"prismatic axis", "gameworld\n  node P\n  node Q\n  prismatic J a=P b=Q axis=0,1\n",
     "children/0/children/2/axis", "{0,1}"},
    {"prismatic speed is its own key",
     "gameworld\n  node P\n  node Q\n  prismatic J a=P b=Q speed=2\n",
     "children/0/children/2/prismaticMotorSpeed", "2"},
    {"pulley ground anchor",
     "gameworld\n  node P\n  node Q\n  pulley J a=P b=Q groundA=100,50 groundB=300,50\n",
     "children/0/children/2/groundAnchorB", "{300,50}"},
    {"pulley ratio defaults to 1", "gameworld\n  node P\n  node Q\n  pulley J a=P b=Q\n",
     "children/0/children/2/ratio", "1"},
    {"wheel spring", "gameworld\n  node P\n  node Q\n  wheel J a=P b=Q frequency=3 damping=0.5\n",
     "children/0/children/2/wheelDampingRatio", "0.5"},
    {"wheel sprung by default", "gameworld\n  node P\n  node Q\n  wheel J a=P b=Q\n",
     "children/0/children/2/wheelFrequencyHz", "4"},
    {"wheel motor force", "gameworld\n  node P\n  node Q\n  wheel J a=P b=Q motor=true force=9\n",
     "children/0/children/2/wheelMaxMotorForce", "9"},
    {"gear ratio",
     "gameworld\n  node P\n  node Q\n  revolute H a=P b=Q\n  revolute K a=Q b=P\n"
     "  gear G a=P b=Q jointA=H jointB=K ratio=2\n",
     "children/0/children/4/gearRatio", "2"},
    {"rope type", "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=200\n",
     "children/0/children/2/nodeType", "LHRopeJoint"},
    {"rope keys",
     "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=200 thickness=6 cut=true\n",
     "children/0/children/2/canBeCut", "true"},
    {"rope drawn by default", "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=200\n",
     "children/0/children/2/shouldDraw", "true"},
    {"rope steps", "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=200 segments=20\n",
     "children/0/children/2/segments", "20"},
    {"textured rope",
     "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=9 image=OrvaneLogo.png\n",
     "children/0/children/2/useTexture", "true"},
    {"rope texture repeats",
     "gameworld\n  node P\n  node Q\n  rope R a=P b=Q length=9 repeat=1,4\n",
     "children/0/children/2/uvRepetitions", "{1,4}"},
    {"camera type", "camera Eye\n", "children/0/nodeType", "LHCamera"},
    {"camera active", "camera Eye active=true\n", "children/0/activeCamera", "true"},
    {"camera inactive by default", "camera Eye\n", "children/0/activeCamera", "false"},
    {"camera restricted to the world", "camera Eye restrict=true\n",
     "children/0/restrictToGameWorld", "true"},
    {"camera look-ahead area", "camera Eye area=0.2x0.1\n", "children/0/importantArea",
     "{0.2,0.1}"},
    {"camera shift is its offset", "camera Eye shift=0,-0.1\n", "children/0/offset", "{0,-0.1}"},
    {"camera offset always written (its follow keys are read beside it)", "camera Eye\n",
     "children/0/offset", "{0,0}"},
    {"camera zoom", "camera Eye zoom=1.5\n", "children/0/zoomValue", "1.5"},
    {"camera zoom unzoomed by default", "camera Eye\n", "children/0/zoomValue", "1"},
    {"camera pinch zoom", "camera Eye pinchZoom=true\n", "children/0/zoomOnPinchOrScroll", "true"},
    {"camera locked axis", "camera Eye lockY=true\n", "children/0/lockY", "true"},
    {"camera smooth look-ahead", "camera Eye smooth=true\n", "children/0/smoothMovement", "true"},
    {"camera placed on the design area", "camera Eye pos=0.25,0.5\n", "children/0/generalPosition",
     "{0.25,0.5}"},
    {"camera activation key", "camera Eye\n  anim Take\n    track activate\n      key 30\n",
     "children/0/animations/0/properties/LHCameraActivateProperty/Frames/0/frameIndex", "30"},
    {"parallax type", "gameworld\n  parallax Depth\n", "children/0/children/0/nodeType",
     "LHParallax"},
    {"parallax layer type", "gameworld\n  parallax Depth\n    parallaxlayer Sky ratio=0.5,0.25\n",
     "children/0/children/0/children/0/nodeType", "LHParallaxLayer"},
    {"parallax layer x ratio",
     "gameworld\n  parallax Depth\n    parallaxlayer Sky ratio=0.5,0.25\n",
     "children/0/children/0/children/0/xRatio", "0.5"},
    {"parallax layer y ratio",
     "gameworld\n  parallax Depth\n    parallaxlayer Sky ratio=0.5,0.25\n",
     "children/0/children/0/children/0/yRatio", "0.25"},
    {"parallax layer still by default", "gameworld\n  parallax Depth\n    parallaxlayer Sky\n",
     "children/0/children/0/children/0/xRatio", "0"},
    {"parallax layer's pictures offset from its centre",
     "gameworld\n  parallax Depth\n    parallaxlayer Sky\n      node Cloud offset=113.6,0\n",
     "children/0/children/0/children/0/children/0/generalPosition", "{0.1,0}"},
};

// Runs the whole path for every row: parse, write, read back, then look up one value. Each row
// gets a fresh document, so a row can't lean on lines from another, and new syntax can be covered
// by adding a row without touching the loop.
TEST(DocumentSource, LinesBecomeDocumentKeys) {
  for (const KeyCase& c : kKeyCases) {
    // The header and the body are simply joined, so a body's own indentation decides the nesting.
    // Lines with no indent, such as gameworld or camera, land in the root's children, and the
    // first of them is children/0. A joint after nodes P and Q in a game world is therefore
    // children/0/children/2.
    BuiltDocument doc = buildSource(std::string(kHeader) + c.body);
    // Has to stop the test, not just note a failure. A failed build leaves no tree, and every
    // lookup then gives the missing marker, which is exactly what a few rows expect; without this
    // check those rows would pass on a document that was never built.
    ASSERT_TRUE(doc.errors.empty()) << c.what << "\n" << errorsText(doc.errors);
    // A second way to end up without a tree: the build reports no mistakes, but the plist reader
    // can't read the written text back. The list of errors stays empty in that case, so the null
    // root is the sign to look for.
    ASSERT_TRUE(doc.root) << c.what;
    // Compares text, not numbers, so 0.5 and 0.50 would differ and the writer's number format is
    // tested as well. For the path children/0/nodePhysics/ovalShape/0/2 the lookup takes the first
    // node, its first polygon and that polygon's third point, {10,10}. A mismatch here does not
    // stop the loop, so one run shows all the rows with wrong values.
    EXPECT_EQ(doc.at(c.path), c.expected) << c.what;
  }
}

// The source names nodes by name or path, while the built document links them by uuid. The test
// does not spell out any uuid; it compares the value stored in the joint with the one stored on
// the node it should point to, so it holds whatever form the uuids take.
TEST(DocumentSource, JointsNameTheirNodesByUuid) {
  // The game world's children come out in source order: P is 0, G is 1 with Q inside it, then the
  // joints H, K and X are 2, 3 and 4. A bare name such as P is looked up beside the joint, while a
  // name starting with a slash is a path from the document's root, which is how H reaches Q inside
  // G. The layer has no name of its own here, so its default, GameWorld, is the first step of such
  // a path.
  BuiltDocument doc = buildSource(std::string(kHeader) +
                                  "gameworld\n  node P\n  node G\n    node Q\n"
                                  "  revolute H a=P b=/GameWorld/G/Q\n  revolute K a=P b=G\n"
                                  "  gear X a=P b=G jointA=H jointB=/GameWorld/K\n");
  // Without this a failed build would give the missing marker on both sides of the comparisons
  // below, and they would count as equal.
  ASSERT_TRUE(doc.errors.empty()) << errorsText(doc.errors);
  // The path of joint H, ending in a slash so that a key can be added straight to it.
  const std::string hinge = "children/0/children/2/";
  // The bare name: a=P finds the node next to the joint.
  EXPECT_EQ(doc.at(hinge + "spriteAUUID"), doc.at("children/0/children/0/uuid"));
  // The full path: b leads down through G to a node that is not beside the joint, so the uuid must
  // be that of Q and not of G.
  EXPECT_EQ(doc.at(hinge + "spriteBUUID"), doc.at("children/0/children/1/children/0/uuid"));
  // A gear links two other joints besides its two nodes, and these go under keys of their own. The
  // bare name H is found among the gear's neighbours just as a node would be.
  EXPECT_EQ(doc.at("children/0/children/4/jointAUUID"), doc.at(hinge + "uuid"));
  // The same link written as a full path, which must reach joint K at position 3. The pair shows
  // that joints can be named in both ways.
  EXPECT_EQ(doc.at("children/0/children/4/jointBUUID"), doc.at("children/0/children/3/uuid"));
}

// Covers both things that can follow and both ways to name the target: a camera following a node,
// a parallax following a camera by path, and a parallax following a node beside it by bare name.
// As with joints, the uuids are compared with each other and not with fixed texts.
TEST(DocumentSource, CamerasAndParallaxesNameWhatTheyFollowByUuid) {
  // The camera comes before the game world that holds Walker, so its follow refers to a node that
  // appears only later in the source; the link can't depend on the order of lines. At the root,
  // Eye is 0 and the game world is 1; inside the world, Walker is 0, Depth is 1 and Near is 2.
  BuiltDocument doc = buildSource(std::string(kHeader) +
                                  "camera Eye follow=/GameWorld/Walker\n"
                                  "gameworld\n  node Walker\n  parallax Depth follow=/Eye\n"
                                  "  parallax Near follow=Walker\n");
  // Guards the comparisons below in the same way as for joints: with no tree, both sides would
  // read as missing and match.
  ASSERT_TRUE(doc.errors.empty()) << errorsText(doc.errors);
  // Eye sits at the root, so it needs the full path to reach into the game world.
  EXPECT_EQ(doc.at("children/0/followedNodeUUID"), doc.at("children/1/children/0/uuid"));
  // The reference goes the other way, out of the game world: /Eye is a path of one step, because
  // the camera is a child of the root and in no layer.
  EXPECT_EQ(doc.at("children/1/children/1/followedNodeUUID"), doc.at("children/0/uuid"));
  // Walker is a neighbour of the parallax, so the bare name is enough.
  EXPECT_EQ(doc.at("children/1/children/2/followedNodeUUID"), doc.at("children/1/children/0/uuid"));
}

// An asset has no screen of its own, so its document must leave out the keys that describe one,
// and its nodes take different default positions from those of a scene.
TEST(DocumentSource, AssetDocumentsHoldOnlyTheirNodes) {
  // The header used by the key cases does not fit here: it starts a scene, and a design line is an
  // error in an asset. The file name is given because the .asset ending goes with the asset line,
  // and zone1 has to match the name on it.
  BuiltDocument doc = buildSource(
      "asset zone1\nsprite Card image=OrvaneLogo.png\nnode Label offset=-568,32\n", "zone1.asset");
  // The checks for absent keys further down mean something only once the build is known to have
  // worked, as a failed one has no keys at all.
  ASSERT_TRUE(doc.errors.empty()) << errorsText(doc.errors);
  // The node is a direct child of the document's root, with no layer between them.
  EXPECT_EQ(doc.at("children/0/name"), "Card");
  // An asset's nodes are placed inside the asset instance: at its origin by
  // default, and offsets are taken from there.
  EXPECT_EQ(doc.at("children/0/generalPosition"), "{0,0}");
  // The offset is divided by 1136x640 although the asset names no design: -568 / 1136 = -0.5 and
  // 32 / 640 = 0.05. The same node at the top of a scene would be refused, because an offset is
  // taken from a parent's centre and a scene's root does not count as one.
  EXPECT_EQ(doc.at("children/1/generalPosition"), "{-0.5,0.05}");
  // Both this key and the next are written for a scene, even one with nothing in it but the header
  // lines, as the first rows of the key table show.
  EXPECT_EQ(doc.at("devices"), "<missing>");
  EXPECT_EQ(doc.at("designResolution"), "<missing>");
  // Needs only the parsed model, so nothing is written to disk. An asset's file gets .plist after
  // .lhasset, while a source refers to it as zone1.lhasset without that last part; a scene gets
  // the single ending .lhplist.
  EXPECT_EQ(documentOutputPath(parseDocument("asset zone1\n", "zone1.asset", doc.errors)),
            "Publish/zone1.lhasset.plist");
  // The file name x shows that the path is made from the name on the first line, not from the name
  // of the source file.
  EXPECT_EQ(documentOutputPath(parseDocument("scene MainMenu\n", "x", doc.errors)),
            "Publish/MainMenu.lhplist");
}

// One row of the mistakes table. The file name is part of the test: it opens the message, its
// ending decides whether a scene or an asset is expected, and its stem must match the document's
// name. The source is a complete document with its own first line, so the line number in the
// message can be counted directly in the text.
struct ErrorCase {
  const char* what;
  const char* file;
  const char* source;
  const char* expected;  // the first message, exactly
};

const ErrorCase kErrorCases[] = {
    {"no header", "t.scene", "sprite A image=OrvaneLogo.png\n",
     "t.scene:1: a document starts with 'scene NAME' or 'asset NAME'"},
    {"empty file", "t.scene", "# nothing\n",
     "t.scene: empty document; expected 'scene NAME' or 'asset NAME'"},
    {"name differs from file", "logo.scene", "scene other\n",
     "logo.scene:1: document name 'other' differs from its file name 'logo'"},
    {"scene in an asset file", "t.asset", "scene t\n",
     "t.asset:1: a .asset file must start with 'asset NAME'"},
    {"unknown top-level line", "t.scene", "scene t\nsprit A\n",
     "t.scene:2: unknown line 'sprit'; expected one of: design, aspect, background, world, "
     "boundaries, gravity, gameworld, ui, backui, node, sprite, asset, water, gravityarea, shape, "
     "bezier, distance, revolute, prismatic, pulley, weld, wheel, gear, rope, camera, parallax, "
     "parallaxlayer"},
    {"bad design", "t.scene", "scene t\ndesign 1136\n",
     "t.scene:2: 'design' expects WxH, got '1136'"},
    {"aspect out of range", "t.scene", "scene t\naspect 3\n",
     "t.scene:2: 'aspect' expects 0, 1 or 2, got '3'"},
    {"bad colour", "t.scene", "scene t\nbackground #12345\n",
     "t.scene:2: 'background' expects #RRGGBB, got '#12345'"},
    {"directive takes one value", "t.scene", "scene t\ngravity 0 -10\n",
     "t.scene:2: 'gravity' takes one value: x,y in m/s²"},
    {"directive in an asset", "t.asset", "asset t\ndesign 10x10\n",
     "t.asset:2: 'design' belongs in a scene; an asset has only nodes"},
    {"bad point", "t.scene", "scene t\nsprite A image=OrvaneLogo.png pos=0.5\n",
     "t.scene:2: 'pos' expects x,y, got '0.5'"},
    {"screen size not whole", "t.scene", "scene t\nsprite A image=OrvaneLogo.png pos@20.5x10=0,0\n",
     "t.scene:2: 'pos@20.5x10' expects pos@WIDTHxHEIGHT=x,y with whole pixel sizes, got "
     "'pos@20.5x10=0,0'"},
    {"number with junk", "t.scene", "scene t\nsprite A image=OrvaneLogo.png alpha=12px\n",
     "t.scene:2: 'alpha' expects a number, got '12px'"},
    {"attribute of another kind", "t.scene", "scene t\nnode N image=x.png\n",
     "t.scene:2: 'node' does not take 'image'"},
    {"offset and pos together", "t.scene", "scene t\nui\n  node G\n    node C pos=0,0 offset=1,1\n",
     "t.scene:4: 'pos' and 'offset' both place 'C'; give one"},
    {"offset on a layer's node", "t.scene", "scene t\nui\n  node C offset=1,1\n",
     "t.scene:3: 'offset' places a node from its parent's centre; 'C' sits on a layer or the "
     "scene, so use pos="},
    {"offset at the top of a scene", "t.scene", "scene t\nnode C offset=1,1\n",
     "t.scene:2: 'offset' places a node from its parent's centre; 'C' sits on a layer or the "
     "scene, so use pos="},
    {"attribute twice", "t.scene", "scene t\nnode N z=1 z=2\n", "t.scene:2: 'z' given twice"},
    {"sprite without image", "t.scene", "scene t\nsprite A\n",
     "t.scene:2: sprite 'A' needs image=FILE"},
    {"node without name", "t.scene", "scene t\nnode\n", "t.scene:2: 'node' needs a name"},
    {"two names", "t.scene", "scene t\nnode A B\n",
     "t.scene:2: 'node' takes one name, then key=value attributes; got 'B'"},
    {"layer nested", "t.scene", "scene t\nui\n  ui Inner\n",
     "t.scene:3: 'ui' is a layer and belongs at the top level"},
    {"tab indentation", "t.scene", "scene t\nui\n\tnode N\n",
     "t.scene:3: tab in indentation; indent with spaces"},
    {"dedent to an unused column", "t.scene", "scene t\nui\n    node A\n  node B\n",
     "t.scene:4: indentation does not match any enclosing line"},
    {"unterminated quote", "t.scene", "scene t\nnode N\n  user P a=\"open\n",
     "t.scene:3: unterminated quoted text"},
    {"unknown line in a node", "t.scene", "scene t\nnode N\n  bogus\n",
     "t.scene:3: unknown line 'bogus' inside a node; expected one of: node, sprite, asset, water, "
     "gravityarea, shape, bezier, distance, revolute, prismatic, pulley, weld, wheel, gear, rope, "
     "camera, parallax, parallaxlayer, physics, anim, user"},
    {"unknown image", "t.scene", "scene t\nsprite A image=Nope.png\n",
     "t.scene:2: sprite 'A': no image 'Nope.png' under Images/ (known: OrvaneLogo.png, "
     "ZelkovaLogo.png, sky1_0_0.png, sky1_1_0.png, …)"},
    {"a near miss lists its neighbours", "t.scene", "scene t\nsprite A image=sky1_4_0.png\n",
     "t.scene:2: sprite 'A': no image 'sky1_4_0.png' under Images/ (known: sky1_0_0.png, "
     "sky1_1_0.png, sky1_2_0.png, sky1_3_0.png, …)"},
    {"image folder without slash", "t.scene",
     "scene t\nsprite A image=OrvaneLogo.png path=Images\n",
     "t.scene:2: path 'Images' must end in '/'"},
    {"unknown sheet", "t.scene", "scene t\nsprite A image=Shape.png frame=shapeBox\n",
     "t.scene:2: sprite 'A': no sheet 'Shape.png' under Publish/"},
    {"unknown frame", "t.scene", "scene t\nsprite A image=Shapes.png frame=box\n",
     "t.scene:2: sprite 'A': sheet 'Shapes.png' has no frame 'box'"},
    {"missing asset document", "t.scene", "scene t\nasset C file=zone9.lhasset\n",
     "t.scene:2: asset 'C' uses 'zone9.lhasset', but there is no zone9.asset document"},
    {"asset file is not an asset", "t.scene", "scene t\nasset C file=zone1.plist\n",
     "t.scene:2: asset 'C': file= names an asset document, e.g. zone1.lhasset"},
    {"boundaries without a world", "t.scene", "scene t\nboundaries {{0,0},{1,1}}\n",
     "t.scene:1: 'boundaries' need a gameworld layer to hold them"},
    {"unknown body type", "t.scene", "scene t\nnode N\n  physics type=floaty\n",
     "t.scene:3: 'type' expects static|kinematic|dynamic, got 'floaty'"},
    {"unknown physics key", "t.scene", "scene t\nnode N\n  physics mass=3\n",
     "t.scene:3: 'physics' does not take 'mass'"},
    {"two physics lines", "t.scene", "scene t\nnode N\n  physics\n  physics\n",
     "t.scene:4: node 'N' already has a physics line"},
    {"physics on a layer", "t.scene", "scene t\nui\n  physics\n",
     "t.scene:3: layers carry no physics body"},
    {"polygon too short", "t.scene", "scene t\nnode N\n  physics shape=oval\n    polygon 0,0 1,1\n",
     "t.scene:4: 'polygon' takes at least three points x,y"},
    {"key frames out of order", "t.scene",
     "scene t\nnode N\n  anim A\n    track rotation\n      key 10 0\n      key 5 90\n",
     "t.scene:6: key frames must increase; 5 follows 10"},
    {"unknown track", "t.scene", "scene t\nnode N\n  anim A\n    track colour\n",
     "t.scene:4: 'track' takes one of: position, rotation, scale, opacity, frame, activate"},
    {"bad key value", "t.scene", "scene t\nnode N\n  anim A\n    track position\n      key 0 3\n",
     "t.scene:5: 'position' key expects x,y, got '3'"},
    {"two tracks of one kind", "t.scene",
     "scene t\nnode N\n  anim A\n    track opacity\n    track opacity\n",
     "t.scene:5: animation 'A' has two LHOpacityProperty tracks"},
    {"negative repetitions", "t.scene", "scene t\nnode N\n  anim A repetitions=-1\n",
     "t.scene:3: 'repetitions' expects a whole number >= 0 (0 repeats forever), got '-1'"},
    {"water takes no picture", "t.scene", "scene t\ngameworld\n  water Pool image=a.png\n",
     "t.scene:3: 'water' does not take 'image'"},
    {"water line count is a number", "t.scene", "scene t\ngameworld\n  water Pool lines=many\n",
     "t.scene:3: 'lines' expects a number, got 'many'"},
    {"gravity area needs a name", "t.scene", "scene t\ngameworld\n  gravityarea force=3\n",
     "t.scene:3: 'gravityarea' needs a name"},
    {"direction is a vector", "t.scene", "scene t\ngameworld\n  gravityarea L direction=up\n",
     "t.scene:3: 'direction' expects x,y, got 'up'"},
    {"areas keep to their own keys", "t.scene", "scene t\ngameworld\n  gravityarea L splash=true\n",
     "t.scene:3: 'gravityarea' does not take 'splash'"},
    {"shape without outline", "t.scene", "scene t\ngameworld\n  shape Rock\n",
     "t.scene:3: shape 'Rock' needs an 'outline' line"},
    {"outline that crosses itself", "t.scene",
     "scene t\ngameworld\n  shape Bow\n    outline 0,0 10,10 10,0 0,10\n",
     "t.scene:4: 'outline' takes three or more points x,y around an area that does not cross "
     "itself"},
    {"bezier of one point", "t.scene", "scene t\ngameworld\n  bezier Dot\n    pt 0,0\n",
     "t.scene:3: bezier 'Dot' needs two or more 'pt' lines"},
    {"bezier handle is a point", "t.scene", "scene t\ngameworld\n  bezier H\n    pt 0,0 in=up\n",
     "t.scene:4: 'pt' takes in=x,y and out=x,y, got 'in=up'"},
    {"joint without its nodes", "t.scene", "scene t\ngameworld\n  weld W\n",
     "t.scene:3: weld joint 'W' needs a=NODE b=NODE"},
    {"rope without length", "t.scene", "scene t\ngameworld\n  node P\n  rope R a=P b=P\n",
     "t.scene:4: rope joint 'R' needs length=POINTS"},
    {"joint naming no node", "t.scene", "scene t\ngameworld\n  node P\n  weld W a=P b=Q\n",
     "t.scene:4: joint 'W': b=Q names no node (/GameWorld/Q)"},
    {"gear on a node, not a joint", "t.scene",
     "scene t\ngameworld\n  node P\n  node Q\n  gear G a=P b=Q jointA=P jointB=Q\n",
     "t.scene:5: joint 'G': jointA=P names no revolute or prismatic joint (/GameWorld/P)"},
    {"keys keep to their joint", "t.scene",
     "scene t\ngameworld\n  node P\n  node Q\n  weld W a=P b=Q speed=3\n",
     "t.scene:5: 'weld' does not take 'speed'"},
    {"joint holds no lines", "t.scene",
     "scene t\ngameworld\n  node P\n  weld W a=P b=P\n    physics\n",
     "t.scene:5: 'weld' takes no indented lines"},
    {"unknown rope picture", "t.scene",
     "scene t\ngameworld\n  node P\n  rope R a=P b=P length=9 image=Nope.png\n",
     "t.scene:4: 'R': no image 'Nope.png' under Images/ (known: OrvaneLogo.png, ZelkovaLogo.png, "
     "sky1_0_0.png, sky1_1_0.png, …)"},
    {"camera following nothing there", "t.scene", "scene t\ncamera Eye follow=/GameWorld/Nobody\n",
     "t.scene:2: 'Eye': follow=/GameWorld/Nobody names no node (/GameWorld/Nobody)"},
    {"parallax layer outside a parallax", "t.scene",
     "scene t\ngameworld\n  node N\n    parallaxlayer Sky\n",
     "t.scene:4: parallaxlayer 'Sky' belongs directly inside a parallax"},
    {"activation key with a value", "t.scene",
     "scene t\ncamera Eye\n  anim Take\n    track activate\n      key 30 on\n",
     "t.scene:5: 'activate' keys take only a frame: 'key FRAME'"},
    {"layer keys stay on layers", "t.scene", "scene t\ncamera Eye ratio=1,1\n",
     "t.scene:2: 'camera' does not take 'ratio'"},
};

// Each row holds one mistake and checks the message a person would see for it: file, line, then
// what is wrong. Only the first message is compared, so a mistake that leads to further messages
// still passes as long as the most useful one comes first.
TEST(DocumentSource, MistakesGiveOneLineWithFileAndLine) {
  for (const ErrorCase& c : kErrorCases) {
    // Uses the default context, in which zone1.lhasset is the only asset document known. That is
    // why the row with zone9.lhasset fails as missing, while the rows about images and sheets are
    // checked against the game's real art.
    BuiltDocument doc = buildSource(c.source, c.file);
    // front() below needs at least one entry, so a source that builds without a mistake has to end
    // the test here. The label tells which row was accepted by surprise.
    ASSERT_FALSE(doc.errors.empty()) << c.what;
    // Compares the whole line, so wording, quotes and punctuation are all fixed by the table; a
    // changed message has to be changed there too. The loop goes on after a mismatch, which lets
    // one run list every row that a new wording affects.
    EXPECT_EQ(doc.errors.front().format(), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace cf::content::testing
