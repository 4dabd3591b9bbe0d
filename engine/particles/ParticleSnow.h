#pragma once
// Slow flakes drifting down from just above the window across its whole
// width, for as long as the system runs.

#include "engine/particles/ParticleSystem.h"

namespace cf {

class ParticleSnow : public ParticleSystem {
 public:
  static constexpr int kDefaultParticles = 700;

  static ParticleSnow* create();
  static ParticleSnow* createWithTotalParticles(int numberOfParticles);

  bool init() override { return initWithTotalParticles(kDefaultParticles); }
  bool initWithTotalParticles(int numberOfParticles) override;
};

}  // namespace cf
