#pragma once
// A point-sprite emitter: particles are born at the emitter, live a while and
// die, changing size, colour and spin over their life. Two motion models:
// GRAVITY (speed along a launch angle plus gravity, radial and tangential
// acceleration) and RADIUS (particles circle the emitter while their radius
// goes from a start to an end value). All lengths are points, angles degrees,
// times seconds. Randomness comes from cf::randomUniform() (engine/platform/
// Device.h), so a pinned seed repeats a run exactly.
//
// Particle files (".plist", a property-list dictionary). Every key is
// optional; numbers may be <real> or <integer>. Defaults in brackets.
//   "maxParticles"              total particles alive at once [100]
//   "duration"                  emission time, -1 = forever [-1]
//   "emissionRate"              particles per second [maxParticles / particleLifespan]
//   "emitterType"               0 = gravity, 1 = radius [0]
//   "positionType"              0 = free, 1 = relative, 2 = grouped [0]
//   "particleLifespan", "particleLifespanVariance"          [1, 0]
//   "angle", "angleVariance"    launch direction, counter-clockwise from +x [90, 0]
//   "positionVarianceX", "positionVarianceY"                [0, 0]
//   "startParticleSize", "startParticleSizeVariance"        diameter [16, 0]
//   "finishParticleSize", "finishParticleSizeVariance"      -1 = keep start size [-1, 0]
//   "rotationStart", "rotationStartVariance"                spin, clockwise [0, 0]
//   "rotationEnd", "rotationEndVariance"                    [0, 0]
//   "startColorRed|Green|Blue|Alpha"                        0..1 [1]
//   "startColorVarianceRed|Green|Blue|Alpha"                [0]
//   "finishColorRed|Green|Blue|Alpha"                       [1, 1, 1, 0]
//   "finishColorVarianceRed|Green|Blue|Alpha"               [0]
//   "blendAdditive"             true/false or 0/1 [false]
//   "textureFileName"           image, relative to the plist's folder (then to the
//                               resource root); missing → the built-in soft dot
//  gravity mode:
//   "speed", "speedVariance"                                [0, 0]
//   "gravityX", "gravityY"                                  points/s² [0, 0]
//   "radialAcceleration", "radialAccelerationVariance"      [0, 0]
//   "tangentialAcceleration", "tangentialAccelerationVariance" [0, 0]
//   "rotationIsDir"             spin follows the velocity [false]
//  radius mode:
//   "startRadius", "startRadiusVariance"                    [0, 0]
//   "endRadius", "endRadiusVariance"  -1 = keep start radius [-1, 0]
//   "rotatePerSecond", "rotatePerSecondVariance"            degrees/s [0, 0]
// A file that is missing, does not parse or has a non-positive maxParticles
// gives nullptr and one log line "ParticleSystem: <reason> <path>".

#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace cf {

class Texture2D;

class ParticleSystem : public Node {
 public:
  enum class Mode { GRAVITY, RADIUS };
  // FREE: particles stay where they were born in the world when the emitter
  // moves; RELATIVE: the same against the emitter's parent; GROUPED: they move
  // with the emitter.
  enum class PositionType { FREE, RELATIVE, GROUPED };
  static constexpr float DURATION_INFINITY = -1.0f;
  static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1.0f;
  static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1.0f;

  struct Particle {
    Vec2 pos;       // emitter space (before the position-type shift)
    Vec2 startPos;  // emitter origin at birth (world or parent space)
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;  // degrees, clockwise
    float timeToLive = 0;
    // gravity mode
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
  };

  // Autoreleased; nullptr with one log line for a missing or bad file.
  static ParticleSystem* create(const std::string& plistFile);
  static ParticleSystem* createWithTotalParticles(int numberOfParticles);

