/*
 * Turns the line tree of a scene or asset source into a DocumentModel. The first line fixes the
 * document type; each later top-level line is either a scene directive or a node, and nodes
 * recurse into their own child lines. Static tables decide which keywords, attributes and value
 * types are legal, and helpers from the other source modules handle geometry, physics, animation,
 * joints and parallax layers. Problems are collected in a shared error list rather than thrown, so
 * one pass can report many of them. A node with a detected fault is left out of its parent's
 * children.
 */
#include "tools/contentbuild/DocumentParser.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "tools/contentbuild/AnimationSource.h"
#include "tools/contentbuild/CameraSource.h"
#include "tools/contentbuild/DeviceProfiles.h"
#include "tools/contentbuild/GeometrySource.h"
#include "tools/contentbuild/JointSource.h"
#include "tools/contentbuild/PhysicsSource.h"
#include "tools/contentbuild/SourceTree.h"
#include "tools/contentbuild/SourceValues.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

// ---------------------------------------------------------------------------
// Node kinds and their attributes.

constexpr unsigned bit(NodeKind k) {
  // Each kind owns one bit, so a set of kinds is a plain mask: Node is the fourth enumerator,
  // value 3, and gives 8. The last one, ParallaxLayer, uses bit 20, so the enum must stay within
  // the width of unsigned.
  return 1u << static_cast<unsigned>(k);
}
constexpr unsigned kLayers = bit(NodeKind::GameWorld) | bit(NodeKind::UI) | bit(NodeKind::BackUI);
constexpr unsigned kAreas = bit(NodeKind::Water) | bit(NodeKind::GravityArea);
constexpr unsigned kDrawn = bit(NodeKind::Shape) | bit(NodeKind::Bezier);
constexpr unsigned kViews =
    bit(NodeKind::Camera) | bit(NodeKind::Parallax) | bit(NodeKind::ParallaxLayer);
// Kinds that accept a position, anchor, rotation and scale. Layers and joints are left out, so
// pos=, offset= and pos@ on them end in a "does not take" error. The mask also decides whether a
// parent may hold children placed with offset=.
constexpr unsigned kPlaced =
    bit(NodeKind::Node) | bit(NodeKind::Sprite) | bit(NodeKind::Asset) | kAreas | kDrawn | kViews;
constexpr unsigned kRigidJoints = bit(NodeKind::DistanceJoint) | bit(NodeKind::RevoluteJoint) |
                                  bit(NodeKind::PrismaticJoint) | bit(NodeKind::PulleyJoint) |
                                  bit(NodeKind::WeldJoint) | bit(NodeKind::WheelJoint) |
                                  bit(NodeKind::GearJoint);
constexpr unsigned kJoints = kRigidJoints | bit(NodeKind::RopeJoint);
// Used for attributes that fit any kind, such as alpha and tags. A new kind has to join one of the
// groups above, or it will refuse even these.
constexpr unsigned kAllNodes = kLayers | kPlaced | kJoints;

// Ties a source keyword to its kind, with the rules that apply before any attribute is read.
struct NodeKindRule {
  const char* keyword;
  NodeKind kind;
  // Only the three layers have one, so a bare "ui" line is valid while a bare "sprite" line is an
  // error.
  const char* defaultName;  // null: the name is required
  bool topLevelOnly;
};

// Keywords must stay unique because lookup stops at the first match. The order here is also the
// order in which the "expected one of" messages list them.
const NodeKindRule kNodeKinds[] = {
    {"gameworld", NodeKind::GameWorld, "GameWorld", true},
    {"ui", NodeKind::UI, "UI", true},
    {"backui", NodeKind::BackUI, "BackUI", true},
    {"node", NodeKind::Node, nullptr, false},
    {"sprite", NodeKind::Sprite, nullptr, false},
    {"asset", NodeKind::Asset, nullptr, false},
    {"water", NodeKind::Water, nullptr, false},
    {"gravityarea", NodeKind::GravityArea, nullptr, false},
    {"shape", NodeKind::Shape, nullptr, false},
    {"bezier", NodeKind::Bezier, nullptr, false},
    {"distance", NodeKind::DistanceJoint, nullptr, false},
    {"revolute", NodeKind::RevoluteJoint, nullptr, false},
    {"prismatic", NodeKind::PrismaticJoint, nullptr, false},
    {"pulley", NodeKind::PulleyJoint, nullptr, false},
    {"weld", NodeKind::WeldJoint, nullptr, false},
    {"wheel", NodeKind::WheelJoint, nullptr, false},
    {"gear", NodeKind::GearJoint, nullptr, false},
    {"rope", NodeKind::RopeJoint, nullptr, false},
    {"camera", NodeKind::Camera, nullptr, false},
    {"parallax", NodeKind::Parallax, nullptr, false},
    {"parallaxlayer", NodeKind::ParallaxLayer, nullptr, false},
};

