/*
 * Knows what sets joints apart from other nodes, driven by three tables: the kinds, their default
 * settings and their references to other nodes. checkJointNode tests a source line for required
 * attributes, while writeJointKeys later fills in defaults and replaces node names with uuids. The
 * second step needs the complete path table of the document, since a joint may name a node listed
 * after it.
 */
#include "tools/contentbuild/JointSource.h"

#include <vector>

#include "runtime/LHNodeTypeNames.h"
#include "tools/contentbuild/StableUuid.h"

namespace cf::content {

namespace {

struct JointClass {
  NodeKind kind;
  const char* keyword;
  const char* type;
};

// Membership here is what makes a kind a joint. One left out is not checked, gets no defaults, and
// counts as a body that other joints may name.
const JointClass kJointClasses[] = {
    {NodeKind::DistanceJoint, "distance", nodetype::kDistanceJoint},
    {NodeKind::RevoluteJoint, "revolute", nodetype::kRevoluteJoint},
    {NodeKind::PrismaticJoint, "prismatic", nodetype::kPrismaticJoint},
    {NodeKind::PulleyJoint, "pulley", nodetype::kPulleyJoint},
    {NodeKind::WeldJoint, "weld", nodetype::kWeldJoint},
    {NodeKind::WheelJoint, "wheel", nodetype::kWheelJoint},
    {NodeKind::GearJoint, "gear", nodetype::kGearJoint},
    {NodeKind::RopeJoint, "rope", nodetype::kRopeJoint},
};

// One row for each key of a kind; a kind without rows, such as weld, simply gets no defaults.
struct JointDefault {
  NodeKind kind;
  const char* key;
  Value value;
};

// What a joint is without its settings: rigid, motors and limits off,
// ratios 1, a wheel on a firm suspension, a rope 4 points thick drawn in 12
// steps that cannot be cut. Units: points, degrees, seconds, turns per
// second, hertz.
const JointDefault kJointDefaults[] = {
    {NodeKind::PulleyJoint, "ratio", Value(1.0)},
    {NodeKind::GearJoint, "gearRatio", Value(1.0)},
    {NodeKind::PrismaticJoint, "axis", Value("{1,0}")},
    {NodeKind::WheelJoint, "axis", Value("{0,1}")},
    // A wheel without a spring would slide freely along its axis.
    {NodeKind::WheelJoint, "wheelFrequencyHz", Value(4.0)},
    {NodeKind::WheelJoint, "wheelDampingRatio", Value(0.7)},
    {NodeKind::RopeJoint, "thickness", Value(4.0)},
    {NodeKind::RopeJoint, "segments", Value(12)},
    {NodeKind::RopeJoint, "canBeCut", Value(false)},
    {NodeKind::RopeJoint, "fadeOutDelay", Value(1.0)},
    {NodeKind::RopeJoint, "removeAfterCut", Value(false)},
    {NodeKind::RopeJoint, "shouldDraw", Value(true)},
    {NodeKind::RopeJoint, "uvRepetitions", Value("{1,1}")},
    {NodeKind::RopeJoint, "useTexture", Value(false)},
};

struct Reference {
  const char* key;     // document key
  const char* source;  // source attribute, for messages
  bool joint;          // names a revolute or prismatic joint rather than a body
  // Limits only what checkJointNode demands; writeJointKeys resolves whichever reference keys are
  // present.
  bool gearOnly;
};

const Reference kReferences[] = {
    {"spriteAUUID", "a", false, false},
    {"spriteBUUID", "b", false, false},
    {"jointAUUID", "jointA", true, true},
    {"jointBUUID", "jointB", true, true},
};

const JointClass* jointClass(NodeKind kind) {
  for (const JointClass& c : kJointClasses)
    if (c.kind == kind) return &c;
  return nullptr;
}

// A leading "/" means a path from the document's root. Anything else starts at the joint's parent:
// "Rock" beside a joint in "/World" is "/World/Rock", and at the top level, where the parent path
// is empty, "/Rock".
std::string resolve(const std::string& reference, const std::string& parentPath) {
  return reference.rfind('/', 0) == 0 ? reference : parentPath + "/" + reference;
}

}  // namespace

bool isJointKind(NodeKind kind) {
  return jointClass(kind) != nullptr;
}

const char* jointTypeName(NodeKind kind) {
  const JointClass* c = jointClass(kind);
  return c ? c->type : nullptr;
}

// Gathers all missing attributes into one message: a gear joint G with only a= set "needs b=NODE
// jointA=NODE jointB=NODE". Nodes that are not joints pass untouched. The result tells only
// whether attributes are missing; child lines are reported separately and do not change it.
bool checkJointNode(const SourceLine& line, const NodeModel& node, SourceErrors& errors) {
  const JointClass* c = jointClass(node.kind);
  if (!c) return true;
  errors.noChildren(line);
  std::vector<std::string> missing;
  for (const Reference& r : kReferences)
    if ((!r.gearOnly || node.kind == NodeKind::GearJoint) && !node.attrs.count(r.key))
      missing.push_back(std::string(r.source) + "=NODE");
  if (node.kind == NodeKind::RopeJoint && !node.attrs.count("length"))
    missing.push_back("length=POINTS");
  if (missing.empty()) return true;
  std::string list;
  for (const std::string& m : missing) list += (list.empty() ? "" : " ") + m;
  errors.error(line.line, std::string(c->keyword) + " joint '" + node.name + "' needs " + list);
  return false;
}

void writeJointKeys(const NodeModel& joint, const std::string& parentPath, const NodePaths& paths,
                    const std::string& documentName, ValueMap& out,
                    const std::function<void(const std::string&)>& error) {
  if (!isJointKind(joint.kind)) return;
  for (const JointDefault& d : kJointDefaults)
    if (d.kind == joint.kind && !out.count(d.key)) out[d.key] = d.value;
  // A picture switches texturing on even if the source set useTexture to false.
  if (joint.kind == NodeKind::RopeJoint && out.count("relativeImagePath"))
    out["useTexture"] = Value(true);
  for (const Reference& r : kReferences) {
    auto it = out.find(r.key);
    if (it == out.end()) continue;
    // The references still hold the designer's text here. Resolved this way, they have the same
    // form as the keys of the path table.
    const std::string path = resolve(it->second.asString(), parentPath);
    auto found = paths.find(path);
    // The kind must fit as well as the path: jointA and jointB accept only revolute or prismatic
    // joints, a and b any node that is not a joint.
    const bool fits =
        found != paths.end() && (r.joint ? found->second == NodeKind::RevoluteJoint ||
                                               found->second == NodeKind::PrismaticJoint
                                         : !isJointKind(found->second));
    if (!fits) {
      error("joint '" + joint.name + "': " + r.source + "=" + it->second.asString() +
            (r.joint ? " names no revolute or prismatic joint" : " names no node") + " (" + path +
            ")");
      // Goes on to the next reference, so two wrong names on one joint are both reported. The
      // unresolved text stays in the map.
      continue;
    }
    // Gives the same uuid that the named node carries, because both are made from the document
    // name and the path; changing the inputs in one place breaks the link.
    it->second = Value(stableUuid(documentName, path));
  }
}

}  // namespace cf::content
