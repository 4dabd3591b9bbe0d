/*
 * Emits, moves and draws the particles of one emitter, set up from a particle count or a plist
 * dictionary. While the node is on stage, update() gives birth to particles at the emission rate,
 * ages and moves the living ones and removes the dead; draw() then builds one quad for each in a
 * single batch. initParticle() rolls all of a particle's random values at birth and turns start
 * and end values into rates per second, so update() only adds. Each particle also keeps the
 * emitter's origin at birth, which the position type uses to decide whether it follows the node.
 */
#include "engine/particles/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace cf {

namespace {

// A 16-bit index buffer addresses 65536 vertices, four per particle.
constexpr std::size_t kMaxParticles = 16000;
constexpr int kDotSizePx = 32;

// Uniform in [-1, 1).
float rand11() {
  return randomUniform() * 2.0f - 1.0f;
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

// Each channel gets its own roll, so a variance shifts the hue as well as the brightness. Clamping
// keeps base plus variance inside 0 to 1.
Color4F randomColor(const Color4F& base, const Color4F& var) {
  return {clamp01(base.r + var.r * rand11()), clamp01(base.g + var.g * rand11()),
          clamp01(base.b + var.b * rand11()), clamp01(base.a + var.a * rand11())};
}

// The soft white dot used when no texture is given: full white, alpha falling
// off smoothly from the centre. Made once and kept for the process; it makes
// its SDL texture again for each new SDL renderer.
Texture2D* builtInDot() {
  static const RefPtr<Texture2D> dot = []() -> RefPtr<Texture2D> {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, kDotSizePx, kDotSizePx, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // The centre of 32 pixels lies between the 16th and 17th, at 15.5, which keeps the dot
    // symmetric. The corners are about 1.37 radii away and clamp to alpha 0.
    const float c = (kDotSizePx - 1) * 0.5f;
    for (int y = 0; y < kDotSizePx; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < kDotSizePx; ++x) {
        float d = std::hypot(x - c, y - c) / (kDotSizePx * 0.5f);
        float a = std::clamp(1.0f - d, 0.0f, 1.0f);
        // Smoothstep: flat at both ends, so neither the centre nor the rim shows an edge. 0.5
        // stays 0.5, while 0.25 drops to about 0.16.
        a = a * a * (3 - 2 * a);
        // Colour stays white even where alpha is 0, so filtering between pixels does not darken
        // the rim under non-premultiplied blending.
        row[x] = (uint32_t(std::lround(a * 255)) << 24) | 0x00ffffffu;
      }
    }
    RefPtr<Texture2D> t = Texture2D::createWithSurface(s);
    SDL_FreeSurface(s);
    return t;
  }();
  return dot.get();
}

// A key that is missing and one that holds null both give the fallback.
float num(const ValueMap& d, const char* key, float fallback) {
  auto it = d.find(key);
  return it == d.end() || it->second.isNull() ? fallback : it->second.asFloat();
}

// Keeps the slash so that a file name can be appended: "fx/a.plist" gives "fx/", and a bare name
// gives an empty string.
std::string dirOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
  return createInitialised<ParticleSystem>(
      [&](ParticleSystem* p) { return p->initWithFile(plistFile); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int numberOfParticles) {
  return createInitialised<ParticleSystem>(
      [&](ParticleSystem* p) { return p->initWithTotalParticles(numberOfParticles); });
}

ParticleSystem::ParticleSystem() = default;

ParticleSystem::~ParticleSystem() = default;

bool ParticleSystem::initWithTotalParticles(int numberOfParticles) {
  if (numberOfParticles <= 0) return false;
  setTotalParticles(numberOfParticles);
  // The rate at which births balance deaths with the system full: 700 particles living 2 seconds
  // need 350 a second. A lifespan of 0 gives rate 0, and update() then emits nothing.
  emissionRate_ = life_ > 0 ? float(totalParticles_) / life_ : 0.0f;
  blendFunc_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
  return true;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(plistFile);
  if (full.empty() || !FileUtils::getInstance()->isFileExist(full)) {
    logLine("ParticleSystem", "cannot open " + plistFile);
    return false;
  }
  ValueMap dict;
  std::string error;
  if (!plist::readValueMapFromFile(full, dict, &error)) {
    logLine("ParticleSystem", "cannot read " + full + (error.empty() ? "" : " (" + error + ")"));
    return false;
  }
  if (!initWithDictionary(dict, dirOf(full))) {
    logLine("ParticleSystem", "bad particle file " + full);
    return false;
  }
  return true;
}

bool ParticleSystem::initWithDictionary(const ValueMap& d, const std::string& dirname) {
  float maxParticles = num(d, "maxParticles", 100);
  // Written as a negated comparison so that NaN is refused too.
  if (!(maxParticles >= 1) || !std::isfinite(maxParticles)) return false;
  // The cap is applied while the value is still a float, since converting one beyond the range of
  // int is undefined.
  if (!initWithTotalParticles(int(std::min<float>(maxParticles, kMaxParticles)))) return false;

  duration_ = num(d, "duration", DURATION_INFINITY);
  // Only exactly 1 selects radius mode; any other number means gravity.
  mode_ = num(d, "emitterType", 0) == 1 ? Mode::RADIUS : Mode::GRAVITY;
  int pt = int(num(d, "positionType", 0));
  positionType_ = pt == 1   ? PositionType::RELATIVE
                  : pt == 2 ? PositionType::GROUPED
                            : PositionType::FREE;
  life_ = std::max(0.0f, num(d, "particleLifespan", 1));
  lifeVar_ = num(d, "particleLifespanVariance", 0);
  // Must follow life_: initWithTotalParticles() above worked out its rate from the lifespan held
  // before this file's was read. With 100 particles living 2 seconds the default is 50 a second.
  emissionRate_ = num(d, "emissionRate", life_ > 0 ? float(totalParticles_) / life_ : 0.0f);
  angle_ = num(d, "angle", 90);
  angleVar_ = num(d, "angleVariance", 0);
  posVar_ = {num(d, "positionVarianceX", 0), num(d, "positionVarianceY", 0)};
  startSize_ = num(d, "startParticleSize", 16);
  startSizeVar_ = num(d, "startParticleSizeVariance", 0);
  // Without this key the marker value makes each particle keep its start size; endRadius below
  // works the same way for the radius.
  endSize_ = num(d, "finishParticleSize", START_SIZE_EQUAL_TO_END_SIZE);
  endSizeVar_ = num(d, "finishParticleSizeVariance", 0);
  startSpin_ = num(d, "rotationStart", 0);
  startSpinVar_ = num(d, "rotationStartVariance", 0);
  endSpin_ = num(d, "rotationEnd", 0);
  endSpinVar_ = num(d, "rotationEndVariance", 0);
  // Joins the prefix and the channel name, so "startColor" reads startColorRed, startColorGreen
  // and so on, each channel with its own fallback.
  auto color = [&](const std::string& prefix, const Color4F& fallback) {
    return Color4F{num(d, (prefix + "Red").c_str(), fallback.r),
                   num(d, (prefix + "Green").c_str(), fallback.g),
                   num(d, (prefix + "Blue").c_str(), fallback.b),
                   num(d, (prefix + "Alpha").c_str(), fallback.a)};
  };
  startColor_ = color("startColor", {1, 1, 1, 1});
  startColorVar_ = color("startColorVariance", {0, 0, 0, 0});
  endColor_ = color("finishColor", {1, 1, 1, 0});
  endColorVar_ = color("finishColorVariance", {0, 0, 0, 0});

  speed_ = num(d, "speed", 0);
  speedVar_ = num(d, "speedVariance", 0);
  gravity_ = {num(d, "gravityX", 0), num(d, "gravityY", 0)};
  radialAccel_ = num(d, "radialAcceleration", 0);
  radialAccelVar_ = num(d, "radialAccelerationVariance", 0);
  tangentialAccel_ = num(d, "tangentialAcceleration", 0);
  tangentialAccelVar_ = num(d, "tangentialAccelerationVariance", 0);
  rotationIsDir_ = num(d, "rotationIsDir", 0) != 0;

  startRadius_ = num(d, "startRadius", 0);
  startRadiusVar_ = num(d, "startRadiusVariance", 0);
  endRadius_ = num(d, "endRadius", START_RADIUS_EQUAL_TO_END_RADIUS);
  endRadiusVar_ = num(d, "endRadiusVariance", 0);
  rotatePerSecond_ = num(d, "rotatePerSecond", 0);
  rotatePerSecondVar_ = num(d, "rotatePerSecondVariance", 0);

  // Replaces the blend function that initWithTotalParticles() chose.
  setBlendAdditive(num(d, "blendAdditive", 0) != 0);

  auto tex = d.find("textureFileName");
  if (tex != d.end() && !tex->second.asString().empty()) {
    const std::string name = tex->second.asString();
    FileUtils* fu = FileUtils::getInstance();
    Texture2D* t = nullptr;
    // A picture beside the plist wins over one of the same name found elsewhere; the bare name is
    // tried only when that gives no texture. If both fail, the null texture makes getTexture() use
    // the built-in dot.
    if (!fu->isAbsolutePath(name) && fu->isFileExist(dirname + name))
      t = TextureCache::getInstance()->addImage(dirname + name);
    if (!t) t = TextureCache::getInstance()->addImage(name);
    setTexture(t);
  }
  return true;
}

// Clamps to the number that 16-bit indices can address. Lowering the total drops the surplus
// particles at once, and reserving the room here spares births a reallocation.
void ParticleSystem::setTotalParticles(int n) {
  totalParticles_ = std::size_t(std::clamp<int>(n, 0, int(kMaxParticles)));
  if (particles_.size() > totalParticles_) particles_.resize(totalParticles_);
  particles_.reserve(totalParticles_);
}

// Stops births only; particles already alive play out in update(), which may remove the node after
// the last one.
void ParticleSystem::stopSystem() {
  active_ = false;
  elapsed_ = duration_;
  emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::setTexture(Texture2D* texture) {
  texture_ = texture;
}

Texture2D* ParticleSystem::getTexture() const {
  return texture_ ? texture_.get() : builtInDot();
}

void ParticleSystem::setBlendAdditive(bool additive) {
  blendAdditive_ = additive;
  blendFunc_ = additive ? BlendFunc::ADDITIVE : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// The emitter's origin in the space the particles should stay fixed in: the world for FREE, the
// parent for RELATIVE. GROUPED particles move with the node and need none.
Vec2 ParticleSystem::currentOrigin() const {
  switch (positionType_) {
    case PositionType::FREE:
      return convertToWorldSpace(Vec2());
    case PositionType::RELATIVE:
      return getNodeToParentTransform().apply(Vec2());
    case PositionType::GROUPED:
      break;
  }
  return {};
}

void ParticleSystem::initParticle(Particle& p) {
  p.timeToLive = std::max(0.0f, life_ + lifeVar_ * rand11());
  // Keeps the divisions below finite for a lifespan of 0; such a particle dies in the next update
  // anyway.
  const float ttl = std::max(p.timeToLive, 1e-6f);
  p.pos = {sourcePosition_.x + posVar_.x * rand11(), sourcePosition_.y + posVar_.y * rand11()};

  Color4F start = randomColor(startColor_, startColorVar_);
  Color4F end = randomColor(endColor_, endColorVar_);
  p.color = start;
  // Change per second: alpha going from 1 to 0 over 2 seconds is -0.5. The size, spin and radius
  // rates are made the same way.
  p.deltaColor = {(end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                  (end.a - start.a) / ttl};

  float startS = std::max(0.0f, startSize_ + startSizeVar_ * rand11());
  p.size = startS;
  if (endSize_ == START_SIZE_EQUAL_TO_END_SIZE) {
    p.deltaSize = 0;
  } else {
    float endS = std::max(0.0f, endSize_ + endSizeVar_ * rand11());
    p.deltaSize = (endS - startS) / ttl;
  }

  float startA = startSpin_ + startSpinVar_ * rand11();
  float endA = endSpin_ + endSpinVar_ * rand11();
  p.rotation = startA;
  p.deltaRotation = (endA - startA) / ttl;

  // Taken once, at birth, so that moving the node later leaves FREE and RELATIVE particles where
  // they were emitted.
  p.startPos = currentOrigin();

  const float a = (angle_ + angleVar_ * rand11()) * kDegToRad;
  if (mode_ == Mode::GRAVITY) {
    float s = speed_ + speedVar_ * rand11();
    p.dir = Vec2(std::cos(a), std::sin(a)) * s;
    p.radialAccel = radialAccel_ + radialAccelVar_ * rand11();
    p.tangentialAccel = tangentialAccel_ + tangentialAccelVar_ * rand11();
    // The direction's angle runs counterclockwise in radians, while rotation is in clockwise
    // degrees, hence the minus sign and the factor.
    if (rotationIsDir_) p.rotation = -p.dir.getAngle() * kRadToDeg;
  } else {
    float startR = startRadius_ + startRadiusVar_ * rand11();
    float endR = endRadius_ == START_RADIUS_EQUAL_TO_END_RADIUS
                     ? startR
                     : endRadius_ + endRadiusVar_ * rand11();
    p.radius = startR;
    p.deltaRadius = (endR - startR) / ttl;
    p.angle = a;
    // Holds radians per second despite its name, so update() can add it straight to the angle,
    // which is in radians too.
    p.degreesPerSecond = (rotatePerSecond_ + rotatePerSecondVar_ * rand11()) * kDegToRad;
    // Replaces the position set above, so the position variance has no effect in radius mode.
    p.pos = sourcePosition_ + Vec2(std::cos(a), std::sin(a)) * startR;
  }
}

void ParticleSystem::addParticle() {
  if (isFull()) return;
  particles_.emplace_back();
  initParticle(particles_.back());
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::onExit() {
  // Mirrors onEnter(): updates run only while the node is on stage, and particles neither age nor
  // spawn in between.
  unscheduleUpdate();
  Node::onExit();
}

void ParticleSystem::update(float dt) {
  if (active_ && emissionRate_ > 0) {
    // Seconds between births. At 50 a second that is 0.02, so a frame of 0.05 emits two particles
    // and carries 0.01 over to the next.
    const float rate = 1.0f / emissionRate_;
    // A full system does not bank births for later.
    if (!isFull()) emitCounter_ += dt;
    while (!isFull() && emitCounter_ >= rate) {
      addParticle();
      emitCounter_ -= rate;
    }
    elapsed_ += dt;
    if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
  } else if (active_ && duration_ != DURATION_INFINITY) {
    // With no emission rate the clock still has to run, or a system with a finite duration would
    // never stop and never be removed.
    elapsed_ += dt;
    if (duration_ < elapsed_) stopSystem();
  }

  // Particles born above are already in the list and age by this frame's dt as well.
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // Order does not matter for drawing additive or soft particles.
      p = particles_.back();
      particles_.pop_back();
      // Goes round without advancing: slot i now holds what was the last particle, which has not
      // been updated this frame.
      continue;
    }
    if (mode_ == Mode::GRAVITY) {
      Vec2 radial = p.pos - sourcePosition_;
      radial = radial.getNormalized();
      // The radial direction turned a quarter counterclockwise, (1, 0) to (0, 1), so a positive
      // tangential acceleration swirls counterclockwise round the source.
      Vec2 tangential(-radial.y, radial.x);
      Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
      // Speed changes before position, so the new velocity already counts in this frame's step;
      // swapping the two lines would alter every path slightly.
      p.dir += accel * dt;
      p.pos += p.dir * dt;
      if (rotationIsDir_) p.rotation = -p.dir.getAngle() * kRadToDeg;
    } else {
      p.angle += p.degreesPerSecond * dt;
      p.radius += p.deltaRadius * dt;
      p.pos = sourcePosition_ + Vec2(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    if (!rotationIsDir_) p.rotation += p.deltaRotation * dt;
    ++i;
  }

  // Waits for the last particle to fade, not just for emission to stop, so a burst is not cut off.
  if (!active_ && particles_.empty() && autoRemoveOnFinish_ && parent_) {
    unscheduleUpdate();
    // Keep this object alive until the frame ends: the parent may hold the
    // last reference and the scheduler is still inside this callback.
    RefPtr<ParticleSystem>(this).autorelease();
    removeFromParentAndCleanup(true);
  }
}

// Gives the position in node space, where draw() needs it. For FREE, a particle born with the node
// at world x 100 gets a shift of -50 once the node has moved to 150, so it still appears at 100.
// draw() works out the same sum itself, so the two must change together.
Vec2 ParticleSystem::getParticleDrawPosition(const Particle& p) const {
  switch (positionType_) {
    case PositionType::FREE:
      return p.pos + getWorldToNodeTransform().apply(p.startPos);
    case PositionType::RELATIVE:
      return p.pos + getParentToNodeTransform().apply(p.startPos);
    case PositionType::GROUPED:
      break;
  }
  return p.pos;
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
  if (particles_.empty() || !renderer) return;
  Texture2D* tex = getTexture();
  // Fetched once for the whole batch, since the transform is the same for every particle.
  AffineTransform shift;  // identity for GROUPED
  if (positionType_ == PositionType::FREE) shift = getWorldToNodeTransform();
  if (positionType_ == PositionType::RELATIVE) shift = getParentToNodeTransform();
  const bool grouped = positionType_ == PositionType::GROUPED;

  // Four corners and two triangles for each particle. The buffers are members, so their memory is
  // reused from frame to frame.
  verts_.resize(particles_.size() * 4);
  indices_.resize(particles_.size() * 6);
  const Color3B tint = getDisplayedColor();
  const float opacity = getDisplayedOpacity() / 255.0f;
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    const Particle& p = particles_[i];
    Vec2 c = grouped ? p.pos : p.pos + shift.apply(p.startPos);
    // update() steps colours without a clamp, so they are held to 0 to 1 here, before the node's
    // tint and opacity scale them.
    Color4B col(Color4F(clamp01(p.color.r) * tint.r / 255.0f, clamp01(p.color.g) * tint.g / 255.0f,
                        clamp01(p.color.b) * tint.b / 255.0f, clamp01(p.color.a) * opacity));
    float h = p.size * 0.5f;
    // Clockwise spin as drawn.
    float r = -p.rotation * kDegToRad;
    // The half size is already multiplied in. Unturned and 16 wide, cs is 8 and sn 0, which puts
    // the corners at -8 and 8 around c.
    float cs = std::cos(r) * h, sn = std::sin(r) * h;
    // Corners (-h,-h), (h,-h), (-h,h), (h,h) turned by r.
    Vec2 bl = c + Vec2(-cs + sn, -sn - cs);
    Vec2 br = c + Vec2(cs + sn, sn - cs);
    Vec2 tl = c + Vec2(-cs - sn, -sn + cs);
    Vec2 tr = c + Vec2(cs - sn, sn + cs);
    V2F_C4B_T2F* v = &verts_[i * 4];
    // Texture v runs downwards while y runs up, so the bottom corners take v = 1.
    v[0] = {bl, col, {0, 1}};
    v[1] = {br, col, {1, 1}};
    v[2] = {tl, col, {0, 0}};
    v[3] = {tr, col, {1, 0}};
    // Fits in 16 bits because of the particle cap: the last of 16000 particles ends at vertex
    // 63999.
    uint16_t base = uint16_t(i * 4);
    uint16_t* ix = &indices_[i * 6];
    // Two triangles sharing the diagonal from bottom right to top left, both wound the same way.
    ix[0] = base;
    ix[1] = uint16_t(base + 1);
    ix[2] = uint16_t(base + 2);
    ix[3] = uint16_t(base + 1);
    ix[4] = uint16_t(base + 3);
    ix[5] = uint16_t(base + 2);
  }
  renderer->addTriangles(tex, verts_.data(), verts_.size(), indices_.data(), indices_.size(),
                         blendFunc_, transform, globalZOrder_);
}

}  // namespace cf