// Allows one source attribute on a set of kinds and says how its text is converted and under which
// key it is stored.
struct AttributeRule {
  const char* key;  // source attribute
  Kind kind;
  const char* docKey;  // document key it becomes
  // Mask built with bit(); a kind outside it gets an error for this key unless another row covers
  // it.
  unsigned nodeKinds;
};

// A source key may have several rows as long as their masks don't overlap, since the first row
// matching key and kind wins. For example, "speed" becomes wheelMotorSpeed on a wheel but
// motorSpeed on a revolute joint, and "ratio" is a number on a pulley but a point on a parallax
// layer. For any one kind, two source keys must not share a document key, or using both would be
// reported as a duplicate.
const AttributeRule kNodeAttributes[] = {
    {"image", Kind::String, "imageFileName", bit(NodeKind::Sprite)},
    {"path", Kind::String, "relativeImagePath", bit(NodeKind::Sprite)},
    {"frame", Kind::String, "spriteName", bit(NodeKind::Sprite)},
    {"file", Kind::String, "assetFile", bit(NodeKind::Asset)},
    {"pos", Kind::Point, "generalPosition", kPlaced},
    // Points from the parent's centre, y down; the writer turns it into a unit
    // position with the document's design resolution.
    {"offset", Kind::Point, "offset", kPlaced},
    {"anchor", Kind::Point, "anchor", kPlaced},
    {"size", Kind::Size, "size",
     bit(NodeKind::Node) | bit(NodeKind::Asset) | kAreas | bit(NodeKind::Shape)},
    {"alpha", Kind::Number, "alpha", kAllNodes},
    {"rotation", Kind::Number, "rotation", kPlaced},
    {"scale", Kind::Scale, "scale", kPlaced},
    {"z", Kind::Integer, "zOrder", kAllNodes},
    {"tags", Kind::Names, "tags", kAllNodes},
    {"color", Kind::Color, "colorOverlay", kAllNodes},
    {"subclass", Kind::String, "subclassNodeType", kAllNodes},
    // Water (AreaSource.cpp has the defaults).
    {"lines", Kind::Number, "numLines", bit(NodeKind::Water)},
    {"density", Kind::Number, "waterDensity", bit(NodeKind::Water)},
    {"turbulence", Kind::Bool, "turbulence", bit(NodeKind::Water)},
    {"waveLength", Kind::Number, "turbulenceL", bit(NodeKind::Water)},
    {"waveHeight", Kind::Number, "turbulenceH", bit(NodeKind::Water)},
    {"waveSpeed", Kind::Number, "turbulenceV", bit(NodeKind::Water)},
    {"current", Kind::Number, "turbulenceVelocity", bit(NodeKind::Water)},
    {"splash", Kind::Bool, "splash", bit(NodeKind::Water)},
    {"splashHeight", Kind::Number, "splashH", bit(NodeKind::Water)},
    {"splashWidth", Kind::Number, "splashW", bit(NodeKind::Water)},
    {"splashFrames", Kind::Number, "splashT", bit(NodeKind::Water)},
    // Gravity areas.
    {"force", Kind::Number, "force", bit(NodeKind::GravityArea)},
    {"direction", Kind::Point, "direction", bit(NodeKind::GravityArea)},
    {"radial", Kind::Bool, "radial", bit(NodeKind::GravityArea)},
    // Shapes and beziers (GeometrySource.cpp has their lines).
    {"image", Kind::String, "relativeImagePath", bit(NodeKind::Shape) | bit(NodeKind::RopeJoint)},
    {"tile", Kind::Bool, "tileTexture", bit(NodeKind::Shape)},
    {"tileScale", Kind::Size, "tileScale", bit(NodeKind::Shape)},
    {"closed", Kind::Bool, "closed", bit(NodeKind::Bezier)},
    // Joints (JointSource.cpp has the references and defaults).
    {"a", Kind::String, "spriteAUUID", kJoints},
    {"b", Kind::String, "spriteBUUID", kJoints},
    {"anchorA", Kind::Point, "relativePosA", kJoints},
    {"anchorB", Kind::Point, "relativePosB", kJoints},
    {"collide", Kind::Bool, "collideConnected", kJoints},
    {"frequency", Kind::Number, "frequency",
     bit(NodeKind::DistanceJoint) | bit(NodeKind::WeldJoint)},
    {"damping", Kind::Number, "dampingRatio",
     bit(NodeKind::DistanceJoint) | bit(NodeKind::WeldJoint)},
    {"frequency", Kind::Number, "wheelFrequencyHz", bit(NodeKind::WheelJoint)},
    {"damping", Kind::Number, "wheelDampingRatio", bit(NodeKind::WheelJoint)},
    {"motor", Kind::Bool, "enableWheelMotor", bit(NodeKind::WheelJoint)},
    {"force", Kind::Number, "wheelMaxMotorForce", bit(NodeKind::WheelJoint)},
    {"speed", Kind::Number, "wheelMotorSpeed", bit(NodeKind::WheelJoint)},
    {"axis", Kind::Point, "axis", bit(NodeKind::WheelJoint) | bit(NodeKind::PrismaticJoint)},
    {"limit", Kind::Bool, "enableLimit", bit(NodeKind::RevoluteJoint)},
    {"motor", Kind::Bool, "enableMotor", bit(NodeKind::RevoluteJoint)},
    {"lower", Kind::Number, "lowerAngle", bit(NodeKind::RevoluteJoint)},
    {"upper", Kind::Number, "upperAngle", bit(NodeKind::RevoluteJoint)},
    {"torque", Kind::Number, "maxMotorTorque", bit(NodeKind::RevoluteJoint)},
    {"speed", Kind::Number, "motorSpeed", bit(NodeKind::RevoluteJoint)},
    {"limit", Kind::Bool, "enablePrismaticLimit", bit(NodeKind::PrismaticJoint)},
    {"motor", Kind::Bool, "enablePrismaticMotor", bit(NodeKind::PrismaticJoint)},
    {"lower", Kind::Number, "lowerTranslation", bit(NodeKind::PrismaticJoint)},
    {"upper", Kind::Number, "upperTranslation", bit(NodeKind::PrismaticJoint)},
    {"force", Kind::Number, "maxMotorForce", bit(NodeKind::PrismaticJoint)},
    {"speed", Kind::Number, "prismaticMotorSpeed", bit(NodeKind::PrismaticJoint)},
    {"groundA", Kind::Point, "groundAnchorA", bit(NodeKind::PulleyJoint)},
    {"groundB", Kind::Point, "groundAnchorB", bit(NodeKind::PulleyJoint)},
    {"ratio", Kind::Number, "ratio", bit(NodeKind::PulleyJoint)},
    {"jointA", Kind::String, "jointAUUID", bit(NodeKind::GearJoint)},
    {"jointB", Kind::String, "jointBUUID", bit(NodeKind::GearJoint)},
    {"ratio", Kind::Number, "gearRatio", bit(NodeKind::GearJoint)},
    {"length", Kind::Number, "length", bit(NodeKind::RopeJoint)},
    {"thickness", Kind::Number, "thickness", bit(NodeKind::RopeJoint)},
    {"segments", Kind::Integer, "segments", bit(NodeKind::RopeJoint)},
    {"cut", Kind::Bool, "canBeCut", bit(NodeKind::RopeJoint)},
    {"fade", Kind::Number, "fadeOutDelay", bit(NodeKind::RopeJoint)},
    {"removeAfterCut", Kind::Bool, "removeAfterCut", bit(NodeKind::RopeJoint)},
    {"draw", Kind::Bool, "shouldDraw", bit(NodeKind::RopeJoint)},
    {"repeat", Kind::Point, "uvRepetitions", bit(NodeKind::RopeJoint)},
    // Cameras and parallaxes (CameraSource.cpp has the references and defaults).
    {"follow", Kind::String, "followedNodeUUID", bit(NodeKind::Camera) | bit(NodeKind::Parallax)},
    {"active", Kind::Bool, "activeCamera", bit(NodeKind::Camera)},
    {"restrict", Kind::Bool, "restrictToGameWorld", bit(NodeKind::Camera)},
    {"area", Kind::Size, "importantArea", bit(NodeKind::Camera)},
    {"shift", Kind::Point, "cameraOffset", bit(NodeKind::Camera)},
    {"zoom", Kind::Number, "zoomValue", bit(NodeKind::Camera)},
    {"lockX", Kind::Bool, "lockX", bit(NodeKind::Camera)},
    {"lockY", Kind::Bool, "lockY", bit(NodeKind::Camera)},
    {"smooth", Kind::Bool, "smoothMovement", bit(NodeKind::Camera)},
    {"pinchZoom", Kind::Bool, "zoomOnPinchOrScroll", bit(NodeKind::Camera)},
    {"ratio", Kind::Point, "ratio", bit(NodeKind::ParallaxLayer)},
};

