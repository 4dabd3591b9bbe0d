#include "tools/contentbuild/DocumentParser.h"

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "tools/contentbuild/DeviceProfiles.h"
#include "tools/contentbuild/SourceTree.h"

namespace cf::content {

namespace {

// ---------------------------------------------------------------------------
// Value kinds of attributes, with the text each expects (for messages).

enum class Kind { String, Number, Integer, Bool, Point, Size, Scale, Color, Names, Enum };

struct EnumName {
  const char* name;
  int value;
};

struct KindInfo {
  Kind kind;
  const char* expected;
};

const KindInfo kKindInfo[] = {
    {Kind::String, "text"},
    {Kind::Number, "a number"},
    {Kind::Integer, "a whole number"},
    {Kind::Bool, "true or false"},
    {Kind::Point, "x,y"},
    {Kind::Size, "WxH"},
    {Kind::Scale, "s or sx,sy"},
    {Kind::Color, "#RRGGBB or #RRGGBBAA"},
    {Kind::Names, "name,name,..."},
    {Kind::Enum, "one of the listed names"},
};

const char* expectedText(Kind k) {
  for (const auto& i : kKindInfo)
    if (i.kind == k) return i.expected;
  return "a value";
}

std::optional<Value> convert(Kind kind, const std::string& text,
                             const std::vector<EnumName>* names = nullptr) {
  switch (kind) {
    case Kind::String:
      return Value(text);
    case Kind::Number: {
      auto v = parseNumber(text);
      if (!v) return std::nullopt;
      // Whole numbers are written as integers: shorter and exact.
      if (std::trunc(*v) == *v && std::fabs(*v) < 1e9) return Value(static_cast<int>(*v));
      return Value(*v);
    }
    case Kind::Integer: {
      auto v = parseInteger(text);
      if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
      return Value(static_cast<int>(*v));
    }
    case Kind::Bool: {
      auto v = parseBool(text);
      if (!v) return std::nullopt;
      return Value(*v);
    }
    case Kind::Point: {
      auto v = parseNumberList(text, 2);
      if (!v) return std::nullopt;
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Size: {
      auto v = parseSize(text);
      if (!v) return std::nullopt;
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Scale: {
      if (auto s = parseNumber(text)) return Value(formatPoint(*s, *s));
      auto v = parseNumberList(text, 2);
      if (!v) return std::nullopt;
      return Value(formatPoint((*v)[0], (*v)[1]));
    }
    case Kind::Color: {
      auto c = parseColor(text);
      if (!c) return std::nullopt;
      return Value(formatColor(*c));
    }
    case Kind::Names: {
      auto v = parseNameList(text);
      if (!v) return std::nullopt;
      ValueVector out;
      for (auto& n : *v) out.emplace_back(n);
      return Value(std::move(out));
    }
    case Kind::Enum:
      if (names)
        for (const auto& n : *names)
          if (text == n.name) return Value(n.value);
      return std::nullopt;
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------
// Node kinds and their attributes.

constexpr unsigned bit(NodeKind k) {
  return 1u << static_cast<unsigned>(k);
}
constexpr unsigned kLayers = bit(NodeKind::GameWorld) | bit(NodeKind::UI) | bit(NodeKind::BackUI);
constexpr unsigned kPlaced = bit(NodeKind::Node) | bit(NodeKind::Sprite) | bit(NodeKind::Asset);
constexpr unsigned kAllNodes = kLayers | kPlaced;

struct NodeKindRule {
  const char* keyword;
  NodeKind kind;
  const char* defaultName;  // null: the name is required
  bool topLevelOnly;
};

const NodeKindRule kNodeKinds[] = {
    {"gameworld", NodeKind::GameWorld, "GameWorld", true},
    {"ui", NodeKind::UI, "UI", true},
    {"backui", NodeKind::BackUI, "BackUI", true},
    {"node", NodeKind::Node, nullptr, false},
    {"sprite", NodeKind::Sprite, nullptr, false},
    {"asset", NodeKind::Asset, nullptr, false},
};

struct AttributeRule {
  const char* key;  // source attribute
  Kind kind;
  const char* docKey;  // document key it becomes
  unsigned nodeKinds;
};

const AttributeRule kNodeAttributes[] = {
    {"image", Kind::String, "imageFileName", bit(NodeKind::Sprite)},
    {"path", Kind::String, "relativeImagePath", bit(NodeKind::Sprite)},
    {"frame", Kind::String, "spriteName", bit(NodeKind::Sprite)},
    {"file", Kind::String, "assetFile", bit(NodeKind::Asset)},
    {"pos", Kind::Point, "generalPosition", kPlaced},
    {"anchor", Kind::Point, "anchor", kPlaced},
    {"size", Kind::Size, "size", bit(NodeKind::Node) | bit(NodeKind::Asset)},
    {"alpha", Kind::Number, "alpha", kAllNodes},
    {"rotation", Kind::Number, "rotation", kPlaced},
    {"scale", Kind::Scale, "scale", kPlaced},
    {"z", Kind::Integer, "zOrder", kAllNodes},
    {"tags", Kind::Names, "tags", kAllNodes},
    {"color", Kind::Color, "colorOverlay", kAllNodes},
    {"subclass", Kind::String, "subclassNodeType", kAllNodes},
};

// ---------------------------------------------------------------------------
// Physics: the "physics" line and its "fixture" and "polygon" children.

const std::vector<EnumName> kBodyTypes = {{"static", 0}, {"kinematic", 1}, {"dynamic", 2}};
const std::vector<EnumName> kShapeKinds = {{"rect", 0}, {"circle", 1}, {"polygon", 2}, {"chain", 3},
                                           {"oval", 4}, {"traced", 5}, {"editor", 6}};

struct TypedKeyRule {
  const char* key;
  Kind kind;
  const char* docKey;
  Value defaultValue;  // written when the source leaves the key out
  const std::vector<EnumName>* names = nullptr;
};

// The runtime reads absent keys as 0/false, which would make every body
// weightless and every fixture collide with nothing; writing the editor's
// defaults keeps sources short and documents explicit.
const TypedKeyRule kBodyKeys[] = {
    {"type", Kind::Enum, "type", Value(0), &kBodyTypes},
    {"shape", Kind::Enum, "shape", Value(), &kShapeKinds},
    {"fixedRotation", Kind::Bool, "fixedRotation", Value(false)},
    {"gravityScale", Kind::Number, "gravityScale", Value(1)},
    {"allowSleep", Kind::Bool, "allowSleep", Value(true)},
    {"bullet", Kind::Bool, "bullet", Value(false)},
    {"angularDamping", Kind::Number, "angularDamping", Value(0)},
    {"angularVelocity", Kind::Number, "angularVelocity", Value(0)},
    {"linearDamping", Kind::Number, "linearDamping", Value(0)},
    {"linearVelocity", Kind::Point, "linearVelocity", Value("{0,0}")},
    {"traced", Kind::String, "fixtureUUID", Value()},
};

const TypedKeyRule kFixtureKeys[] = {
    {"name", Kind::String, "name", Value("")},
    {"id", Kind::Integer, "shapeID", Value(0)},
    {"density", Kind::Number, "density", Value(1)},
    {"friction", Kind::Number, "friction", Value(0.2)},
    {"restitution", Kind::Number, "restitution", Value(0)},
    {"sensor", Kind::Bool, "sensor", Value(false)},
    {"category", Kind::Integer, "category", Value(1)},
    {"mask", Kind::Integer, "mask", Value(65535)},
};

// ---------------------------------------------------------------------------
// Animations: "anim" lines, their "track" children and the tracks' "key" lines.

struct TrackRule {
  const char* keyword;
  const char* type;
  const char* frameKey;
  Kind valueKind;
  bool perUuid;
};

const TrackRule kTracks[] = {
    {"position", "LHPositionProperty", "positions", Kind::Point, true},
    {"rotation", "LHRotationProperty", "rotations", Kind::Number, true},
    {"scale", "LHScaleProperty", "scales", Kind::Scale, true},
    {"opacity", "LHOpacityProperty", "opacities", Kind::Number, true},
    {"frame", "LHSpriteFrameProperty", "spriteSheetName", Kind::String, false},
};

// ---------------------------------------------------------------------------

std::string joinKeywords(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

class Parser {
 public:
  Parser(const std::string& file, BuildErrors& errors) : file_(file), errors_(errors) {}

  void error(int line, std::string message) {
    errors_.push_back({file_, line, std::move(message)});
  }

  void document(const SourceLine& root, DocumentSpec& doc);

 private:
  // Applies `rules` to the line's attributes; unknown keys are errors.
  void typedKeys(const SourceLine& line, const char* what, const TypedKeyRule* rules, size_t n,
                 ValueMap& out);
  bool header(const SourceLine& line, DocumentSpec& doc);
  void documentLine(const SourceLine& line, DocumentSpec& doc);
  bool node(const SourceLine& line, const NodeKindRule& rule, bool topLevel, NodeSpec& out);
  void nodeLine(const SourceLine& line, NodeSpec& node);
  bool devicePosition(const SourceLine& line, const SourceAttribute& a, NodeSpec& out);
  void physics(const SourceLine& line, NodeSpec& node);
  void animation(const SourceLine& line, NodeSpec& node);
  void track(const SourceLine& line, AnimationSpec& anim);
  void noChildren(const SourceLine& line) {
    if (!line.children.empty())
      error(line.children.front().line, "'" + line.keyword + "' takes no indented lines");
  }
  const NodeKindRule* nodeRule(const std::string& keyword) const {
    for (const auto& r : kNodeKinds)
      if (keyword == r.keyword) return &r;
    return nullptr;
  }

  const std::string& file_;
  BuildErrors& errors_;
};

// Header directives: one value each, at the top level of the document.
struct DirectiveRule {
  const char* keyword;
  const char* expected;
  std::function<bool(DocumentSpec&, const std::string&)> apply;
};

const std::vector<DirectiveRule>& directives() {
  static const std::vector<DirectiveRule> rules = {
      {"design", "WxH",
       [](DocumentSpec& d, const std::string& t) {
         auto v = parseSize(t);
         if (!v || (*v)[0] <= 0 || (*v)[1] <= 0) return false;
         d.designWidth = (*v)[0], d.designHeight = (*v)[1];
         return true;
       }},
      {"aspect", "0, 1 or 2",
       [](DocumentSpec& d, const std::string& t) {
         auto v = parseInteger(t);
         if (!v || *v < 0 || *v > 2) return false;
         d.aspect = static_cast<int>(*v);
         return true;
       }},
      {"background", "#RRGGBB",
       [](DocumentSpec& d, const std::string& t) {
         auto c = parseColor(t);
         if (!c) return false;
         d.background = *c;
         return true;
       }},
      {"world", "{{x,y},{w,h}} in unit coordinates",
       [](DocumentSpec& d, const std::string& t) {
         d.world = parseRect(t);
         return d.world.has_value();
       }},
      {"boundaries", "{{x,y},{w,h}} in unit coordinates",
       [](DocumentSpec& d, const std::string& t) {
         d.boundaries = parseRect(t);
         return d.boundaries.has_value();
       }},
      {"gravity", "x,y in m/s²",
       [](DocumentSpec& d, const std::string& t) {
         d.gravity = parseNumberList(t, 2);
         return d.gravity.has_value();
       }},
  };
  return rules;
}

void Parser::document(const SourceLine& root, DocumentSpec& doc) {
  doc.file = file_;
  doc.designWidth = kDesignWidth;
  doc.designHeight = kDesignHeight;
  doc.aspect = kDefaultAspect;
  if (root.children.empty()) {
    error(0, "empty document; expected 'scene NAME' or 'asset NAME'");
    return;
  }
  if (!header(root.children.front(), doc)) return;
  for (size_t i = 1; i < root.children.size(); ++i) documentLine(root.children[i], doc);
}

bool Parser::header(const SourceLine& line, DocumentSpec& doc) {
  if (line.keyword != "scene" && line.keyword != "asset") {
    error(line.line, "a document starts with 'scene NAME' or 'asset NAME'");
    return false;
  }
  if (line.words.size() != 1 || !line.attributes.empty()) {
    error(line.line, "'" + line.keyword + "' takes exactly one name");
    return false;
  }
  doc.type = line.keyword == "scene" ? DocumentSpec::Type::Scene : DocumentSpec::Type::Asset;
  doc.name = line.words[0];
  doc.headerLine = line.line;
  std::filesystem::path p(file_);
  std::string ext = p.extension().string();
  if ((ext == ".scene" || ext == ".asset") && p.stem().string() != doc.name) {
    error(line.line, "document name '" + doc.name + "' differs from its file name '" +
                         p.stem().string() + "'");
  }
  if ((ext == ".scene" && doc.type != DocumentSpec::Type::Scene) ||
      (ext == ".asset" && doc.type != DocumentSpec::Type::Asset)) {
    error(line.line, "a " + ext + " file must start with '" + ext.substr(1) + " NAME'");
  }
  noChildren(line);
  return true;
}

void Parser::documentLine(const SourceLine& line, DocumentSpec& doc) {
  for (const auto& d : directives()) {
    if (line.keyword != d.keyword) continue;
    if (doc.type == DocumentSpec::Type::Asset) {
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
  if (const NodeKindRule* rule = nodeRule(line.keyword)) {
    NodeSpec n;
    if (node(line, *rule, true, n)) doc.children.push_back(std::move(n));
    return;
  }
  std::vector<std::string> known;
  for (const auto& d : directives()) known.push_back(d.keyword);
  for (const auto& r : kNodeKinds) known.push_back(r.keyword);
  error(line.line, "unknown line '" + line.keyword + "'; expected one of: " + joinKeywords(known));
}

bool Parser::node(const SourceLine& line, const NodeKindRule& rule, bool topLevel, NodeSpec& out) {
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
  bool ok = true;
  for (const auto& a : line.attributes) {
    if (a.key.rfind("pos@", 0) == 0 && (bit(rule.kind) & kPlaced)) {
      ok &= devicePosition(line, a, out);
      continue;
    }
    const AttributeRule* found = nullptr;
    for (const auto& r : kNodeAttributes)
      if (a.key == r.key) found = &r;
    if (!found || !(found->nodeKinds & bit(rule.kind))) {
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
    if (!out.attrs.emplace(found->docKey, SpecValue{*v, line.line}).second) {
      error(line.line, "'" + a.key + "' given twice");
      ok = false;
    }
  }
  if (rule.kind == NodeKind::Sprite && !out.attrs.count("imageFileName")) {
    error(line.line, "sprite '" + out.name + "' needs image=FILE");
    ok = false;
  }
  if (rule.kind == NodeKind::Asset && !out.attrs.count("assetFile")) {
    error(line.line, "asset '" + out.name + "' needs file=NAME.lhasset");
    ok = false;
  }
  for (const auto& child : line.children) nodeLine(child, out);
  return ok;
}

// pos@WxH=x,y: the unit position on a screen of W by H pixels, overriding
// pos= there ("devicePositions").
bool Parser::devicePosition(const SourceLine& line, const SourceAttribute& a, NodeSpec& out) {
  std::string screen = a.key.substr(4);
  auto size = parseSize(screen);
  auto point = convert(Kind::Point, a.value);
  bool whole = size && (*size)[0] > 0 && (*size)[1] > 0 && std::trunc((*size)[0]) == (*size)[0] &&
               std::trunc((*size)[1]) == (*size)[1] && screen.find('x') != std::string::npos;
  if (!whole || !point) {
    error(line.line, "'" + a.key + "' expects pos@WIDTHxHEIGHT=x,y with whole pixel sizes, got '" +
                         a.key + "=" + a.value + "'");
    return false;
  }
  std::string key = std::to_string(int((*size)[0])) + "x" + std::to_string(int((*size)[1]));
  SpecValue& slot = out.attrs["devicePositions"];
  if (slot.value.isNull()) slot = SpecValue{Value(ValueMap{}), line.line};
  if (!slot.value.asValueMap().emplace(key, *point).second) {
    error(line.line, "'" + a.key + "' given twice");
    return false;
  }
  return true;
}

void Parser::nodeLine(const SourceLine& line, NodeSpec& n) {
  if (const NodeKindRule* rule = nodeRule(line.keyword)) {
    NodeSpec child;
    if (node(line, *rule, false, child)) n.children.push_back(std::move(child));
    return;
  }
  if (line.keyword == "physics") return physics(line, n);
  if (line.keyword == "anim") return animation(line, n);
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
  for (const auto& r : kNodeKinds)
    if (!r.topLevelOnly) known.push_back(r.keyword);
  known.insert(known.end(), {"physics", "anim", "user"});
  error(line.line, "unknown line '" + line.keyword +
                       "' inside a node; expected one of: " + joinKeywords(known));
}

void Parser::typedKeys(const SourceLine& line, const char* what, const TypedKeyRule* rules,
                       size_t n, ValueMap& out) {
  std::set<std::string> seen;
  for (const auto& a : line.attributes) {
    const TypedKeyRule* found = nullptr;
    for (size_t i = 0; i < n; ++i)
      if (a.key == rules[i].key) found = &rules[i];
    if (!found) {
      error(line.line, std::string("'") + what + "' does not take '" + a.key + "'");
      continue;
    }
    if (!seen.insert(a.key).second) {
      error(line.line, "'" + a.key + "' given twice");
      continue;
    }
    auto v = convert(found->kind, a.value, found->names);
    if (!v) {
      std::string expected = expectedText(found->kind);
      if (found->names) {
        expected.clear();
        for (const auto& e : *found->names)
          expected += (expected.empty() ? "" : "|") + std::string(e.name);
      }
      error(line.line, "'" + a.key + "' expects " + expected + ", got '" + a.value + "'");
      continue;
    }
    out[found->docKey] = *v;
  }
  for (size_t i = 0; i < n; ++i)
    if (!out.count(rules[i].docKey) && !rules[i].defaultValue.isNull())
      out[rules[i].docKey] = rules[i].defaultValue;
}

void Parser::physics(const SourceLine& line, NodeSpec& n) {
  if (n.physics) {
    error(line.line, "node '" + n.name + "' already has a physics line");
    return;
  }
  if (n.kind != NodeKind::Sprite && n.kind != NodeKind::Node && n.kind != NodeKind::Asset) {
    error(line.line, "layers carry no physics body");
    return;
  }
  if (!line.words.empty()) {
    error(line.line, "'physics' takes key=value attributes only; got '" + line.words[0] + "'");
    return;
  }
  PhysicsSpec p;
  p.line = line.line;
  typedKeys(line, "physics", kBodyKeys, std::size(kBodyKeys), p.body);
  if (!p.body.count("shape")) p.body["shape"] = Value(n.attrs.count("spriteName") ? 6 : 0);
  bool hasFixture = false;
  for (const auto& child : line.children) {
    if (child.keyword == "fixture") {
      if (hasFixture) error(child.line, "only one 'fixture' line per body");
      hasFixture = true;
      if (!child.words.empty()) error(child.line, "'fixture' takes key=value attributes only");
      typedKeys(child, "fixture", kFixtureKeys, std::size(kFixtureKeys), p.genericFixture);
      noChildren(child);
    } else if (child.keyword == "polygon") {
      if (child.words.size() < 3 || !child.attributes.empty()) {
        error(child.line, "'polygon' takes at least three points x,y");
        continue;
      }
      ValueVector poly;
      for (const auto& w : child.words) {
        auto v = convert(Kind::Point, w);
        if (!v) {
          error(child.line, "polygon point expects x,y, got '" + w + "'");
          break;
        }
        poly.push_back(*v);
      }
      p.ovalShape.emplace_back(std::move(poly));
      noChildren(child);
    } else {
      error(child.line,
            "unknown line '" + child.keyword + "' inside physics; expected fixture, polygon");
    }
  }
  if (!hasFixture) {
    SourceLine empty;
    typedKeys(empty, "fixture", kFixtureKeys, std::size(kFixtureKeys), p.genericFixture);
  }
  n.physics = std::move(p);
}

void Parser::animation(const SourceLine& line, NodeSpec& n) {
  if (n.kind != NodeKind::Sprite && n.kind != NodeKind::Node && n.kind != NodeKind::Asset) {
    error(line.line, "layers carry no animations");
    return;
  }
  AnimationSpec a;
  a.line = line.line;
  if (line.words.empty()) {
    error(line.line, "'anim' needs a name");
    return;
  }
  a.name = line.words[0];
  for (size_t i = 1; i < line.words.size(); ++i) {
    if (line.words[i] == "active")
      a.active = true;
    else
      error(line.line, "unknown anim flag '" + line.words[i] + "'; expected active");
  }
  for (const auto& at : line.attributes) {
    if (at.key == "fps" || at.key == "frames") {
      auto v = parseNumber(at.value);
      if (!v || *v < 0) {
        error(line.line, "'" + at.key + "' expects a number >= 0, got '" + at.value + "'");
        continue;
      }
      (at.key == "fps" ? a.fps : a.totalFrames) = *v;
    } else if (at.key == "repetitions") {
      auto v = parseInteger(at.value);
      if (!v || *v < 0) {
        error(line.line, "'repetitions' expects a whole number >= 0 (0 repeats forever), got '" +
                             at.value + "'");
        continue;
      }
      a.repetitions = static_cast<int>(*v);
    } else if (at.key == "active") {
      auto v = parseBool(at.value);
      if (!v)
        error(line.line, "'active' expects true or false, got '" + at.value + "'");
      else
        a.active = *v;
    } else {
      error(line.line, "'anim' does not take '" + at.key + "'");
    }
  }
  for (const auto& other : n.animations)
    if (other.name == a.name) error(line.line, "animation '" + a.name + "' defined twice");
  for (const auto& child : line.children) {
    if (child.keyword == "track")
      track(child, a);
    else
      error(child.line, "unknown line '" + child.keyword + "' inside anim; expected track");
  }
  n.animations.push_back(std::move(a));
}

void Parser::track(const SourceLine& line, AnimationSpec& anim) {
  const TrackRule* rule = nullptr;
  if (line.words.size() == 1)
    for (const auto& r : kTracks)
      if (line.words[0] == r.keyword) rule = &r;
  if (!rule) {
    std::vector<std::string> known;
    for (const auto& r : kTracks) known.push_back(r.keyword);
    error(line.line, "'track' takes one of: " + joinKeywords(known));
    return;
  }
  TrackSpec t;
  t.line = line.line;
  t.type = rule->type;
  t.frameKey = rule->frameKey;
  t.perUuid = rule->perUuid;
  int last = -1;
  for (const auto& k : line.children) {
    if (k.keyword != "key" || k.words.size() != 2 || !k.attributes.empty()) {
      error(k.line, "expected 'key FRAME VALUE' inside a track");
      continue;
    }
    auto frame = parseInteger(k.words[0]);
    if (!frame || *frame < 0) {
      error(k.line, "key frame expects a whole number >= 0, got '" + k.words[0] + "'");
      continue;
    }
    if (*frame <= last) {
      error(k.line, "key frames must increase; " + k.words[0] + " follows " + std::to_string(last));
      continue;
    }
    auto v = convert(rule->valueKind, k.words[1]);
    if (!v) {
      error(k.line, std::string("'") + rule->keyword + "' key expects " +
                        expectedText(rule->valueKind) + ", got '" + k.words[1] + "'");
      continue;
    }
    last = static_cast<int>(*frame);
    t.keys.emplace_back(last, *v);
    noChildren(k);
  }
  anim.tracks.push_back(std::move(t));
}

}  // namespace

DocumentSpec parseDocument(std::string_view text, const std::string& fileName,
                           BuildErrors& errors) {
  DocumentSpec doc;
  SourceLine root = parseSourceTree(text, fileName, errors);
  Parser(fileName, errors).document(root, doc);
  return doc;
}

}  // namespace cf::content
