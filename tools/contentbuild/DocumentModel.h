#pragma once
// A parsed document source: what the designer wrote, checked and typed, but
// not yet laid out as document keys (that needs image sizes and uuids, which
// the writer adds).

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

enum class NodeKind {
  GameWorld,
  UI,
  BackUI,
  Node,
  Sprite,
  Asset,
  Water,
  GravityArea,
  Shape,
  Bezier,
  DistanceJoint,
  RevoluteJoint,
  PrismaticJoint,
  PulleyJoint,
  WeldJoint,
  WheelJoint,
  GearJoint,
  RopeJoint,
  Camera,
  Parallax,
  ParallaxLayer
};

// One attribute already converted to the value the document stores.
struct ModelValue {
  Value value;
  int line = 0;
};

struct PhysicsModel {
  int line = 0;
  ValueMap body;            // body keys ("type", "shape", ...), defaults filled in
  ValueMap genericFixture;  // fixture keys, defaults filled in
  ValueVector ovalShape;    // polygons of "{x,y}" texts (oval kind)
};

// One animated property: frames hold the node's value at a frame index;
// the writer keys them by the node's uuid.
struct TrackModel {
  int line = 0;
  std::string type;                         // property class, e.g. "LHPositionProperty"
  std::string frameKey;                     // e.g. "positions"; "spriteSheetName" for sprite frames
  bool perUuid = true;                      // false: the frame holds the value itself
  std::vector<std::pair<int, Value>> keys;  // frame index, value
  // Descendants' tracks (AnimationTrackForms.h): each key's value maps a
  // descendant path to its value; `own` are tracks of their own for some
  // descendants, each naming its node in `descendant`.
  bool descendants = false;
  std::string descendant;
  std::vector<TrackModel> own;
};

struct AnimationModel {
  int line = 0;
  std::string name;
  double fps = 30;
  double totalFrames = 0;
  int repetitions = 1;
  bool active = false;
  std::vector<TrackModel> tracks;
};

struct NodeModel {
  NodeKind kind = NodeKind::Node;
  std::string name;
  int line = 0;
  std::map<std::string, ModelValue> attrs;  // document key → value
  std::optional<std::string> userPropertyName;
  ValueMap userPropertyInfo;
  std::optional<PhysicsModel> physics;
  std::vector<AnimationModel> animations;
  std::vector<NodeModel> children;
  // Document keys built from the node's own lines (a shape's outline and
  // triangles, a bezier's control points), written as they are.
  ValueMap geometry;
};

struct DocumentModel {
  enum class Type { Scene, Asset };
  Type type = Type::Scene;
  std::string name;  // document name; the output file is derived from it
  std::string file;  // source path for messages
  int headerLine = 0;
  double designWidth = 0, designHeight = 0;  // filled with the shared default
  int aspect = 0;
  Rgba background{0, 0, 0, 1};
  std::optional<std::vector<double>> world;       // unit rect x,y,w,h
  std::optional<std::vector<double>> boundaries;  // unit rect x,y,w,h
  std::optional<std::vector<double>> gravity;     // x,y in m/s²
  std::vector<NodeModel> children;
};

}  // namespace cf::content
