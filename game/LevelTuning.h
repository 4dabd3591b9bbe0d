#pragma once
// Tuning of a level: timings in seconds, lengths in points, opacities 0-255.

#include <cstddef>
#include <string_view>

#include "engine/math/Geometry.h"

namespace cf::level {

// Opening
constexpr float kBannerGrow = 0.5f;           // "Ready?" / "Go !" scale 0 -> 1
constexpr float kBannerHold = 0.5f;           // shown at full size
constexpr float kBannerShrink = 0.5f;         // scale 1 -> 0
constexpr float kTutorialTail = 1.0f;         // after the tutorial animation ends
constexpr float kBannerFontSize = 64;         // "Ready?", "Go !"
constexpr float kRotatingShapePeriod = 3.0f;  // one turn of a "TAG_ROTATING" queued shape

// Feeding and dropping
constexpr float kKeyMoveSpeed = 300;     // points a second an arrow moves a held shape
constexpr float kFingerOffset = 150;     // a held shape sits this far above the finger
constexpr float kQueueSpacing = 60;      // between waiting shapes, to the left
constexpr float kQueueMove = 0.1f;       // the queue closing up after a drop
constexpr float kPickMove = 0.25f;       // a picked shape flying to the finger
constexpr float kPickedScale = 1.0f;     // a picked shape
constexpr int kPickedZOrder = 1000;      // a picked shape over everything
constexpr float kRefusedMove = 0.25f;    // a refused shape flying back and shrinking
constexpr float kRefusedScale = 0.5f;    // a refused shape back in the HUD
constexpr float kBlinkPeriod = 0.3f;     // a held shape over a platform or shape
constexpr float kBlinkFade = 0.25f;      // one blink
constexpr int kBlinkOpacity = 225;       // the dim half of a blink
constexpr int kExplosiveShapeTag = 100;  // engine tag of a "TAG_SHAPE_EXPLOSIVE" shape

// Settling and scoring
constexpr float kScorePopFontSize = 36;  // the floating points
constexpr float kScorePopRise = 150;     // floating points rise this far...
constexpr float kScorePopTime = 2.0f;    // ...while fading out over this time
constexpr float kGhostPopScale = 2.0f;   // the ghost of a scoring shape grows...
constexpr float kGhostPopTime = 0.25f;   // ...and fades out over this time
constexpr float kZoneFadeTime = 1.0f;    // a multiplier zone after a multiplied score
constexpr int kZoneFadedOpacity = 10;
constexpr float kSlotFadeTime = 0.5f;  // a star slot holding a dark star
constexpr int kSlotFadedOpacity = 20;
// A dark star in its slot: a gold flare, and the gold star over it.
constexpr std::string_view kGoldStarFrame = "shapeStarFilled";
constexpr int kGoldStarTag = 0x676f6c64;
constexpr float kGoldFlareTime = 0.6f;
constexpr Color4F kGoldFlare{1.0f, 0.82f, 0.25f, 0.85f};
// Rims that keep light text readable on every zone's sky.
constexpr Color4B kTextRim{30, 24, 60, 230};
constexpr float kScorePopRim = 2;
constexpr Color4B kCountdownRim{255, 255, 255, 255};
constexpr float kCountdownRimWidth = 4;
constexpr float kMultiplierFontSize = 28;  // "3X" / "5X"

// Match Three (zone index 3): groups and explosive pairs
constexpr int kMatchThreeZone = 3;
constexpr std::size_t kMatchGroupMin = 3;  // settled same-family shapes in touch
constexpr int kBlastRays = 32;             // particle bodies per exploding shape
// Particles leave at power x speed per power = 1250 m/s, far beyond what
// Box2D moves a body in one step: the step's translation limit shapes the push.
constexpr float kBlastPower = 10000;
constexpr float kBlastSpeedPerPower = 0.125f;  // m/s per unit of power
constexpr float kBlastParticleRadius = 0.05f;  // m
constexpr float kBlastRingDensity = 60;        // kg/m², shared among the rays
constexpr float kBlastParticleDamping = 10;    // 1/s: the ring dies out quickly
constexpr float kBlastParticleRestitution = 0.99f;
constexpr float kBlastParticleSpentSpeed = 1.0f;  // m/s: slower, a particle is spent
constexpr float kExplodedGhostScale = 4.0f;       // the ghost of an exploded shape grows...
constexpr float kExplodedGhostTime = 0.25f;       // ...and fades out over this time

// Completion
constexpr float kCountdownStart = 3.0f;  // after the last drop
constexpr float kCountdownTick = 1.0f;
constexpr unsigned kCountdownRepeats = 3;  // four ticks in all
constexpr int kCountdownFrom = 3;
constexpr float kCountdownFontSize = 100;
constexpr float kCountdownShrink = 1.0f;
constexpr float kResultDelay = 3.0f;        // from the win to the result screen
constexpr float kFailureDelay = 2.0f;       // from a boundary or time-out to the failure screen
constexpr float kBoundaryFlashRadius = 34;  // points, the mark where a shape left the world
constexpr int kBoundaryFlashBeats = 4;      // pulses of that mark before the failure screen
constexpr int kBoundaryFlashZ = 1000;       // over every shape
constexpr float kTimeBonusGrow = 0.5f;      // the time-bonus pop-up, back-out eased
constexpr float kTimeBonusFontSize = 36;
constexpr float kSceneFade = 0.5f;     // restart, menu
constexpr float kOutcomeFade = 0.25f;  // to the result or failure screen

// Circle platforms: the "circlePlatform" frame of Publish/Platforms.png, its body included
constexpr std::string_view kCirclePlatformFrame = "circlePlatform";
constexpr std::string_view kPlatformsSheet = "Platforms.png";
constexpr std::string_view kSheetFolder = "Publish/";
constexpr float kEmitterFirst = 2.0f;   // first circle after set-up
constexpr float kEmitterPeriod = 3.0f;  // then one per emitter this often
constexpr float kCircleDrift = 1;       // points per frame an emitted circle moves sideways
constexpr std::string_view kMovingCircleAnimation = "move";

// Water flows
constexpr std::string_view kFlowParticlesFile = "Particles/Snow_water.plist";
constexpr int kFlowParticlesTag = 7;  // engine tag of a flow's particles in its asset
constexpr float kPumpEmission = 200;  // particles per second while a pump is held
constexpr float kPumpForce = 30;      // gravity-area force while a pump is held

// Fonts
constexpr std::string_view kRegularFont = "fonts/Regular.ttf";
constexpr std::string_view kBoldFont = "fonts/Bold.ttf";

}  // namespace cf::level
