/*
 * Turns a parsed document into the nested key map stored in its output file. A Writer walks the
 * node tree twice: the first walk records each node's path and kind, the second builds the keys,
 * so a joint may name a node that comes later in the source. Uuids are derived from the document
 * name and the path, which is why both walks must form paths in the same way. Problems are
 * appended to the shared error list and writing goes on, so one run can report several; the caller
 * must look at that list before using the map.
 */
#include "tools/contentbuild/DocumentWriter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "runtime/LHNodeTypeNames.h"
#include "tools/contentbuild/AnimationTrackForms.h"
#include "tools/contentbuild/AreaSource.h"
#include "tools/contentbuild/CameraSource.h"
#include "tools/contentbuild/DeviceProfiles.h"
#include "tools/contentbuild/JointSource.h"
#include "tools/contentbuild/StableUuid.h"

namespace cf::content {

namespace {

// Joint kinds have no case of their own and are looked up in the joint table through the default
// branch. A new kind that is neither listed here nor a joint is written as a plain node, without
// any message.
const char* nodeTypeName(NodeKind k) {
  switch (k) {
    case NodeKind::GameWorld:
      return nodetype::kGameWorld;
    case NodeKind::UI:
      return nodetype::kUINode;
    case NodeKind::BackUI:
      return nodetype::kBackUINode;
    case NodeKind::Node:
      return nodetype::kNode;
    case NodeKind::Sprite:
      return nodetype::kSprite;
    case NodeKind::Asset:
      return nodetype::kAsset;
    case NodeKind::Water:
      return nodetype::kWater;
    case NodeKind::GravityArea:
      return nodetype::kGravityArea;
    case NodeKind::Shape:
      return nodetype::kShape;
    case NodeKind::Bezier:
      return nodetype::kBezier;
    case NodeKind::Camera:
      return nodetype::kCamera;
    case NodeKind::Parallax:
      return nodetype::kParallax;
    case NodeKind::ParallaxLayer:
      return nodetype::kParallaxLayer;
    default:
      if (const char* joint = jointTypeName(k)) return joint;
  }
  return nodetype::kNode;
}

// The few images of the folder whose names start most like the one asked
// for, so a typo finds its neighbour among dozens of tiles.
std::string closestImages(const ArtRegistry& art, const std::string& folder,
                          const std::string& file) {
  // Ranking is by the length of the common start: asked for "stone.pgn", "stone.png" scores 7 and
  // "star.png" scores 2. The stable sort keeps the registry's order among equal scores. Images
  // that share nothing still fill free places, and an empty result means the folder has no images,
  // in which case callers leave out the "known" part.
  constexpr size_t kShown = 4;
  std::vector<std::pair<size_t, std::string>> ranked;
  for (const ArtImage& i : art.images()) {
    if (i.folder != folder) continue;
    size_t common = 0;
    while (common < file.size() && common < i.file.size() && file[common] == i.file[common])
      ++common;
    ranked.emplace_back(common, i.file);
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::string out;
  for (size_t k = 0; k < ranked.size() && k < kShown; ++k)
    out += (out.empty() ? "" : ", ") + ranked[k].second;
  if (ranked.size() > kShown) out += ", …";
  return out;
}

// Layers are the containers that node() leaves without anchor, scale, position and the other
// placement defaults.
bool isLayer(NodeKind k) {
  return k == NodeKind::GameWorld || k == NodeKind::UI || k == NodeKind::BackUI;
}

// Keys every placed node carries, with the editor's neutral values, so a
// document never relies on the runtime's reading of a missing key.
struct DefaultKey {
  const char* key;
  // Held as the text the document stores. The numeric defaults (alpha, rotation, zOrder) and the
  // position, which depends on the node's level, are filled in by node() itself.
  const char* value;
};
const DefaultKey kPlacedDefaults[] = {
    {"anchor", "{0.5,0.5}"},
    {"scale", "{1,1}"},
    {"colorOverlay", "{{1,1},{1,1}}"},
};

// Serves one document and keeps only references, so the document, the context and the error list
// must outlive it. root() is the entry point and fills paths_ before any node is written.
class Writer {
 public:
  Writer(const DocumentModel& doc, const WriteContext& ctx, BuildErrors& errors)
      : doc_(doc), ctx_(ctx), errors_(errors) {}

  ValueMap root();

 private:
  void error(int line, std::string message) {
    errors_.push_back({doc_.file, line, std::move(message)});
  }
  ValueVector children(const std::vector<NodeModel>& nodes, const std::string& parentPath,
                       bool topLevel);
  void collectPaths(const std::vector<NodeModel>& nodes, const std::string& parentPath);
  void drawnImage(const NodeModel& n, ValueMap& out);
  ValueMap node(const NodeModel& n, const std::string& path, bool topLevel);
  void sprite(const NodeModel& n, ValueMap& out);
  ValueMap physics(const PhysicsModel& p);
  ValueMap animation(const AnimationModel& a, const std::string& uuid, const NodeModel& n,
                     const std::string& path);

  const DocumentModel& doc_;
  const WriteContext& ctx_;
  BuildErrors& errors_;
  NodePaths paths_;  // every node of the document, for joints to name
};

// Siblings sharing a name get "#1", "#2"... so each path, and uuid, is unique.
std::string childPath(const std::string& parentPath, const std::string& name,
                      std::map<std::string, int>& seen) {
  // The counter belongs to one list of siblings and follows source order: under "/World" the first
  // Rock is "/World/Rock", the second "/World/Rock#1". Putting another Rock ahead of them shifts
  // these suffixes, and with them the uuids of the nodes and their descendants.
  int k = seen[name]++;
  return parentPath + "/" + name + (k ? "#" + std::to_string(k) : "");
}

// Expects four numbers, x, y, width and height; they are indexed without a check.
ValueMap unitRectKeyed(const std::vector<double>& r) {
  ValueMap m;
  m["general"] = Value(formatRect(r[0], r[1], r[2], r[3]));
  return m;
}

ValueMap Writer::root() {
  ValueMap root;
  root["name"] = Value(doc_.name);
  // Node paths start with "/", so the empty path is an input that no node of the document shares.
  root["uuid"] = Value(stableUuid(doc_.name, ""));
  // Has to come before children(), which checks references against the finished path table.
  collectPaths(doc_.children, "");
  root["children"] = Value(children(doc_.children, "", true));
  // An asset is placed inside another document, so it ends here, without screen, world or gravity
  // keys.
  if (doc_.type == DocumentModel::Type::Asset) return root;

  root["aspect"] = Value(doc_.aspect);
  root["designResolution"] = Value(formatPoint(doc_.designWidth, doc_.designHeight));
  ValueVector devices;
  for (const DeviceProfile& d : deviceProfiles()) {
    ValueMap dev;
    dev["size"] = Value(formatPoint(d.width, d.height));
    dev["ratio"] = Value(d.ratio);
    dev["suffix"] = Value(d.suffix);
    devices.emplace_back(std::move(dev));
  }
  root["devices"] = Value(std::move(devices));
  root["backgroundColor"] = Value(formatColor(doc_.background));
  if (doc_.world) root["gameWorld"] = Value(unitRectKeyed(*doc_.world));
  if (doc_.boundaries) {
    root["physicsBoundaries"] = Value(unitRectKeyed(*doc_.boundaries));
    // Only top-level nodes count as the world layer. The boundaries key is already written at this
    // point; the error is what stops a scene without such a layer.
    bool hasWorld = false;
    for (const NodeModel& n : doc_.children) hasWorld |= n.kind == NodeKind::GameWorld;
    if (!hasWorld) error(doc_.headerLine, "'boundaries' need a gameworld layer to hold them");
  }
  root["useGlobalGravity"] = Value(doc_.gravity.has_value());
  if (doc_.gravity) {
    // Gravity is split into a unit direction and a strength: 3,4 becomes direction 0.6,0.8 with
    // force 5. Zero gravity has no direction, so it gets 0,0 instead of a division by zero.
    double gx = (*doc_.gravity)[0], gy = (*doc_.gravity)[1];
    double force = std::hypot(gx, gy);
    root["globalGravityDirection"] =
        Value(force > 0 ? formatPoint(gx / force, gy / force) : formatPoint(0, 0));
    root["globalGravityForce"] = Value(force);
  }
  return root;
}

ValueVector Writer::children(const std::vector<NodeModel>& nodes, const std::string& parentPath,
                             bool topLevel) {
  ValueVector out;
  std::map<std::string, int> seen;
  for (const NodeModel& n : nodes)
    out.emplace_back(node(n, childPath(parentPath, n.name, seen), topLevel));
  return out;
}

// Mirrors the walk of children(): a fresh counter for each parent and the same order of siblings.
// If the two differed, a reference would resolve to a path whose uuid no node carries.
void Writer::collectPaths(const std::vector<NodeModel>& nodes, const std::string& parentPath) {
  std::map<std::string, int> seen;
  for (const NodeModel& n : nodes) {
    std::string path = childPath(parentPath, n.name, seen);
    paths_[path] = n.kind;
    collectPaths(n.children, path);
  }
}

// A shape's or rope's picture, from the scene's image folder.
void Writer::drawnImage(const NodeModel& n, ValueMap& out) {
  // The attribute arrives as a bare file name and leaves with its folder in front, "stone.png" as
  // "Images/stone.png". The lookup needs the bare name, so that is copied first. Without an art
  // registry the path is still rewritten but not checked.
  if (n.kind != NodeKind::Shape && n.kind != NodeKind::RopeJoint) return;
  auto image = out.find("relativeImagePath");
  if (image == out.end()) return;
  const std::string file = image->second.asString();
  image->second = Value("Images/" + file);
  if (ctx_.art && !ctx_.art->findImage("Images/", file)) {
    std::string known = closestImages(*ctx_.art, "Images/", file);
    error(n.line, "'" + n.name + "': no image '" + file + "' under Images/" +
                      (known.empty() ? "" : " (known: " + known + ")"));
  }
}

// Builds one node's dictionary in layers: the source's attributes first, then keys derived from
// them, then defaults for what is still absent. Defaults must stay behind the area, view and joint
// steps, since they only fill gaps and would otherwise be taken for values already set.
ValueMap Writer::node(const NodeModel& n, const std::string& path, bool topLevel) {
  ValueMap out;
  std::string uuid = stableUuid(doc_.name, path);
  out["nodeType"] = Value(nodeTypeName(n.kind));
  out["name"] = Value(n.name);
  out["uuid"] = Value(uuid);
  out["tags"] = Value(ValueVector{});
  for (const auto& [key, v] : n.attrs) out[key] = v.value;
  if (auto offset = out.find("offset"); offset != out.end()) {
    // An offset in points becomes a fraction of the design size: 113.6,64 on 1136x640 gives
    // 0.1,0.1, replacing any position set before. The text must hold two numbers, because the
    // parsed result is used without a check. The offset key itself is dropped from the document.
    auto p = parseNumberList(offset->second.asString(), 2);
    // Rounded far below a pixel so that 113.6 / 1136 is written as 0.1.
    auto unit = [](double v, double size) { return std::round(v / size * 1e9) / 1e9; };
    out["generalPosition"] =
        Value(formatPoint(unit((*p)[0], doc_.designWidth), unit((*p)[1], doc_.designHeight)));
    out.erase(offset);
  }
  writeAreaKeys(n.kind, out);
  // Cutting the last segment gives the parent's path, "/World" for "/World/Rock" and an empty text
  // for a top-level node. Names in references are resolved from there.
  writeViewKeys(n, path.substr(0, path.rfind('/')), paths_, doc_.name, out,
                [&](const std::string& message) { error(n.line, message); });
  // Keys already set by attributes or the steps above win over the geometry built from the node's
  // lines.
  for (const auto& [key, v] : n.geometry)
    if (!out.count(key)) out[key] = v;
  drawnImage(n, out);
  writeJointKeys(n, path.substr(0, path.rfind('/')), paths_, doc_.name, out,
                 [&](const std::string& message) { error(n.line, message); });
  if (!isLayer(n.kind)) {
    for (const DefaultKey& d : kPlacedDefaults)
      if (!out.count(d.key)) out[d.key] = Value(d.value);
    // Centred unless placed: the design's centre at the top level of a
    // scene, the parent's centre below it (an asset's nodes sit in the asset).
    if (!out.count("generalPosition"))
      out["generalPosition"] =
          Value(topLevel && doc_.type == DocumentModel::Type::Scene ? "{0.5,0.5}" : "{0,0}");
    if (!out.count("alpha")) out["alpha"] = Value(255);
    if (!out.count("rotation")) out["rotation"] = Value(0);
    if (!out.count("zOrder")) out["zOrder"] = Value(0);
  }
  if (n.kind == NodeKind::Sprite) sprite(n, out);
  if (n.kind == NodeKind::Asset) {
    // The name must be longer than the extension, so ".lhasset" alone is refused. For
    // "zone1.lhasset" the message cuts the 8 characters of the extension and asks for
    // "zone1.asset", the source the designer has to add.
    std::string file = out["assetFile"].asString();
    const std::string ext = ".lhasset";
    if (file.size() <= ext.size() || file.compare(file.size() - ext.size(), ext.size(), ext) != 0)
      error(n.line, "asset '" + n.name + "': file= names an asset document, e.g. zone1.lhasset");
    else if (!ctx_.assetFiles.count(file))
      error(n.line, "asset '" + n.name + "' uses '" + file + "', but there is no " +
                        file.substr(0, file.size() - ext.size()) + ".asset document");
    if (!out.count("size")) out["size"] = Value("{0,0}");
  }
  if (n.kind == NodeKind::Node && !out.count("size")) out["size"] = Value("{0,0}");
  if (n.userPropertyName) {
    out["userPropertyName"] = Value(*n.userPropertyName);
    out["userPropertyInfo"] = Value(n.userPropertyInfo);
  }
  if (n.physics) out["nodePhysics"] = Value(physics(*n.physics));
  if (!n.animations.empty()) {
    ValueVector anims;
    // Animations receive the node's uuid because track frames are keyed by it, and the path so
    // that tracks for descendants can find their nodes.
    for (const AnimationModel& a : n.animations) anims.emplace_back(animation(a, uuid, n, path));
    out["animations"] = Value(std::move(anims));
  }
  out["children"] = Value(children(n.children, path, false));
  return out;
}

// A spriteName means the picture is a frame of a sheet, otherwise it is an image of its own; this
// choice also sets the default folder. Each failed check returns before the size is written, so
// the error is the only trace of it.
void Writer::sprite(const NodeModel& n, ValueMap& out) {
  bool fromSheet = out.count("spriteName") != 0;
  if (!out.count("relativeImagePath"))
    out["relativeImagePath"] = Value(fromSheet ? "Publish/" : "Images/");
  std::string folder = out["relativeImagePath"].asString();
  std::string file = out["imageFileName"].asString();
  if (!folder.empty() && folder.back() != '/') {
    error(n.line, "path '" + folder + "' must end in '/'");
    return;
  }
  // Without a registry there is nothing to look up, and the sprite keeps whatever size its
  // attributes gave.
  if (!ctx_.art) return;
  int w = 0, h = 0;
  if (fromSheet) {
    const ArtSheet* sheet = ctx_.art->findSheet(folder, file);
    const ArtFrame* frame =
        sheet ? ctx_.art->findFrame(*sheet, out["spriteName"].asString()) : nullptr;
    if (!sheet) {
      error(n.line, "sprite '" + n.name + "': no sheet '" + file + "' under " + folder);
      return;
    }
    if (!frame) {
      error(n.line, "sprite '" + n.name + "': sheet '" + file + "' has no frame '" +
                        out["spriteName"].asString() + "'");
      return;
    }
    w = frame->width, h = frame->height;
  } else {
    const ArtImage* image = ctx_.art->findImage(folder, file);
    if (!image) {
      std::string known = closestImages(*ctx_.art, folder, file);
      error(n.line, "sprite '" + n.name + "': no image '" + file + "' under " + folder +
                        (known.empty() ? "" : " (known: " + known + ")"));
      return;
    }
    w = image->width, h = image->height;
  }
  // The picture decides a sprite's size; the runtime ignores "size" on
  // sprites, so it is written for tools and readers only.
  out["size"] = Value(formatPoint(w, h));
}

// The body keys form the outer dictionary with the fixture nested in it; ovalShape appears only
// when there are polygons.
ValueMap Writer::physics(const PhysicsModel& p) {
  ValueMap out = p.body;
  out["genericFixture"] = Value(p.genericFixture);
  if (!p.ovalShape.empty()) out["ovalShape"] = Value(p.ovalShape);
  return out;
}

ValueMap Writer::animation(const AnimationModel& a, const std::string& uuid, const NodeModel& n,
                           const std::string& path) {
  ValueMap out;
  out["name"] = Value(a.name);
  out["fps"] = Value(a.fps);
  out["repetitions"] = Value(a.repetitions);
  out["active"] = Value(a.active);
  // Handed to the writer of each track, and used below as the length when the source gives none.
  int lastKey = 0;
  ValueMap properties;
  for (const TrackModel& t : a.tracks) {
    // Properties are keyed by track type, so a second track of the same type would replace the
    // first. It is reported and skipped.
    if (properties.count(t.type)) {
      error(t.line, "animation '" + a.name + "' has two " + t.type + " tracks");
      continue;
    }
    // Such a track holds values for several nodes below this one, so its whole property is built
    // elsewhere from the node and its path, not from the single uuid.
    if (isDescendantsTrack(t)) {
      properties[t.type] =
          Value(writeDescendantsTrack(t, n, doc_.name, path, lastKey, errors_, doc_.file));
      continue;
    }
    ValueMap prop;
    prop["type"] = Value(t.type);
    prop["Frames"] = Value(writeTrackFrames(t, uuid, lastKey));
    properties[t.type] = Value(std::move(prop));
  }
  // Without an explicit length the animation ends on its last key frame.
  out["totalFrames"] = Value(a.totalFrames > 0 ? a.totalFrames : double(lastKey));
  out["properties"] = Value(std::move(properties));
  return out;
}

}  // namespace

std::string documentOutputPath(const DocumentModel& doc) {
  return "Publish/" + doc.name +
         (doc.type == DocumentModel::Type::Scene ? ".lhplist" : ".lhasset.plist");
}

// Returns a map even when errors were added; it may then lack sizes or still hold unresolved
// references.
ValueMap buildDocumentMap(const DocumentModel& doc, const WriteContext& context,
                          BuildErrors& errors) {
  return Writer(doc, context, errors).root();
}

}  // namespace cf::content