// Walks one document and holds the state for it: the error sink and whether the root is an asset.
// Use a new instance for each document.
class Parser {
 public:
  // Only a reference to the file name is kept, so the string must outlive the parser.
  Parser(const std::string& file, BuildErrors& errors) : errors_(file, errors), file_(file) {}

  void error(int line, std::string message) { errors_.error(line, std::move(message)); }

  // Entry point: fills doc as far as the source allows. Errors don't show in a return value, only
  // in the error list.
  void document(const SourceLine& root, DocumentModel& doc);

 private:
  // False means the document type is unknown and the remaining lines can't be judged.
  bool header(const SourceLine& line, DocumentModel& doc);
  void documentLine(const SourceLine& line, DocumentModel& doc);
  // On false, out may be partly filled and the caller must drop it; the reason has already been
  // reported.
  bool node(const SourceLine& line, const NodeKindRule& rule, bool topLevel, NodeModel& out);
  void nodeLine(const SourceLine& line, NodeModel& node);
  bool devicePosition(const SourceLine& line, const SourceAttribute& a, NodeModel& out);
  void noChildren(const SourceLine& line) { errors_.noChildren(line); }
  // Nodes at the top of a scene or of a layer are placed on the design area
  // from its top left, where a parent-centred offset has no meaning.
  bool screenPlaced(const SourceLine& line, const NodeModel& n) {
    // Attributes are stored under their document key; for offset= that key has the same spelling
    // as the source attribute.
    if (!n.attrs.count("offset")) return true;
    error(line.line, "'offset' places a node from its parent's centre; '" + n.name +
                         "' sits on a layer or the scene, so use pos=");
    return false;
  }
  // Null for an unknown keyword, which lets callers go on to try other line types. A result points
  // into the static table and stays valid.
  const NodeKindRule* nodeRule(const std::string& keyword) const {
    for (const auto& r : kNodeKinds)
      if (keyword == r.keyword) return &r;
    return nullptr;
  }

