/*
 * Runs a real level headless so that the solver can try plans on it. open() prepares the process,
 * starts the level once, waits until it takes touches and records its layout; it must succeed
 * before play() is called. play() then starts the level afresh, feeds the plan in as input events
 * frame by frame, and reports the outcome or, for a plan with shapes left over, the surfaces to
 * drop on next. The director, random seed, routes and save path are shared by the whole process,
 * so tries run one after another.
 */
#include "tools/solver/LevelTrial.h"

#include <SDL.h>
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/Headless.h"
#include "engine/core/InputScript.h"
#include "engine/core/InputScriptPlayer.h"
#include "engine/core/RunLimits.h"
#include "engine/data/FileUtils.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "game/CirclePlatforms.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/GameHUDAsset.h"
#include "game/GameUserProperties.h"
#include "game/ProgressTables.h"
#include "game/SceneRoutes.h"
#include "game/ShapeQueue.h"
#include "game/Utility.h"
#include "game/WaterFlowPumps.h"
#include "runtime/LHDocumentDiagnosis.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf::solver {

namespace {

// The game's headless window and its pinned random seed.
constexpr int kWindowWidth = 1136, kWindowHeight = 640;
constexpr uint64_t kGameSeed = 1;
// A try that has not ended by then never will: the clock has run out.
constexpr double kLongestTry = 80.0;
// Shapes are held at most this long before being let go, and a try waits
// at least this long after the last step before it calls things at rest.
constexpr double kSettleFloor = 0.5;

// A node's position is given in its parent's space, so the parent does the conversion; a node
// without a parent is taken to be in scene space already.
Vec2 sceneCentreOf(const Node* node) {
  const Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The rectangle a node's own content covers in the scene, turned and scaled.
Rect sceneBoundsOf(const Node* node) {
  const Size s = node->getContentSize();
  const Vec2 corners[] = {
      node->convertToWorldSpace({0, 0}), node->convertToWorldSpace({s.width, 0}),
      node->convertToWorldSpace({0, s.height}), node->convertToWorldSpace({s.width, s.height})};
  // Takes the upright box around the four converted corners: a 100 by 20 node turned by 90 degrees
  // gives a box 20 wide and 100 high.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The rectangle the game tests points against: content size around the
// position, scale and rotation left out.
Rect sceneTestRectOf(const Node* node) {
  // The same turned 100 by 20 node at (300, 200) still gives x 250 to 350 and y 190 to 210 here.
  const Vec2 c = sceneCentreOf(node);
  const Size s = node->getContentSize();
  return Rect(c.x - s.width / 2, c.y - s.height / 2, s.width, s.height);
}

// The returned pointers do not own their nodes and are good only while the scene keeps them.
std::vector<Node*> nodesTagged(const LevelScene* scene, const char* tag) {
  std::vector<Node*> out;
  for (const RefPtr<Ref>& ref : *scene->getChildrenWithTags({tag}, true))
    out.push_back(static_cast<Node*>(ref.get()));
  return out;
}

bool carries(Node* node, const char* tag) {
  LHNodeProtocol* p = LHNodeProtocol::LHGetNodeProtocol(node);
  return p && p->containsTag(tag);
}

// The nearest fixture a ray from above meets, boundaries told apart.
class SurfaceRay : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&,
                      float fraction) override {
    // Box2D takes -1 as "ignore this fixture and go on", so sensors do not hide what lies beneath
    // them.
    if (fixture->IsSensor()) return -1;
    hit = true;
    at = point;
    // Stored together with the point at every hit, so that both describe the same fixture at the
    // end.
    boundary = Utility::GetInstance()->isBoundary(
        reinterpret_cast<Node*>(fixture->GetBody()->GetUserData().pointer));
    // Returning the fraction cuts the ray off at this hit. Box2D reports fixtures in no fixed
    // order, but after the cut only nearer ones can follow, so the last one reported is the
    // nearest.
    return fraction;
  }
  bool hit = false, boundary = false;
  b2Vec2 at;
};

}  // namespace

LevelTrial::~LevelTrial() {
  LevelScene::setOutcomeObserver(nullptr);
  Director::getInstance()->reset();
  // Set once open() has noted the old values; before that there is nothing to put back.
  if (changedProcess_) {
    FileUtils::getInstance()->setWritablePath(writablePath_);
    sceneRoutes().result = resultRoute_;
    sceneRoutes().mainMenu = menuRoute_;
    GameData::GetInstance()->soundOn = soundOn_;
  }
  if (!saveDir_.empty()) {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(saveDir_, ec);
  }
}