  ParticleSystem();
  ~ParticleSystem() override;
  bool init() override { return initWithTotalParticles(100); }
  virtual bool initWithTotalParticles(int numberOfParticles);
  virtual bool initWithFile(const std::string& plistFile);
  // `dirname` (ending in '/', or empty) resolves "textureFileName".
  virtual bool initWithDictionary(const ValueMap& dict, const std::string& dirname);

  // --- running
  // Stops emitting; living particles finish their lives.
  void stopSystem();
  // Kills every particle and starts emitting again from time 0.
  void resetSystem();
  bool isActive() const { return active_; }
  bool isFull() const { return particles_.size() >= totalParticles_; }
  std::size_t getParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& getParticles() const { return particles_; }
  // Where a particle is drawn, in the emitter's node space.
  Vec2 getParticleDrawPosition(const Particle& p) const;
  // Removed from its parent once it stopped and its last particle died.
  void setAutoRemoveOnFinish(bool v) { autoRemoveOnFinish_ = v; }
  bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

  // --- emitter
  void setTotalParticles(int n);
  int getTotalParticles() const { return int(totalParticles_); }
  void setDuration(float seconds) { duration_ = seconds; }
  float getDuration() const { return duration_; }
  void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  float getEmissionRate() const { return emissionRate_; }
  void setEmitterMode(Mode m) { mode_ = m; }
  Mode getEmitterMode() const { return mode_; }
  void setPositionType(PositionType t) { positionType_ = t; }
  PositionType getPositionType() const { return positionType_; }
  // Emitter origin in node space (particles are born around it).
  void setSourcePosition(const Vec2& p) { sourcePosition_ = p; }
  const Vec2& getSourcePosition() const { return sourcePosition_; }
  void setPosVar(const Vec2& v) { posVar_ = v; }
  const Vec2& getPosVar() const { return posVar_; }

  // --- particle life and looks
  void setLife(float s) { life_ = s; }
  float getLife() const { return life_; }
  void setLifeVar(float s) { lifeVar_ = s; }
  float getLifeVar() const { return lifeVar_; }
  void setAngle(float deg) { angle_ = deg; }
  float getAngle() const { return angle_; }
  void setAngleVar(float deg) { angleVar_ = deg; }
  float getAngleVar() const { return angleVar_; }
  void setStartSize(float v) { startSize_ = v; }
  float getStartSize() const { return startSize_; }
  void setStartSizeVar(float v) { startSizeVar_ = v; }
  float getStartSizeVar() const { return startSizeVar_; }
  void setEndSize(float v) { endSize_ = v; }
  float getEndSize() const { return endSize_; }
  void setEndSizeVar(float v) { endSizeVar_ = v; }
  float getEndSizeVar() const { return endSizeVar_; }
  void setStartColor(const Color4F& c) { startColor_ = c; }
  const Color4F& getStartColor() const { return startColor_; }
  void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
  const Color4F& getStartColorVar() const { return startColorVar_; }
  void setEndColor(const Color4F& c) { endColor_ = c; }
  const Color4F& getEndColor() const { return endColor_; }
  void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
  const Color4F& getEndColorVar() const { return endColorVar_; }
  void setStartSpin(float deg) { startSpin_ = deg; }
  float getStartSpin() const { return startSpin_; }
  void setStartSpinVar(float deg) { startSpinVar_ = deg; }
  float getStartSpinVar() const { return startSpinVar_; }
  void setEndSpin(float deg) { endSpin_ = deg; }
  float getEndSpin() const { return endSpin_; }
  void setEndSpinVar(float deg) { endSpinVar_ = deg; }
  float getEndSpinVar() const { return endSpinVar_; }

