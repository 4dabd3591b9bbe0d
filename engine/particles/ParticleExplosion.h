#pragma once
// A one-shot burst: every particle leaves the centre at once in all
// directions and fades out. Placed at the centre of the window by default.

#include "engine/particles/ParticleSystem.h"

namespace cf {

class ParticleExplosion : public ParticleSystem {
 public:
  static constexpr int kDefaultParticles = 700;

  static ParticleExplosion* create();
  static ParticleExplosion* createWithTotalParticles(int numberOfParticles);

  bool init() override { return initWithTotalParticles(kDefaultParticles); }
  bool initWithTotalParticles(int numberOfParticles) override;
};

}  // namespace cf