// Every failure returns false with a message in `error`, which must not be null. It can be called
// again for another level: the scratch folder and the noted process settings are then kept.
bool LevelTrial::open(int level, const std::string& resources, std::string* error) {
  // readLayout() appends to the lists, so shapes and platforms of an earlier level must go first.
  layout_ = {};
  layout_.level = level;
  if (!initHeadlessDirector(kWindowWidth, kWindowHeight)) {
    *error = "no headless display";
    return false;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(resources, ec)) {
    *error = "no resource folder " + resources;
    return false;
  }
  FileUtils* files = FileUtils::getInstance();
  files->setResourceRoot(resources);
  if (saveDir_.empty()) {
    std::string dir = (std::filesystem::temp_directory_path() / "cf-solver-XXXXXX").string();
    // mkdtemp writes the real name over the X's in the string's own buffer, so `dir` names the new
    // folder afterwards.
    if (!mkdtemp(dir.data())) {
      *error =
          "cannot make a scratch save folder in " + std::filesystem::temp_directory_path().string();
      return false;
    }
    saveDir_ = dir;
  }
  // Noted once only. A second call would otherwise take the scratch folder and the empty routes
  // for the original settings.
  if (!changedProcess_) {
    changedProcess_ = true;
    writablePath_ = files->getWritablePath();
    resultRoute_ = sceneRoutes().result;
    menuRoute_ = sceneRoutes().mainMenu;
    soundOn_ = GameData::GetInstance()->soundOn;
  }
  files->setWritablePath(saveDir_);
  RegisterGameUserProperties();
  // A try ends where the level hands over: nothing is built after it.
  sceneRoutes().result = []() -> Scene* { return nullptr; };
  sceneRoutes().mainMenu = []() -> Scene* { return nullptr; };
  if (level < 1 || level > progress::kLevelCount || !LevelDocumentExists(level)) {
    *error = "there is no level " + std::to_string(level) + " (no " + LevelDocumentPath(level) +
             " in " + resources + ")";
    return false;
  }
  LevelScene* scene = startScene();
  if (!scene) {
    *error = describeDocumentFailure(LevelDocumentPath(level));
    return false;
  }
  if (!scene->nodes().touchNode) {
    *error = "the level has no \"touchNode\", so no shape can be dropped";
    return false;
  }
  long frame = 0;
  // The limit of 30 seconds is game time counted in frames, not time on the wall clock.
  while (!scene->isPlaying() && frame * kFrameSeconds < 30) {
    Director::getInstance()->mainLoop(float(kFrameSeconds));
    ++frame;
  }
  if (!scene->isPlaying()) {
    *error = "the level never starts taking touches";
    return false;
  }
  // play() also counts its frames from the start of the scene, so this time can be compared
  // directly with the press and release times of a plan.
  layout_.playStart = double(frame) * kFrameSeconds;
  readLayout(scene);
  if (layout_.queue.empty()) {
    *error = "the level queues no shape to drop";
    return false;
  }
  return true;
}

// Gives every try the same starting point, for open() and play() alike. Input state, seed, level
// number and score are set before the scene is created, so that whatever it reads while being
// built is the same each time. The caller gets a plain pointer and must take a reference to
// outlive the director's.
LevelScene* LevelTrial::startScene() {
  initHeadlessDirector(kWindowWidth, kWindowHeight);
  Director* director = Director::getInstance();
  director->setAnimationInterval(kFrameSeconds);
  // Events still waiting in SDL's queue would otherwise reach the new level in its first frame.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  InputSystem::reset();
  setRandomSeed(kGameSeed);
  GameData::GetInstance()->soundOn = false;
  GameEngine* engine = GameEngine::GetInstance();
  engine->currentLevel = layout_.level - 1;
  engine->currentZone = progress::zoneOfLevel(layout_.level - 1);
  engine->levelScore = 0;
  engine->levelStars = 0;
  LevelScene* scene = LevelScene::createScene(LevelDocumentPath(layout_.level));
  if (!scene) return nullptr;
  director->runWithScene(scene);
  director->setRasterizing(false);
  return scene;
}