  SourceErrors errors_;
  const std::string& file_;
  // Set by header() and read by documentLine(), so the header has to be parsed first.
  bool inAsset_ = false;  // top-level nodes of an asset sit inside the asset node
};

// Header directives: one value each, at the top level of the document.
struct DirectiveRule {
  const char* keyword;
  // Completes the "expects ..." message, so it should describe exactly what apply accepts.
  const char* expected;
  // Parses the text and stores it in the model; false makes the caller report the text as wrong.
  std::function<bool(DocumentModel&, const std::string&)> apply;
};

// Built once on first use and shared by all parses, so the lambdas work only on the model handed
// to them.
const std::vector<DirectiveRule>& directives() {
  static const std::vector<DirectiveRule> rules = {
      {"design", "WxH",
       [](DocumentModel& d, const std::string& t) {
         auto v = parseSize(t);
         // Both sides must be above zero, because this size is the basis for turning offsets into
         // unit positions. "1136x0" is refused and the previous size stays in place.
         if (!v || (*v)[0] <= 0 || (*v)[1] <= 0) return false;
         d.designWidth = (*v)[0], d.designHeight = (*v)[1];
         return true;
       }},
      {"aspect", "0, 1 or 2",
       [](DocumentModel& d, const std::string& t) {
         auto v = parseInteger(t);
         // The range is checked before the narrowing to int, so a huge number can't wrap round to
         // a legal value.
         if (!v || *v < 0 || *v > 2) return false;
         d.aspect = static_cast<int>(*v);
         return true;
       }},
      {"background", "#RRGGBB",
       [](DocumentModel& d, const std::string& t) {
         auto c = parseColor(t);
         if (!c) return false;
         d.background = *c;
         return true;
       }},
      {"world", "{{x,y},{w,h}} in unit coordinates",
       [](DocumentModel& d, const std::string& t) {
         // The optional is assigned directly, so text that doesn't parse leaves it empty as well
         // as returning false. The same holds for boundaries and gravity below.
         d.world = parseRect(t);
         return d.world.has_value();
       }},
      {"boundaries", "{{x,y},{w,h}} in unit coordinates",
       [](DocumentModel& d, const std::string& t) {
         d.boundaries = parseRect(t);
         return d.boundaries.has_value();
       }},
      {"gravity", "x,y in m/s²",
       [](DocumentModel& d, const std::string& t) {
         d.gravity = parseNumberList(t, 2);
         return d.gravity.has_value();
       }},
  };
  return rules;
}

