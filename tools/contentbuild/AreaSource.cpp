#include "tools/contentbuild/AreaSource.h"

#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

struct AreaDefault {
  const char* key;
  Value value;
};

// Water that floats the game's shapes (density 1) half under, with a gentle
// swell and splashes. Units: points, frames, points per frame.
const AreaDefault kWaterDefaults[] = {
    {"numLines", Value(50)},
    {"waterDensity", Value(2.0)},
    {"turbulence", Value(true)},
    {"turbulenceL", Value(20.0)},
    {"turbulenceH", Value(3.0)},
    {"turbulenceV", Value(1.0)},
    {"turbulenceVelocity", Value(0.0)},
    {"splash", Value(true)},
    {"splashH", Value(16.0)},
    {"splashW", Value(80.0)},
    {"splashT", Value(40.0)},
    {"colorOverlay", Value("{{0.25,0.55},{0.85,1}}")},
    {"alpha", Value(160)},
    {"size", Value("{400,100}")},
};

// A rectangle pushing up, switched off until a force is given.
const AreaDefault kGravityAreaDefaults[] = {
    {"force", Value(0.0)},
    {"direction", Value("{0,1}")},
    {"size", Value("{100,100}")},
};

template <std::size_t N>
void fill(const AreaDefault (&defaults)[N], ValueMap& node) {
  for (const AreaDefault& d : defaults)
    if (!node.count(d.key)) node[d.key] = d.value;
}

}  // namespace

void writeAreaKeys(NodeKind kind, ValueMap& node) {
  if (kind == NodeKind::Water) {
    fill(kWaterDefaults, node);
    auto size = parseNumberList(node["size"].asString(), 2);
    node["width"] = Value(size ? (*size)[0] : 0.0);
    node["height"] = Value(size ? (*size)[1] : 0.0);
  } else if (kind == NodeKind::GravityArea) {
    fill(kGravityAreaDefaults, node);
    auto radial = node.find("radial");
    node["type"] = Value(radial != node.end() && radial->second.asBool() ? 1 : 0);
    if (radial != node.end()) node.erase(radial);
  }
}

}  // namespace cf::content