void LevelTrial::readLayout(LevelScene* scene) {
  LevelLayout& l = layout_;
  if (Node* touch = scene->nodes().touchNode) {
    const Rect t = sceneBoundsOf(touch);
    constexpr float inset = 2;
    // The band holds centres of shapes, not finger positions, so it lies kFingerOffset above the
    // touch area. With an offset of 150, a touch area from y 0 to 400 gives a band from 152 to
    // 548.
    l.band = Rect(t.getMinX() + inset, t.getMinY() + inset + kFingerOffset,
                  t.size.width - 2 * inset, t.size.height - 2 * inset);
  }
  const Size win = Director::getInstance()->getWinSize();
  l.world = Rect(0, 0, win.width, win.height);
  for (Node* n : nodesTagged(scene, "TAG_PLATFORMS")) {
    // Two rectangles for one platform: this one is where shapes can land, the next is what the
    // game's own point test would cover.
    l.platforms.push_back(sceneBoundsOf(n));
    l.platformTests.push_back(sceneTestRectOf(n));
  }
  for (Node* n : nodesTagged(scene, "TAG_STAR_SLOT")) l.slots.push_back(sceneTestRectOf(n));
  for (const char* name : {"shapeBoxEmpty", "shapeTriangleEmpty", "shapePentagonEmpty"})
    if (Node* n = scene->getChildNodeWithName(name)) l.outlines.push_back(sceneTestRectOf(n));
  if (Node* n = scene->getChildNodeWithName("WaterArea")) l.water.push_back(sceneBoundsOf(n));
  if (const CirclePlatforms* circles = scene->component<CirclePlatforms>())
    for (RefArray* movers : {circles->getMovingCircles(), circles->getCircleEmitters()})
      for (const RefPtr<Ref>& ref : *movers)
        l.movers.push_back(sceneBoundsOf(static_cast<Node*>(ref.get())));
  if (Node* n = scene->getChildNodeWithName("waterLevel")) {
    l.hasWaterLevel = true;
    l.waterLevel = sceneCentreOf(n).y;
    // Raises the bottom of the band to the water level and leaves its top alone. A band from 152
    // to 548 with water at 200 loses 48 of its 396 in height and then starts at 200, so it still
    // ends at 548. The height must be cut first, because the cut is measured from the old bottom.
    // Water below the band changes nothing.
    l.band.size.height -= std::max(0.0f, l.waterLevel - l.band.getMinY());
    l.band.origin.y = std::max(l.band.origin.y, l.waterLevel);
  }
  if (const WaterFlowPumps* flows = scene->component<WaterFlowPumps>())
    for (Node* pump : flows->controls())
      if (pump) {
        const Rect r = sceneBoundsOf(pump);
        l.pumps.push_back({r.getMidX(), r.getMidY()});
      }
  RefArray* hud = scene->queue().getHudShapes();
  // The HUD's array is read from its end, so its last shape comes first in the layout's queue, the
  // order in which plans drop them.
  for (std::size_t i = hud->count(); i-- > 0;) {
    auto* shape = static_cast<Node*>(hud->getObjectAtIndex(i));
    const Size s = shape->getContentSize();
    QueuedShape q{shape->getName(), s.width / 2, s.height / 2, carries(shape, "TAG_DARK_STAR")};
    // Accepts turns of less than one degree past 0 or 180, where width and height keep their
    // meaning; a quarter turn fails the test.
    const bool square = std::fmod(std::fabs(shape->getRotation()), 180.0f) < 1;
    // A shape that turns has no fixed width, so the larger half serves both ways: halves of 30 and
    // 10 become 30 and 30.
    if (carries(shape, "TAG_ROTATING") || !square)
      q.halfWidth = q.halfHeight = std::max(q.halfWidth, q.halfHeight);
    l.queue.push_back(q);
  }
  l.starsOffered = scene->rules().starsOffered;
  // measureEnd() uses this count to skip the shapes that the player did not drop.
  l.placedAtStart = int(scene->rules().placed.size());
  for (Node* n : nodesTagged(scene, "TAG_STAR")) {
    ++l.goldStars;
    // A gold star still to be dropped, or one that can fall, is lost with
    // the level when a wrong play sends it out of the world: it is at stake.
    b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(n);
    const bool queued = hud->containsObject(n);
    if (!queued && !(body && body->GetType() == b2_dynamicBody))
      l.freeStars.push_back(n->getName());
  }
  for (Node* star : scene->rules().darkStars) {
    if (!LHPhysicsProtocol::LHGetBox2dBody(star)) continue;
    for (const Rect& slot : l.slots)
      if (slot.containsPoint(sceneCentreOf(star))) {
        l.starsInSlotsAtStart.push_back(star->getName());
        // One slot is enough; going on would list a star twice where slots overlap.
        break;
      }
  }
}