// Defaults go in before any line is read, so a design or aspect directive simply overwrites them
// and a document without one keeps the shared values.
void Parser::document(const SourceLine& root, DocumentModel& doc) {
  doc.file = file_;
  doc.designWidth = kDesignWidth;
  doc.designHeight = kDesignHeight;
  doc.aspect = kDefaultAspect;
  if (root.children.empty()) {
    error(0, "empty document; expected 'scene NAME' or 'asset NAME'");
    return;
  }
  // Without a usable header it is unknown whether directives are allowed or offsets make sense, so
  // stopping here avoids a run of follow-on errors.
  if (!header(root.children.front(), doc)) return;
  for (size_t i = 1; i < root.children.size(); ++i) documentLine(root.children[i], doc);
}

// Only a wrong keyword or a malformed name stops the parse. A mismatch with the file name or
// extension is reported, yet still returns true so that the rest of the document gets checked too.
bool Parser::header(const SourceLine& line, DocumentModel& doc) {
  if (line.keyword != "scene" && line.keyword != "asset") {
    error(line.line, "a document starts with 'scene NAME' or 'asset NAME'");
    return false;
  }
  if (line.words.size() != 1 || !line.attributes.empty()) {
    error(line.line, "'" + line.keyword + "' takes exactly one name");
    return false;
  }
  doc.type = line.keyword == "scene" ? DocumentModel::Type::Scene : DocumentModel::Type::Asset;
  inAsset_ = doc.type == DocumentModel::Type::Asset;
  doc.name = line.words[0];
  doc.headerLine = line.line;
  std::filesystem::path p(file_);
  std::string ext = p.extension().string();
  // Compared only for the two known extensions: "level1.scene" must declare "level1", while a
  // source with another extension may use any name.
  if ((ext == ".scene" || ext == ".asset") && p.stem().string() != doc.name) {
    error(line.line, "document name '" + doc.name + "' differs from its file name '" +
                         p.stem().string() + "'");
  }
  if ((ext == ".scene" && doc.type != DocumentModel::Type::Scene) ||
      (ext == ".asset" && doc.type != DocumentModel::Type::Asset)) {
    // The substr drops the leading dot, so ".scene" gives "scene NAME" in the message.
    error(line.line, "a " + ext + " file must start with '" + ext.substr(1) + " NAME'");
  }
  // Document content stands beside the header at the top level, so lines indented under it are
  // reported rather than silently ignored.
  noChildren(line);
  return true;
}

// Directives are tried first, then node kinds; a keyword found in neither is an error that lists
// all the valid ones.
void Parser::documentLine(const SourceLine& line, DocumentModel& doc) {
  for (const auto& d : directives()) {
    if (line.keyword != d.keyword) continue;
    // Checked before the value, so a directive in an asset gives this one error whatever its text
    // is.
    if (doc.type == DocumentModel::Type::Asset) {
      error(line.line, "'" + line.keyword + "' belongs in a scene; an asset has only nodes");
      return;
    }
    if (line.words.size() != 1 || !line.attributes.empty()) {
      error(line.line, "'" + line.keyword + "' takes one value: " + d.expected);
      return;
    }
    if (!d.apply(doc, line.words[0]))
      error(line.line,
            "'" + line.keyword + "' expects " + d.expected + ", got '" + line.words[0] + "'");
    noChildren(line);
    return;
  }
  // The node is stored only if every check passes. The checks run left to right and stop at the
  // first failure, so the placement checks see only a fully parsed node. The null parent tells
  // parallaxLayerPlaced that the node is at the top level.
  if (const NodeKindRule* rule = nodeRule(line.keyword)) {
    NodeModel n;
    // An asset's own nodes sit inside the asset node, so offsets apply there.
    if (node(line, *rule, true, n) && (inAsset_ || screenPlaced(line, n)) &&
        parallaxLayerPlaced(line, n, nullptr, errors_))
      doc.children.push_back(std::move(n));
    return;
  }
  std::vector<std::string> known;
  for (const auto& d : directives()) known.push_back(d.keyword);
  for (const auto& r : kNodeKinds) known.push_back(r.keyword);
  error(line.line, "unknown line '" + line.keyword + "'; expected one of: " + joinKeywords(known));
}

