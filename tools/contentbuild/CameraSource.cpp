#include "tools/contentbuild/CameraSource.h"

#include "tools/contentbuild/StableUuid.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

struct ViewDefault {
  NodeKind kind;
  const char* key;
  Value value;
};

// A camera that shows the world unzoomed, follows without look-ahead, and
// neither locks an axis nor zooms on pinches; a layer that stays where it
// is. Units: fractions of the screen, zoom scales.
const ViewDefault kViewDefaults[] = {
    {NodeKind::Camera, "activeCamera", Value(false)},
    {NodeKind::Camera, "restrictToGameWorld", Value(false)},
    {NodeKind::Camera, "offset", Value("{0,0}")},
    {NodeKind::Camera, "importantArea", Value("{0,0}")},
    {NodeKind::Camera, "zoomValue", Value(1.0)},
    {NodeKind::Camera, "lockX", Value(false)},
    {NodeKind::Camera, "lockY", Value(false)},
    {NodeKind::Camera, "smoothMovement", Value(false)},
    {NodeKind::Camera, "zoomOnPinchOrScroll", Value(false)},
    {NodeKind::ParallaxLayer, "xRatio", Value(0.0)},
    {NodeKind::ParallaxLayer, "yRatio", Value(0.0)},
};

bool isView(NodeKind kind) {
  return kind == NodeKind::Camera || kind == NodeKind::Parallax || kind == NodeKind::ParallaxLayer;
}

}  // namespace

bool parallaxLayerPlaced(const SourceLine& line, const NodeModel& node, const NodeModel* parent,
                         SourceErrors& errors) {
  if (node.kind != NodeKind::ParallaxLayer || (parent && parent->kind == NodeKind::Parallax))
    return true;
  errors.error(line.line, "parallaxlayer '" + node.name + "' belongs directly inside a parallax");
  return false;
}

void writeViewKeys(const NodeModel& node, const std::string& parentPath, const NodePaths& paths,
                   const std::string& documentName, ValueMap& out,
                   const std::function<void(const std::string&)>& error) {
  if (!isView(node.kind)) return;
  // The camera's shift is the document's "offset", a word the source keeps
  // for placing nodes.
  if (auto shift = out.find("cameraOffset"); shift != out.end()) {
    out["offset"] = shift->second;
    out.erase(shift);
  }
  if (auto ratio = out.find("ratio"); ratio != out.end()) {
    auto r = parseNumberList(ratio->second.asString(), 2);
    out["xRatio"] = Value((*r)[0]);
    out["yRatio"] = Value((*r)[1]);
    out.erase(ratio);
  }
  for (const ViewDefault& d : kViewDefaults)
    if (d.kind == node.kind && !out.count(d.key)) out[d.key] = d.value;
  auto follow = out.find("followedNodeUUID");
  if (follow == out.end()) return;
  const std::string reference = follow->second.asString();
  const std::string path = reference.rfind('/', 0) == 0 ? reference : parentPath + "/" + reference;
  if (!paths.count(path)) {
    error("'" + node.name + "': follow=" + reference + " names no node (" + path + ")");
    return;
  }
  follow->second = Value(stableUuid(documentName, path));
}

}  // namespace cf::content