// Returns the highest of three surfaces, as that is what a falling shape meets first. For a half
// width of 20 the rays go down at x, x - 16 and x + 16.
float LevelTrial::surfaceUnder(LevelScene* scene, float x, float halfWidth) const {
  // The sides just inside the shape's ends, where it would first touch.
  constexpr float kSides = 0.8f;
  float top = kNoSurface;
  for (float dx : {0.0f, -kSides * halfWidth, kSides * halfWidth}) {
    const float y = surfaceAt(scene, x + dx);
    // Comparisons with NaN are false, so the first real height has to be let in by its own test.
    if (!std::isnan(y) && (std::isnan(top) || y > top)) top = y;
    // Without a width the side rays would repeat the middle one.
    if (halfWidth <= 0) break;
  }
  return top;
}

float LevelTrial::surfaceAt(LevelScene* scene, float x) const {
  b2World* world = scene->getBox2dWorld();
  Node* gameWorld = scene->getGameWorldNode();
  if (!world || !gameWorld) return kNoSurface;
  // The physics world has its own node space and measures in metres, so both ends are converted on
  // the way in and the hit is converted back to scene points on the way out.
  const Vec2 top = gameWorld->convertToNodeSpace({x, layout_.world.getMaxY() - 1});
  const Vec2 bottom = gameWorld->convertToNodeSpace({x, layout_.world.getMinY() - 1});
  SurfaceRay ray;
  world->RayCast(&ray, LHScene::metersFromPoint(top), LHScene::metersFromPoint(bottom));
  // A boundary as the nearest hit counts as nothing below, just like a ray that meets no fixture.
  if (!ray.hit || ray.boundary) return kNoSurface;
  return gameWorld->convertToWorldSpace(LHScene::pointFromMeters(ray.at)).y;
}

// Judges a single frame. A shape without a body, or with a sleeping one, counts as resting, and so
// does a level with no shapes placed.
bool LevelTrial::allRest(LevelScene* scene) const {
  Node* waterLevel = scene->getChildNodeWithName("waterLevel");
  for (const PlacedShape& placed : scene->rules().placed) {
    Node* shape = placed.node.get();
    b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(shape);
    if (!body || !body->IsAwake()) continue;
    if (!Utility::GetInstance()->isVelocityVeryLow(shape, waterLevel, false)) return false;
  }
  return true;
}

void LevelTrial::measureEnd(LevelScene* scene, TrialResult& r) const {
  if (GameHUDAsset* hud = scene->nodes().hud) r.score = hud->getScore();
  // Gold stars all count as held from the outset; dark stars are added only when they have a body
  // and their centre lies in a slot.
  r.starsNow = layout_.goldStars;
  for (Node* star : scene->rules().darkStars) {
    if (!LHPhysicsProtocol::LHGetBox2dBody(star)) continue;
    for (const Rect& slot : layout_.slots)
      if (slot.containsPoint(sceneCentreOf(star))) {
        ++r.starsNow;
        break;
      }
  }
  const std::vector<PlacedShape>& placed = scene->rules().placed;
  // Shapes in play from the start come first and never score.
  r.awarded = 0;
  for (std::size_t i = std::size_t(layout_.placedAtStart); i < placed.size(); ++i)
    r.awarded += placed[i].pendingScore == 0;
  r.shapes.clear();
  // Unlike the count above, this list includes the shapes that were there from the start.
  for (const PlacedShape& shape : placed) r.shapes.push_back(sceneCentreOf(shape.node.get()));
}

