/*
 * Configures the base particle system as an endless, slow fall from a line above the window. The
 * base initialiser must run first, since the settings here replace its defaults.
 */
#include "engine/particles/ParticleSnow.h"

#include "engine/core/Director.h"

namespace cf {

ParticleSnow* ParticleSnow::create() {
  return createInitialised<ParticleSnow>([](ParticleSnow* p) { return p->init(); });
}

ParticleSnow* ParticleSnow::createWithTotalParticles(int numberOfParticles) {
  return createInitialised<ParticleSnow>(
      [&](ParticleSnow* p) { return p->initWithTotalParticles(numberOfParticles); });
}

bool ParticleSnow::initWithTotalParticles(int numberOfParticles) {
  if (!ParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
  duration_ = DURATION_INFINITY;
  mode_ = Mode::GRAVITY;
  gravity_ = {0, -1};
  speed_ = 5;
  speedVar_ = 1;
  radialAccel_ = 0;
  radialAccelVar_ = 1;
  tangentialAccel_ = 0;
  tangentialAccelVar_ = 1;
  Size win = Director::getInstance()->getWinSize();
  setPosition(win.width / 2, win.height + 10);
  // Half the width to either side of the centre spans the whole window.
  posVar_ = {win.width / 2, 0};
  angle_ = -90;
  angleVar_ = 5;
  life_ = 45;
  lifeVar_ = 15;
  startSize_ = 10;
  startSizeVar_ = 5;
  endSize_ = START_SIZE_EQUAL_TO_END_SIZE;
  // With lives of 30 to 60 seconds, 10 births per second keep about 450 flakes alive, below the
  // default capacity of 700.
  emissionRate_ = 10;
  startColor_ = {1, 1, 1, 1};
  startColorVar_ = {0, 0, 0, 0};
  endColor_ = {1, 1, 1, 0};
  endColorVar_ = {0, 0, 0, 0};
  setBlendAdditive(false);
  return true;
}

}  // namespace cf
