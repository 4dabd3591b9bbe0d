/*
 * Configures the base particle system as a short burst from a single point in the window's centre.
 * The base initialiser runs first, because it sets the capacity and also an emission rate and
 * blend function that are then replaced here.
 */
#include "engine/particles/ParticleExplosion.h"

#include "engine/core/Director.h"

namespace cf {

namespace {
// The whole burst leaves within this time.
constexpr float kBurstSeconds = 0.1f;
}  // namespace

ParticleExplosion* ParticleExplosion::create() {
  return createInitialised<ParticleExplosion>([](ParticleExplosion* p) { return p->init(); });
}

ParticleExplosion* ParticleExplosion::createWithTotalParticles(int numberOfParticles) {
  return createInitialised<ParticleExplosion>(
      [&](ParticleExplosion* p) { return p->initWithTotalParticles(numberOfParticles); });
}

bool ParticleExplosion::initWithTotalParticles(int numberOfParticles) {
  if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
  duration_ = kBurstSeconds;
  mode_ = Mode::GRAVITY;
  gravity_ = {0, 0};
  speed_ = 70;
  speedVar_ = 40;
  radialAccel_ = radialAccelVar_ = 0;
  tangentialAccel_ = tangentialAccelVar_ = 0;
  angle_ = 90;
  // The variance is scaled by a factor from -1 to 1, so 360 covers the full circle.
  angleVar_ = 360;
  Size win = Director::getInstance()->getWinSize();
  setPosition(win.width / 2, win.height / 2);
  posVar_ = {0, 0};
  life_ = 5;
  lifeVar_ = 2;
  startSize_ = 15;
  startSizeVar_ = 10;
  endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
  // Uses the clamped total, not the argument: 700 particles over 0.1 seconds is 7000 births per
  // second.
  emissionRate_ = float(totalParticles_) / kBurstSeconds;
  startColor_ = {0.7f, 0.1f, 0.2f, 1.0f};
  startColorVar_ = {0.5f, 0.5f, 0.5f, 0.0f};
  endColor_ = {0.5f, 0.5f, 0.5f, 0.0f};
  endColorVar_ = {0.5f, 0.5f, 0.5f, 0.0f};
  setBlendAdditive(false);
  return true;
}

}  // namespace cf
