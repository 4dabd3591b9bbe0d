#pragma once
// One level played in this process, as often as the search asks: every try
// is a fresh LevelScene of the level's document on a headless director at
// the game's 1/60 s frame, with the try's input script sent through SDL as
// the game sends a --script. Nothing is drawn, the sound is off and saves go
// to a scratch folder; the random source is pinned as in a headless run of
// the game, so a try and a replay of its script by the game agree.

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "game/LevelScene.h"
#include "tools/solver/Plan.h"

namespace cf {
class Node;
class Scene;
}  // namespace cf

namespace cf::solver {

// Game seconds per frame, as the game runs.
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr float kNoSurface = std::numeric_limits<float>::quiet_NaN();

struct QueuedShape {
  std::string name;  // node name in the document ("shapeBox1")
  // Half its frame's width and height as it will fall, points; a shape that
  // spins in the queue or lies turned may fall any way round: half its
  // larger side both ways.
  float halfWidth = 0, halfHeight = 0;
  bool darkStar = false;
};

// What the level offers a player, in scene points (y up), as it stands when
// play begins.
struct LevelLayout {
  int level = 0;
  double playStart = 0;  // first frame time at which a touch is taken
  Rect band;             // where a held shape's centre can be let go
  Rect world;            // inside the four boundaries
  std::vector<Rect> platforms, slots, outlines, water;
  // Circle platforms that move (as play begins) and the emitters that send
  // them out: what they carry can be anywhere along their way.
  std::vector<Rect> movers;
  // The platforms as the level tests a held shape against them: content
  // size around the position, turn and scale left out.
  std::vector<Rect> platformTests;
  std::vector<Vec2> pumps;
  std::vector<QueuedShape> queue;  // first to drop first
  int starsOffered = 0;
  int placedAtStart = 0;                         // shapes in play before the first drop
  int goldStars = 0;                             // star nodes, queued ones too
  std::vector<std::string> freeStars;            // star nodes counted whatever is played
  std::vector<std::string> starsInSlotsAtStart;  // dark stars resting in a slot already
  bool hasWaterLevel = false;
  float waterLevel = 0;
};

// What a try looks at besides its outcome.
struct Probe {
  // Where to measure the top surface, scene x.
  std::vector<float> xs;
  // The top surface under a shape this wide (half width, points): the
  // highest of what lies below its middle and below its two sides.
  float halfWidth = 0;
  // Surfaces are measured this long after everything rests following the
  // plan's last step (one sample per entry).
  std::vector<double> waitsAfterRest{0};
  // Longest wait for rest after the last step.
  double restLimit = 4.0;
};

struct Sample {
  double time = 0;             // game seconds
  std::vector<float> surface;  // per probe x: top y of what is below, or kNoSurface
};

struct TrialResult {
  bool refused = false;   // the level sent a dropped shape back to the queue
  bool lost = false;      // the level failed (or the outcome is a loss)
  bool finished = false;  // the outcome came
  LevelOutcome outcome;
  double restAt = 0;  // when everything rested after the last step (or gave up waiting)
  bool rested = false;
  double endedAt = 0;  // game seconds the try ran
  int score = 0;
  int starsNow = 0;          // star nodes plus dark stars in slots, at the end of the try
  int awarded = 0;           // dropped shapes whose points were awarded
  std::vector<Vec2> shapes;  // where the shapes in play are at the end
  std::vector<Sample> samples;
  bool wonAllStars() const { return finished && outcome.won && outcome.stars == outcome.maxStars; }
};

class LevelTrial {
 public:
  LevelTrial() = default;
  LevelTrial(const LevelTrial&) = delete;
  LevelTrial& operator=(const LevelTrial&) = delete;
  ~LevelTrial();

  // Makes the level ready to play: the resource folder, a scratch save
  // folder, a headless director; loads the level once and reads its layout.
  // False with one line in `error` when the level cannot be played.
  bool open(int level, const std::string& resources, std::string* error);
  const LevelLayout& layout() const { return layout_; }

  // Plays `plan` from the start. With every queued shape dropped the try
  // runs to the outcome; otherwise it stops once everything rests after the
  // last step and the probe's samples are taken.
  TrialResult play(const Plan& plan, const Probe& probe);
  int plays() const { return plays_; }
  // Called with each try's scene once it runs, before its first frame.
  void setSceneHook(std::function<void(LevelScene&)> hook) { hook_ = std::move(hook); }

 private:
  LevelScene* startScene();
  void readLayout(LevelScene* scene);
  float surfaceAt(LevelScene* scene, float x) const;
  float surfaceUnder(LevelScene* scene, float x, float halfWidth) const;
  bool allRest(LevelScene* scene) const;
  void measureEnd(LevelScene* scene, TrialResult& r) const;

  LevelLayout layout_;
  std::string saveDir_;
  int plays_ = 0;
  std::function<void(LevelScene&)> hook_;
  // What a try changes in the process, put back when the trial ends.
  std::string writablePath_;
  std::function<Scene*()> resultRoute_, menuRoute_;
  bool soundOn_ = true;
  bool changedProcess_ = false;
};

}  // namespace cf::solver
