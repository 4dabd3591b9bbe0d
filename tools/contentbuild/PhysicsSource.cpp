/*
 * Checks physics settings against two rule tables and collects them in the model that a node
 * carries. Each rule pairs a source key with a value kind, a document key and a default, and
 * applyTypedKeys does the checking and filling for both tables. parsePhysicsLine first refuses a
 * line in the wrong place or form, then fills the body, then walks the child lines, and stores the
 * model as its last step.
 */
#include "tools/contentbuild/PhysicsSource.h"

#include <algorithm>
#include <iterator>

#include "runtime/physics/LHBodyKinds.h"

namespace cf::content {

namespace {

// N is deduced from the array, so a longer name table needs no change here. The body rules keep
// the addresses of the resulting vectors, which therefore have to live as long as the rules do.
template <std::size_t N>
std::vector<EnumName> enumNames(const LHKindName (&table)[N]) {
  std::vector<EnumName> names;
  for (const LHKindName& k : table) names.push_back({k.name, k.value});
  return names;
}
const std::vector<EnumName> kBodyTypes = enumNames(kBodyTypeNames);
const std::vector<EnumName> kShapeKinds = enumNames(kBodyShapeKindNames);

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

// The first column is what a source writes and the third is the key in the output, so id=3 is
// stored under shapeID.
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

}  // namespace

// A rule whose default is a bare Value() adds nothing when the line omits the key, so shape and
// fixtureUUID can still be absent from out afterwards.
void applyBodyKeys(const SourceLine& line, const char* what, ValueMap& out, SourceErrors& errors) {
  applyTypedKeys(line, what, kBodyKeys, std::size(kBodyKeys), out, errors);
}

void applyFixtureKeys(const SourceLine& line, const char* what, ValueMap& out,
                      SourceErrors& errors) {
  applyTypedKeys(line, what, kFixtureKeys, std::size(kFixtureKeys), out, errors);
}

// The node's attributes must be in n.attrs before this call, because the default shape depends on
// them. The three checks at the top return with n.physics untouched; errors found later are
// recorded and the model is still stored.
void parsePhysicsLine(const SourceLine& line, NodeModel& n, SourceErrors& errors) {
  if (n.physics) {
    errors.error(line.line, "node '" + n.name + "' already has a physics line");
    return;
  }
  const NodeKind carriers[] = {NodeKind::Sprite, NodeKind::Node, NodeKind::Asset, NodeKind::Shape,
                               NodeKind::Bezier};
  if (std::find(std::begin(carriers), std::end(carriers), n.kind) == std::end(carriers)) {
    errors.error(line.line, "layers carry no physics body");
    return;
  }
  if (!line.words.empty()) {
    errors.error(line.line,
                 "'physics' takes key=value attributes only; got '" + line.words[0] + "'");
    return;
  }
  PhysicsModel p;
  p.line = line.line;
  applyBodyKeys(line, "physics", p.body, errors);
  // No fixed default fits shape: a node with a spriteName gets EditorBody, any other gets
  // Rectangle. A shape value that failed to convert also ends up here, after its error was
  // recorded.
  if (!p.body.count("shape"))
    p.body["shape"] = Value(int(n.attrs.count("spriteName") ? LHBodyShapeKind::EditorBody
                                                            : LHBodyShapeKind::Rectangle));
  bool hasFixture = false;
  for (const auto& child : line.children) {
    if (child.keyword == "fixture") {
      // A second fixture line is reported but still applied, so mistakes in its own keys show up
      // in the same run.
      if (hasFixture) errors.error(child.line, "only one 'fixture' line per body");
      hasFixture = true;
      if (!child.words.empty())
        errors.error(child.line, "'fixture' takes key=value attributes only");
      applyFixtureKeys(child, "fixture", p.genericFixture, errors);
      errors.noChildren(child);
    } else if (child.keyword == "polygon") {
      // Refusing the line here, before a point is read, leaves ovalShape without an entry for it.
      if (child.words.size() < 3 || !child.attributes.empty()) {
        errors.error(child.line, "'polygon' takes at least three points x,y");
        continue;
      }
      ValueVector poly;
      // Each word is one vertex, kept in source order: 0,0 40,0 40,30 becomes a vector of three
      // point values.
      for (const auto& w : child.words) {
        auto v = convert(Kind::Point, w);
        if (!v) {
          errors.error(child.line, "polygon point expects x,y, got '" + w + "'");
          break;
        }
        poly.push_back(*v);
      }
      p.ovalShape.emplace_back(std::move(poly));
      errors.noChildren(child);
    } else {
      errors.error(child.line, "unknown line '" + child.keyword +
                                   "' inside physics; expected fixture, polygon");
    }
  }
  // Without a fixture line the defaults must still be written. A line with no attributes makes
  // applyFixtureKeys do just that, and it cannot raise an error.
  if (!hasFixture) {
    SourceLine empty;
    applyFixtureKeys(empty, "fixture", p.genericFixture, errors);
  }
  n.physics = std::move(p);
}

}  // namespace cf::content
