// The two particle effects of Utility: the level-complete star burst and the
// rising bubbles of the under-water zone. Every value not set here comes from
// the engine's explosion and snowfall presets; the burst clears the preset's
// colour and life spreads, which would otherwise tint the stars at random and
// keep some alive for seconds.

#include "engine/particles/ParticleExplosion.h"
#include "engine/particles/ParticleSnow.h"
#include "engine/render/TextureCache.h"
#include "game/Utility.h"

namespace cf {

namespace {

struct BurstTuning {
  int particles = 100;
  int zOrder = 10;
  float speed = 200;                        // points per second
  float grey = 162.0f / 255.0f;             // each colour channel, start and end
  float startSize = 25, startSizeVar = 15;  // points
  float life = 0.5f, lifeVar = 0;           // seconds
  const char* texture = "Particles/star.png";
};

struct BubbleTuning {
  int particles = 100;
  float life = 15, lifeVar = 1;     // seconds
  Vec2 gravity{0, 20};              // points per second², upward
  float speed = 40, speedVar = 10;  // points per second
  float shade = 0.9f, blueVar = 0.1f;
  const char* texture = "Images/hd/bubble.png";
};

constexpr BurstTuning kBurst;
constexpr BubbleTuning kBubbles;

// A missing image leaves the engine's soft dot; the texture cache has logged
// the one line naming the file.
void setTextureIfPresent(ParticleSystem* system, const char* path) {
  if (Texture2D* texture = TextureCache::getInstance()->addImage(path)) system->setTexture(texture);
}

}  // namespace

ParticleSystem* Utility::EmittParticleEffect(const Vec2& point, Node* parent) const {
  if (!parent) return nullptr;
  ParticleSystem* burst = ParticleExplosion::createWithTotalParticles(kBurst.particles);
  if (!burst) return nullptr;
  parent->addChild(burst, kBurst.zOrder);
  burst->setPosition(point);
  burst->setSpeed(kBurst.speed);
  const Color4F grey{kBurst.grey, kBurst.grey, kBurst.grey, 1.0f};
  const Color4F noSpread{0, 0, 0, 0};
  burst->setStartColor(grey);
  burst->setStartColorVar(noSpread);
  burst->setEndColor(grey);
  burst->setEndColorVar(noSpread);
  burst->setStartSize(kBurst.startSize);
  burst->setStartSizeVar(kBurst.startSizeVar);
  burst->setLife(kBurst.life);
  burst->setLifeVar(kBurst.lifeVar);
  setTextureIfPresent(burst, kBurst.texture);
  burst->setAutoRemoveOnFinish(true);
  return burst;
}

ParticleSystem* Utility::EmittParticleSnow(const Vec2& point, Node* parent) const {
  if (!parent) return nullptr;
  ParticleSystem* bubbles = ParticleSnow::createWithTotalParticles(kBubbles.particles);
  if (!bubbles) return nullptr;
  parent->addChild(bubbles);
  bubbles->setLife(kBubbles.life);
  bubbles->setLifeVar(kBubbles.lifeVar);
  bubbles->setGravity(kBubbles.gravity);
  bubbles->setSpeed(kBubbles.speed);
  bubbles->setSpeedVar(kBubbles.speedVar);
  Color4F start = bubbles->getStartColor();
  start.r = start.g = start.b = kBubbles.shade;
  bubbles->setStartColor(start);
  Color4F startVar = bubbles->getStartColorVar();
  startVar.b = kBubbles.blueVar;
  bubbles->setStartColorVar(startVar);
  bubbles->setEmissionRate(float(bubbles->getTotalParticles()) / bubbles->getLife());
  setTextureIfPresent(bubbles, kBubbles.texture);
  bubbles->setPosition(point);
  return bubbles;
}

}  // namespace cf