// Reads the name, the attributes and then the child lines into out. Faults in the keyword's place
// or the name return at once; later ones only clear ok, so the other attributes and the
// descendants are still checked and reported in the same run.
bool Parser::node(const SourceLine& line, const NodeKindRule& rule, bool topLevel, NodeModel& out) {
  if (rule.topLevelOnly && !topLevel) {
    error(line.line, "'" + line.keyword + "' is a layer and belongs at the top level");
    return false;
  }
  out.kind = rule.kind;
  out.line = line.line;
  if (line.words.size() > 1) {
    error(line.line, "'" + line.keyword + "' takes one name, then key=value attributes; got '" +
                         line.words[1] + "'");
    return false;
  }
  if (!line.words.empty()) {
    out.name = line.words[0];
  } else if (rule.defaultName) {
    out.name = rule.defaultName;
  } else {
    error(line.line, "'" + line.keyword + "' needs a name");
    return false;
  }
  // Results are combined with &=, which unlike && still calls its right-hand side once ok is
  // false, so no check is skipped.
  bool ok = true;
  for (const auto& a : line.attributes) {
    // The screen size is part of the key, so it can't be looked up in the table. On a layer or
    // joint the condition fails and the lookup below rejects the key.
    if (a.key.rfind("pos@", 0) == 0 && (bit(rule.kind) & kPlaced)) {
      ok &= devicePosition(line, a, out);
      continue;
    }
    // A word may mean different keys on different kinds ("speed").
    const AttributeRule* found = nullptr;
    // The !found test keeps the first matching row even though the loop runs to the end.
    for (const auto& r : kNodeAttributes)
      if (!found && a.key == r.key && (r.nodeKinds & bit(rule.kind))) found = &r;
    if (!found) {
      error(line.line, "'" + line.keyword + "' does not take '" + a.key + "'");
      ok = false;
      continue;
    }
    auto v = convert(found->kind, a.value);
    if (!v) {
      error(line.line,
            "'" + a.key + "' expects " + expectedText(found->kind) + ", got '" + a.value + "'");
      ok = false;
      continue;
    }
    // emplace keeps the first value and reports failure if the key is taken, which is how a
    // repeated attribute is noticed without a separate set.
    if (!out.attrs.emplace(found->docKey, ModelValue{*v, line.line}).second) {
      error(line.line, "'" + a.key + "' given twice");
      ok = false;
    }
  }
  // The two are stored under different document keys, so the duplicate test above can't catch the
  // conflict.
  if (out.attrs.count("offset") && out.attrs.count("generalPosition")) {
    error(line.line, "'pos' and 'offset' both place '" + out.name + "'; give one");
    ok = false;
  }
  // Required attributes are tested by document key after the loop, so their order on the line
  // doesn't matter. An image= whose value failed to convert also counts as absent.
  if (rule.kind == NodeKind::Sprite && !out.attrs.count("imageFileName")) {
    error(line.line, "sprite '" + out.name + "' needs image=FILE");
    ok = false;
  }
  if (rule.kind == NodeKind::Asset && !out.attrs.count("assetFile")) {
    error(line.line, "asset '" + out.name + "' needs file=NAME.lhasset");
    ok = false;
  }
  // Called for every kind, joint or not, and before the child lines are read.
  ok &= checkJointNode(line, out, errors_);
  // Children are parsed even if this node has already failed, so their errors show up too. A
  // joint's child lines never go through nodeLine.
  if (!isJointKind(rule.kind))
    for (const auto& child : line.children) nodeLine(child, out);
  // Has to follow the child loop, because the lines that describe a shape or bezier are child
  // lines that nodeLine hands to parseGeometryLine.
  if (bit(rule.kind) & kDrawn) ok &= finishGeometry(line, out, errors_);
  return ok;
}