// Each frame delivers the input that is due, steps the game, then looks for a reason to stop: an
// outcome, a failed level, a refused drop, the time limit or the last sample taken.
TrialResult LevelTrial::play(const Plan& plan, const Probe& probe) {
  ++plays_;
  TrialResult r;
  InputScript script;
  std::string error;
  parseInputScript(scriptEvents(plan), "plan", script, &error);
  InputScriptPlayer player(std::move(script));

  bool told = false;
  LevelScene::setOutcomeObserver([&](const LevelOutcome& o) {
    // The first outcome stands; later reports in the same try are ignored.
    if (told) return;
    told = true;
    r.outcome = o;
  });
  LevelScene* scene = startScene();
  if (!scene) {
    r.lost = true;
    return r;
  }
  // Keeps the scene alive for measureEnd(), even if the director has let go of it by then.
  RefPtr<LevelScene> keep(scene);
  if (hook_) hook_(*scene);
  // A plan that drops the whole queue runs on to the level's own verdict. A shorter one ends once
  // things rest and the probe has its samples.
  const bool toOutcome = plan.drops() >= int(layout_.queue.size());
  // Starting from playStart gives an empty plan a settling time too, counted from when play
  // begins.
  double lastRelease = layout_.playStart;
  for (const PlanStep& s : plan.steps) lastRelease = std::max(lastRelease, s.release);
  // Drops to watch: after each release the queue must be one shorter.
  std::size_t nextDrop = 0;
  std::vector<double> dropReleases;
  for (const PlanStep& s : plan.steps)
    if (s.kind == PlanStep::Kind::Drop) dropReleases.push_back(s.release);
  const std::size_t queued = scene->queue().getHudShapes()->count();

  Director* director = Director::getInstance();
  std::size_t nextSample = 0;
  bool restedBefore = false;  // the level scores a shape the frame after it rests
  for (long frame = 0;; ++frame) {
    const double now = double(frame) * kFrameSeconds;
    bool moreDue = false;
    // Events go in by batches and are drained after each, so a long script cannot overfill SDL's
    // queue. All of them are handled before the frame is stepped.
    do {
      moreDue = player.pushDueEvents(now, runlimits::kScriptEventsPerBatch);
      SDL_Event e;
      while (SDL_PollEvent(&e)) InputSystem::handleSDLEvent(e);
    } while (moreDue);
    director->mainLoop(float(kFrameSeconds));
    const double after = now + kFrameSeconds;
    r.endedAt = after;
    if (told) {
      r.finished = true;
      r.lost = !r.outcome.won;
      break;
    }
    if (scene->phase() == LevelPhase::Failed) {
      r.lost = true;
      break;
    }
    // A release is delivered before the first frame starting at its time:
    // by the end of the frame after that one it has been acted on.
    while (nextDrop < dropReleases.size() && now > dropReleases[nextDrop] + 1e-6) {
      // With 4 shapes queued, at most 3 may remain after the first release: 3 + 0 + 1 is 4 and
      // passes, while 4 + 0 + 1 is 5 and means the level sent the drop back.
      if (scene->queue().getHudShapes()->count() + nextDrop + 1 > queued) {
        r.refused = true;
        break;
      }
      ++nextDrop;
    }
    if (r.refused || after > kLongestTry) break;
    if (toOutcome || after < lastRelease + kSettleFloor) continue;
    // A restAt of 0 means that waiting goes on. It is set either at rest, with `rested` true, or
    // at the probe's limit, with `rested` left false, and sampling starts in both cases.
    if (!r.rested && r.restAt == 0) {
      const bool rests = allRest(scene);
      // Rest must hold for two frames running, which gives the level its frame to score the shape.
      if (rests && restedBefore) {
        r.rested = true;
        r.restAt = after;
      } else if (after >= lastRelease + probe.restLimit) {
        r.restAt = after;
      }
      restedBefore = rests;
    }
    if (r.restAt == 0) continue;
    // Waits are counted from restAt and taken in list order, so they should ascend: with rest at
    // 12.0, waits of 0 and 1.5 sample at 12.0 and 13.5. The small allowance absorbs rounding in
    // the frame times.
    while (nextSample < probe.waitsAfterRest.size() &&
           after >= r.restAt + probe.waitsAfterRest[nextSample] - 1e-6) {
      Sample s;
      s.time = after;
      // One height for each probe x, in the same order, so the two lists match by index.
      for (float x : probe.xs) s.surface.push_back(surfaceUnder(scene, x, probe.halfWidth));
      r.samples.push_back(std::move(s));
      ++nextSample;
    }
    // A probe without waits stops here in the very frame that settles restAt.
    if (nextSample >= probe.waitsAfterRest.size()) break;
  }
  measureEnd(scene, r);
  LevelScene::setOutcomeObserver(nullptr);
  return r;
}

}  // namespace cf::solver
