/*
 * Turns a document entry into moving water. Loading fills the size, wave and colour settings;
 * waves live in one owned list whose values add up at a given x; each visit steps that list,
 * samples it into a line and builds triangles from the line. Sampling works in wave coordinates,
 * and the geometry helpers map between those and game world points. Settings must be loaded before
 * waves are made, because a turbulence wave takes its right end from the width at that moment.
 */
#include "runtime/water/LHWater.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "runtime/LHDictionary.h"
#include "runtime/LHNodeLoading.h"
#include "runtime/LHScene.h"
#include "runtime/physics/LHDrawNode.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHUnits.h"
#include "runtime/water/LHWaterTuning.h"
#include "runtime/water/LH_b2BuoyancyController.h"

namespace cf {

namespace {

// A document byte: truncated toward zero, low 8 bits.
uint8_t byteOf(float v) {
  // The bound keeps the conversion to int64_t defined. Within it values wrap instead of
  // saturating: 300.7 gives 44 and -1 gives 255.
  if (!std::isfinite(v) || std::fabs(v) > 1e15f) return 0;
  return uint8_t(int64_t(v) & 0xff);
}

// A divisor from a document: 1 when it is zero or not a number.
float divisorOf(float v) {
  return std::isfinite(v) && v != 0.0f ? v : 1.0f;
}

}  // namespace

LHWater* LHWater::nodeWithDictionary(LHDictionary* dictionary, Node* parent) {
  return LHCreateNode<LHWater>(dictionary, parent);
}

LHWater::LHWater() = default;
LHWater::~LHWater() = default;

bool LHWater::initWithDictionary(LHDictionary* dictionary, Node* parent) {
  if (!Node::init() || !dictionary) return false;
  // Created before the settings are read, because loadWaterFromDictionary sets the opacity on it.
  LHDrawNode* draw = LHDrawNode::create();
  if (!draw) return false;
  drawNode_ = draw;
  addChild(draw);
  LHLoadDocumentNode(
      *this, dictionary, parent,
      {.joinParent = LHJoinParent::BeforeGenericInfo, .children = false, .afterTransform = [&] {
         setContentSize(Size(0, 0));
         loadWaterFromDictionary(dictionary);
         createTurbulence();
       }});
  return true;
}

void LHWater::loadWaterFromDictionary(LHDictionary* d) {
  namespace tune = water;
  // Each setting held to its range; one that is not a number reads as the
  // range's lower end when 0 lies outside it.
  auto limited = [this, d](const char* key, physics::Range range) {
    // The sample count, whose range starts at 1, falls back to 1; a range such as -1000 to 1000
    // falls back to 0.
    const float fallback = range.min > 0.0f ? range.min : 0.0f;
    return physics::limitSetting(this, key, d->floatForKey(key), range, fallback);
  };
  const physics::Range extent{0.0f, physics::kMaxCoordinate * units::kPointsPerMeter};
  width_ = limited("width", extent);
  height_ = limited("height", extent);
  numLines_ = limited("numLines", {tune::kMinLines, tune::kMaxLines});
  // The lower limit on numLines_ rules out a division by zero. Width 400 with 50 lines gives a
  // step of 8 points.
  lineStep_ = width_ / numLines_;
  waterDensity_ = limited("waterDensity", tune::kWaterDensity);
  turbulence_ = d->boolForKey("turbulence");
  turbulenceL_ = divisorOf(d->floatForKey("turbulenceL"));
  turbulenceH_ = limited("turbulenceH", tune::kWaveHeight);
  turbulenceV_ = limited("turbulenceV", tune::kWaveSpeed);
  turbulenceVelocity_ = limited("turbulenceVelocity", tune::kCurrentSpeed);
  splash_ = d->boolForKey("splash");
  splashH_ = limited("splashH", tune::kWaveHeight);
  splashW_ = d->floatForKey("splashW");
  splashT_ = d->floatForKey("splashT");

  const Color3B c = d->colorForKey("colorOverlay");
  const float alpha = d->floatForKey("alpha");
  color_ = Color4F(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, alpha / 255.0f);
  drawNode_->setOpacity(byteOf(alpha));
}

// --- waves -----------------------------------------------------------------------

void LHWater::createTurbulence() {
  clearWaves();
  if (turbulence_) createTurbulance(turbulenceH_, turbulenceV_, turbulenceL_);
}

LHWave* LHWater::createTurbulance(float amplitude, float speed, float wavelength) {
  auto wave = std::make_unique<LHWave>();
  wave->waveFunction = sinf;
  wave->left = 0;
  // The stretch is fixed from the current width, so the wave covers the whole surface from 0 to
  // width_.
  wave->right = width_;
  wave->amplitude = amplitude;
  wave->speed = speed;
  wave->wavelength = divisorOf(wavelength);
  return addWave(std::move(wave));
}

std::pair<LHWave*, LHWave*> LHWater::createSplash(float x, float h, float w, float t) {
  const int frames = std::isfinite(t) && t < water::kMaxSplashFrames ? int(t) : 0;
  // The width test is written as a negated range so that a NaN width is refused too. A duration
  // under one whole frame counts as 0 frames and is refused as well.
  if (frames < 1 || !(w > 0.0f && w < water::kMaxSplashWidth) || !std::isfinite(x) ||
      !std::isfinite(h))
    return {nullptr, nullptr};
  LHWave* pair[2];
  for (int i = 0; i < 2; ++i) {
    auto wave = std::make_unique<LHWave>();
    wave->waveFunction = cosf;
    wave->amplitudeEase = LHWave::sinEaseOut;
    wave->falloff = LHWave::sinEaseInOut;
    wave->amplitude = h / 2;
    wave->left = x - w / 2;
    wave->right = x + w / 2;
    wave->duration = frames;
    wave->wavelength = float((w / 2) / water::kSplashPeriods);
    // The two waves differ only in the sign of their spread: w = 60 and t = 30 give +1 and -1. The
    // division uses t itself, while duration holds its whole frames.
    wave->spread = (i == 0 ? 1.0f : -1.0f) * (w / 2) / t;
    pair[i] = addWave(std::move(wave));
  }
  return {pair[0], pair[1]};
}

LHWave* LHWater::addWave(std::unique_ptr<LHWave> wave) {
  // These three are derived from amplitude, left and right, so a caller must set those before
  // handing the wave over. The returned pointer survives growth of the list, but not the wave's
  // removal by stepWaves or clearWaves.
  wave->startAmplitude = wave->amplitude;
  wave->halfWidth = (wave->right - wave->left) / 2;
  wave->centre = wave->left + wave->halfWidth;
  waves_.push_back(std::move(wave));
  return waves_.back().get();
}

void LHWater::clearWaves() {
  waves_.clear();
}

float LHWater::valueAt(float x) const {
  float v = 0.0f;
  for (const auto& wave : waves_) v += wave->valueAt(x);
  return v;
}

void LHWater::stepWaves() {
  // The predicate runs exactly once per wave, so stepping inside it advances each wave by one
  // frame and drops finished ones in the same pass.
  std::erase_if(waves_, [this](std::unique_ptr<LHWave>& wave) {
    wave->step();
    return wave->isFinished(width_);
  });
}

// --- geometry --------------------------------------------------------------------

Vec2 LHWater::gameWorldPosition() const {
  Vec2 p = getPosition();
  Node* parent = getParent();
  LHScene* scene = LHScene::sceneOfNode(const_cast<LHWater*>(this));
  Node* layer = scene ? scene->getGameWorldNode() : nullptr;
  // Directly in the layer, the node's position is already in game world points; under another
  // parent it goes through world space.
  if (parent && layer && parent != layer)
    p = layer->convertToNodeSpace(parent->convertToWorldSpace(p));
  return p;
}

float LHWater::globalXToWaveX(float x) const {
  return waveXAt(x, gameWorldPosition());
}

float LHWater::waveYToGlobalY(float v) const {
  return surfaceYAt(v, gameWorldPosition());
}

Rect LHWater::getGameWorldWaveRect() const {
  return waveRectAt(gameWorldPosition());
}

float LHWater::waveXAt(float x, Vec2 position) const {
  const float scaledWidth = width_ * getScaleX();
  // A zero width or zero x scale would divide by zero, so every x maps to 0. Otherwise, with width
  // 200, scale 2 and the node at x = 100, the left edge -100 maps to 0 and x = 0 maps to 50.
  if (scaledWidth == 0.0f) return 0.0f;
  return (x - position.x + scaledWidth / 2) / scaledWidth * width_;
}

float LHWater::surfaceYAt(float v, Vec2 position) const {
  // With the node at y = 300, height 100 and scale 1, a wave value of 10 puts the surface at 340,
  // ten points below the top edge.
  return position.y + getScaleY() * (height_ / 2 - v);
}

Rect LHWater::waveRectAt(Vec2 position) const {
  const float w = width_ * getScaleX(), h = height_ * getScaleY();
  return Rect(position.x - w / 2, position.y - h / 2, w, h);
}

// --- drawing ---------------------------------------------------------------------

void LHWater::setShapeTriangles(const std::vector<Vec2>& points, const Color4F& colour) {
  // The buffers are members so that their storage is reused from frame to frame; noTexture_ only
  // has to match the vertex count.
  flipped_.clear();
  for (const Vec2& p : points) flipped_.emplace_back(p.x, -p.y);
  noTexture_.resize(points.size());
  drawNode_->setShapeTriangles(flipped_, noTexture_, colour);
}

// valueAt at every sample, each wave visiting only the samples its stretch
// covers (a splash covers a few of them); contributions add in wave order,
// as valueAt adds them.
void LHWater::sampleLine(std::vector<float>& samples) const {
  samples.clear();
  // Both ends are included: 4 lines give 5 samples, and a fractional 2.5 gives 3.
  for (int k = 0; float(k) <= numLines_; ++k) samples.push_back(0.0f);
  const int last = int(samples.size()) - 1;
  for (const auto& wave : waves_) {
    int from = 0, to = last;
    if (lineStep_ > 0.0f) {
      // Clamped before the conversion: a stretch may lie far outside.
      const float end = float(last + 1);
      // Rounding outwards keeps partly covered steps: with a step of 8, a wave from 20 to 45
      // visits samples 2 to 6. A stretch wholly outside the line ends up with from above to and
      // visits nothing.
      from = int(std::clamp(std::floor(wave->left / lineStep_), -1.0f, end));
      to = int(std::clamp(std::ceil(wave->right / lineStep_), -1.0f, end));
      from = std::max(from, 0);
      to = std::min(to, last);
    }
    for (int k = from; k <= to; ++k) samples[k] += wave->valueAt(k * lineStep_);
  }
}

// The strip between the wave line and the edge at +H/2, before the y flip of
// setShapeTriangles: that edge becomes the bottom of the water.
void LHWater::buildTriangles() {
  sampleLine(nextSamples_);
  // Still water keeps the strip it has.
  if (nextSamples_.empty() || (drawn_ && nextSamples_ == samples_)) return;
  // Swapping keeps the storage of both buffers for the next frame.
  samples_.swap(nextSamples_);
  drawn_ = true;
  const float halfW = width_ / 2, halfH = height_ / 2;
  triangles_.clear();
  // Local y is measured from the centre: with height 100, a sample of 10 gives -40, which the flip
  // turns into 40, ten points below the top edge at 50.
  Vec2 prevB(-halfW, halfH), prevC(-halfW, samples_[0] - halfH);
  triangles_.push_back(prevB);
  triangles_.push_back(prevC);
  for (std::size_t k = 1; k < samples_.size(); ++k) {
    const float x = k * lineStep_ - halfW;
    const Vec2 c(x, samples_[k] - halfH), b(x, halfH);
    // The first column's two leading vertices were pushed before the loop.
    if (k > 1) {
      triangles_.push_back(prevB);
      triangles_.push_back(prevC);
    }
    // Together with the two leading vertices this makes six per column: triangles prevB, prevC, c
    // and c, b, prevB.
    triangles_.insert(triangles_.end(), {c, c, b, prevB});
    prevB = b;
    prevC = c;
  }
  // Reaches the right edge when numLines_ is fractional and the last sample falls short of it;
  // with a whole count prevB already lies in that corner and the triangle has practically no area.
  triangles_.insert(triangles_.end(), {Vec2(halfW, halfH), Vec2(halfW, -halfH), prevB});
  setShapeTriangles(triangles_, color_);
}

void LHWater::visit(Renderer* renderer, const AffineTransform& parentTransform,
                    uint32_t parentFlags) {
  LHScene* scene = LHScene::sceneOfNode(this);
  LHGameWorldNode* layer = scene ? scene->getGameWorldNode() : nullptr;
  const bool frozen = layer && layer->isFrozen();
  visitActiveAnimation();
  // Stepping comes before buildTriangles so that the strip shows this frame's waves. A frozen
  // world keeps its waves still but is drawn all the same.
  if (!frozen) stepWaves();
  buildTriangles();
  // Children are visited without a renderer too: that is where bodies and
  // animations below follow along.
  Node::visit(renderer, parentTransform, parentFlags);
  // Forces pile up on bodies that are not stepped: a frozen world gets none.
  if (layer && !frozen) floatBodies(layer->getBox2dWorld());
}

}  // namespace cf