  // --- gravity mode
  void setGravity(const Vec2& g) { gravity_ = g; }
  const Vec2& getGravity() const { return gravity_; }
  void setSpeed(float v) { speed_ = v; }
  float getSpeed() const { return speed_; }
  void setSpeedVar(float v) { speedVar_ = v; }
  float getSpeedVar() const { return speedVar_; }
  void setRadialAccel(float v) { radialAccel_ = v; }
  float getRadialAccel() const { return radialAccel_; }
  void setRadialAccelVar(float v) { radialAccelVar_ = v; }
  float getRadialAccelVar() const { return radialAccelVar_; }
  void setTangentialAccel(float v) { tangentialAccel_ = v; }
  float getTangentialAccel() const { return tangentialAccel_; }
  void setTangentialAccelVar(float v) { tangentialAccelVar_ = v; }
  float getTangentialAccelVar() const { return tangentialAccelVar_; }
  void setRotationIsDir(bool v) { rotationIsDir_ = v; }
  bool getRotationIsDir() const { return rotationIsDir_; }

  // --- radius mode
  void setStartRadius(float v) { startRadius_ = v; }
  float getStartRadius() const { return startRadius_; }
  void setStartRadiusVar(float v) { startRadiusVar_ = v; }
  float getStartRadiusVar() const { return startRadiusVar_; }
  void setEndRadius(float v) { endRadius_ = v; }
  float getEndRadius() const { return endRadius_; }
  void setEndRadiusVar(float v) { endRadiusVar_ = v; }
  float getEndRadiusVar() const { return endRadiusVar_; }
  void setRotatePerSecond(float deg) { rotatePerSecond_ = deg; }
  float getRotatePerSecond() const { return rotatePerSecond_; }
  void setRotatePerSecondVar(float deg) { rotatePerSecondVar_ = deg; }
  float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

  // --- drawing
  // Retained; nullptr selects the built-in soft white dot.
  void setTexture(Texture2D* texture);
  Texture2D* getTexture() const;
  void setBlendAdditive(bool additive);
  bool isBlendAdditive() const { return blendAdditive_; }
  void setBlendFunc(const BlendFunc& f) { blendFunc_ = f; }
  const BlendFunc& getBlendFunc() const { return blendFunc_; }

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

 protected:
  // new T, then `initFn(T*)`; autoreleased, or nullptr when it fails.
  template <class T, class InitFn>
  static T* createInitialised(InitFn&& initFn) {
    RefPtr<T> p = RefPtr<T>::adopt(new T());
    if (!initFn(p.get())) return nullptr;
    return p.autorelease();
  }

  void addParticle();
  void initParticle(Particle& p);
  // Emitter origin at this moment in the space FREE / RELATIVE particles use.
  Vec2 currentOrigin() const;

  std::vector<Particle> particles_;
  std::size_t totalParticles_ = 0;
  bool active_ = true;
  float elapsed_ = 0, emitCounter_ = 0;
  bool autoRemoveOnFinish_ = false;

  float duration_ = DURATION_INFINITY, emissionRate_ = 0;
  Mode mode_ = Mode::GRAVITY;
  PositionType positionType_ = PositionType::FREE;
  Vec2 sourcePosition_, posVar_;
  float life_ = 1, lifeVar_ = 0;
  float angle_ = 90, angleVar_ = 0;
  float startSize_ = 16, startSizeVar_ = 0, endSize_ = START_SIZE_EQUAL_TO_END_SIZE,
        endSizeVar_ = 0;
  Color4F startColor_{1, 1, 1, 1}, startColorVar_{0, 0, 0, 0}, endColor_{1, 1, 1, 0},
      endColorVar_{0, 0, 0, 0};
  float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
  Vec2 gravity_;
  float speed_ = 0, speedVar_ = 0, radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0,
        tangentialAccelVar_ = 0;
  bool rotationIsDir_ = false;
  float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = START_RADIUS_EQUAL_TO_END_RADIUS,
        endRadiusVar_ = 0, rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;

  RefPtr<Texture2D> texture_;
  bool blendAdditive_ = false;
  BlendFunc blendFunc_;
  std::vector<V2F_C4B_T2F> verts_;
  std::vector<uint16_t> indices_;
};

}  // namespace cf
