#include "game/LevelHint.h"

#include <box2d/b2_body.h>

#include "engine/base/NotificationCenter.h"
#include "engine/input/EventListener.h"
#include "engine/scene/DrawNode.h"
#include "game/ButtonLabels.h"
#include "game/GameEngine.h"
#include "game/HintGhost.h"
#include "game/HintTuning.h"
#include "game/LevelInput.h"
#include "game/LevelScene.h"
#include "game/PauseScreenAsset.h"
#include "game/SceneRoutes.h"
#include "game/ShapeQueue.h"
#include "game/TouchTargets.h"
#include "game/Utility.h"
#include "runtime/LHSprite.h"
#include "runtime/physics/LHGameWorldNode.h"

namespace cf {

namespace {

const char* const kButtonName = "hintButton";
// The button's two faces, document animations as the sound switch has.
const char* const kButtonOff = "HintOffNormal";
const char* const kButtonOn = "HintOnNormal";

Node* gameWorldOf(LevelScene& level) {
  Node* world = level.getGameWorldNode();
  return world ? world : &level;
}

}  // namespace

void LevelHint::SetUp(LevelScene& level) {
  level_ = &level;
  queued_ = int(level.queue().getHudShapes()->count());
  records_ = HintRecords::Load();
  std::vector<SolutionPlay> plays;
  LoadSolutionPlays(CurrentLevelNumber(), plays);
  // Only the plays the level takes as drops: a press on a pump or a button,
  // or one that ends outside the band, drops nothing.
  for (const SolutionPlay& play : plays)
    if (level.input().DropPointOfPlay(play.press, play.release)) plays_.push_back(play);
  SetUpButton();
  if (isAvailable() && records_.HintDue(GameEngine::GetInstance()->currentLevel)) setOn(true);
}

void LevelHint::SetUpButton() {
  PauseScreenAsset* pause = level_->nodes().pauseScreen;
  button_ = pause ? pause->getChildNodeWithName(kButtonName) : nullptr;
  if (!button_) return;
  if (!isAvailable()) {
    button_->removeFromParent();
    button_ = nullptr;
    return;
  }
  buttonListener_ = EventListenerTouchOneByOne::create();
  buttonListener_->setSwallowTouches(true);
  buttonListener_->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  buttonListener_->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  AttachToControls(buttonListener_.get(), &button_, 1);
  ShowButtonState();
}

void LevelHint::ShowButtonState() {
  PlayNodeAnimation(button_, on_ ? kButtonOn : kButtonOff);
}

// The overlay's own buttons take touches only while it is up; so does this one.
bool LevelHint::onButtonTouchBegan(Touch* touch, Event* event) {
  return level_->isPaused() && PressButton(touch, event);
}

// The hint is for playing: the button switches it and goes back to play.
void LevelHint::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!TouchIsOnTarget(touch, event) || !level_->isPaused()) return;
  setOn(!on_);
  if (PauseScreenAsset* pause = level_->nodes().pauseScreen) pause->ContinueGame();
  NotificationCenter::getInstance()->postNotification("GamePaused");
}

void LevelHint::setOn(bool on) {
  if (!isAvailable()) return;
  on_ = on;
  ShowButtonState();
  if (!on_) RemoveGhost();
}

void LevelHint::Update() {
  RefArray* queue = level_ ? level_->queue().getHudShapes() : nullptr;
  const int dropped = queue ? queued_ - int(queue->count()) : 0;
  if (!on_ || !queue || queue->count() == 0 || level_->phase() == LevelPhase::Failed ||
      dropped >= int(plays_.size())) {
    RemoveGhost();
    return;
  }
  auto* next = static_cast<Node*>(queue->getLastObject());
  const std::string frame = Utility::GetInstance()->DropFrame(next);
  if ((ghostDrop_ != dropped || ghostFrame_ != frame) && !MakeGhost(dropped, frame)) return;
  const SolutionPlay& play = plays_[std::size_t(dropped)];
  // The water level may move: the drop point is taken afresh each frame.
  if (std::optional<Vec2> at = level_->input().DropPointOfPlay(play.press, play.release))
    ghost_->setPosition(gameWorldOf(*level_)->convertToNodeSpace(*at));
  ghost_->setRotation(next->getRotation());
  shown_ = true;
}

bool LevelHint::MakeGhost(int drop, const std::string& frame) {
  RemoveGhost();
  const ShapeOutline& outline = OutlineOf(frame);
  if (outline.empty()) return false;
  ghost_ = CreateHintGhost(outline);
  gameWorldOf(*level_)->addChild(ghost_, hint::kGhostZ);
  ghostDrop_ = drop;
  ghostFrame_ = frame;
  return true;
}

// The outline is the body the dropped shape will get: a twin made from the
// same frame, switched off at once so that nothing meets it, and let go.
const ShapeOutline& LevelHint::OutlineOf(const std::string& frame) {
  auto known = outlines_.find(frame);
  if (known != outlines_.end()) return known->second;
  ShapeOutline& outline = outlines_[frame];
  Node* world = gameWorldOf(*level_);
  LHSprite* twin = LHSprite::createWithSpriteName(frame, "Shapes.png", "Publish/", world);
  if (!twin) return outline;
  if (b2Body* body = twin->getBox2dBody()) {
    body->SetEnabled(false);
    outline = OutlineOfBody(body);
    // Fixtures are cut at the world's scale; the ghost is drawn in the world's space.
    const Vec2 scale = twin->getPreviousScale();
    for (std::vector<Vec2>& loop : outline)
      for (Vec2& p : loop)
        p = {scale.x != 0 ? p.x / scale.x : p.x, scale.y != 0 ? p.y / scale.y : p.y};
  }
  twin->removeFromParent();
  return outline;
}

void LevelHint::RemoveGhost() {
  if (ghost_) ghost_->removeFromParent();
  ghost_ = nullptr;
  ghostDrop_ = -1;
  ghostFrame_.clear();
}

void LevelHint::Finish(bool won) {
  if (!level_ || finished_) return;
  finished_ = true;
  GameEngine* engine = GameEngine::GetInstance();
  engine->levelHinted = won && shown_;
  const int index = engine->currentLevel;
  const HintRecord before = records_.of(index);
  if (won)
    records_.LevelWon(index, shown_);
  else
    records_.LevelLost(index);
  const HintRecord& after = records_.of(index);
  if (after.failedInARow != before.failedInARow || after.winsWithHint != before.winsWithHint)
    records_.Save();
}

}  // namespace cf