// pos@WxH=x,y: the unit position on a screen of W by H pixels, overriding
// pos= there ("devicePositions").
bool Parser::devicePosition(const SourceLine& line, const SourceAttribute& a, NodeModel& out) {
  // Skips the four characters of "pos@", so "pos@1136x640" leaves "1136x640".
  std::string screen = a.key.substr(4);
  auto size = parseSize(screen);
  auto point = convert(Kind::Point, a.value);
  // Fractions are refused because the sizes are cut to int for the key below. The explicit search
  // for 'x' demands that both width and height are written out.
  bool whole = size && (*size)[0] > 0 && (*size)[1] > 0 && std::trunc((*size)[0]) == (*size)[0] &&
               std::trunc((*size)[1]) == (*size)[1] && screen.find('x') != std::string::npos;
  if (!whole || !point) {
    error(line.line, "'" + a.key + "' expects pos@WIDTHxHEIGHT=x,y with whole pixel sizes, got '" +
                         a.key + "=" + a.value + "'");
    return false;
  }
  // Rebuilt from the parsed numbers, so different spellings of one size end up as the same key and
  // count as a duplicate.
  std::string key = std::to_string(int((*size)[0])) + "x" + std::to_string(int((*size)[1]));
  // All pos@ attributes of a node share this one entry: operator[] creates it with a null value,
  // and the first use turns it into a map. With pos@1136x640 and pos@2272x1280 on a node, the map
  // holds two points.
  ModelValue& slot = out.attrs["devicePositions"];
  if (slot.value.isNull()) slot = ModelValue{Value(ValueMap{}), line.line};
  if (!slot.value.asValueMap().emplace(key, *point).second) {
    error(line.line, "'" + a.key + "' given twice");
    return false;
  }
  return true;
}

// Handles one line below a node: a nested node, geometry, physics, an animation or user
// properties. Together with node() it recurses through the tree, each level adding its finished
// children to n.
void Parser::nodeLine(const SourceLine& line, NodeModel& n) {
  if (const NodeKindRule* rule = nodeRule(line.keyword)) {
    NodeModel child;
    // Passing false for topLevel rejects layers here. An offset is accepted when the parent is
    // itself a placed kind; under a layer the child has to pass screenPlaced, the same rule as for
    // a scene's top level.
    if (node(line, *rule, false, child) && (bit(n.kind) & kPlaced || screenPlaced(line, child)) &&
        parallaxLayerPlaced(line, child, &n, errors_))
      n.children.push_back(std::move(child));
    return;
  }
  // True means the line was taken as geometry; otherwise the remaining keywords are tried.
  if (parseGeometryLine(line, n, errors_)) return;
  if (line.keyword == "physics") return parsePhysicsLine(line, n, errors_);
  if (line.keyword == "anim") return parseAnimationLine(line, n, errors_);
  if (line.keyword == "user") {
    if (line.words.size() != 1) {
      error(line.line, "'user' takes the property class name, then key=value pairs");
      return;
    }
    n.userPropertyName = line.words[0];
    for (const auto& a : line.attributes) {
      // Untyped on purpose: the property classes parse their own values.
      if (auto b = parseBool(a.value); b && a.value != "0" && a.value != "1")
        n.userPropertyInfo[a.key] = Value(*b);
      else if (auto num = convert(Kind::Number, a.value))
        n.userPropertyInfo[a.key] = *num;
      else
        n.userPropertyInfo[a.key] = Value(a.value);
    }
    noChildren(line);
    return;
  }
  std::vector<std::string> known;
  // Layers are left out of the list, since they would be refused inside a node.
  for (const auto& r : kNodeKinds)
    if (!r.topLevelOnly) known.push_back(r.keyword);
  known.insert(known.end(), {"physics", "anim", "user"});
  error(line.line, "unknown line '" + line.keyword +
                       "' inside a node; expected one of: " + joinKeywords(known));
}

}  // namespace

// Returns a model even when errors were added, possibly with nodes missing or defaults still in
// place, so the caller must look at errors before using it.
DocumentModel parseDocument(std::string_view text, const std::string& fileName,
                            BuildErrors& errors) {
  DocumentModel doc;
  // Errors found while building the line tree don't stop the parse; whatever tree came out is
  // still checked.
  SourceLine root = parseSourceTree(text, fileName, errors);
  Parser(fileName, errors).document(root, doc);
  return doc;
}

}  // namespace cf::content
