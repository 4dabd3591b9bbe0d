#include "game/ReplayPlayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "game/GameData.h"
#include "game/GameSound.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/PillButton.h"
#include "game/ReplayIdentity.h"
#include "game/ReplayStore.h"
#include "game/SceneRoutes.h"

namespace cf {

namespace {

// The player whose hooks are set. During the fade from a checked run to
// its showing both are on stage: the newer one plays, and the older one
// leaving must not end its hooks.
ReplayPlayer* g_playing = nullptr;

// The controls, in design points: a bar at the bottom, between the level's
// restart and pause buttons.
constexpr float kButtonHeight = 56;
constexpr Vec2 kSpeedAt{500, 44}, kExitAt{640, 44}, kCaptionAt{568, 100};
constexpr float kCaptionSize = 22;
constexpr Color4F kCover{0.106f, 0.141f, 0.251f, 1.0f};  // the bars' #1b2440
constexpr float kCoverReach = 4000;                      // points beyond the design area it covers
constexpr float kCheckingSize = 36;

std::string speedText(int speed) {
  return std::to_string(speed) + "\xc3\x97";  // "1×", "2×"
}

LevelOutcome recordedOutcome(const ReplayRun& run) {
  LevelOutcome o;
  o.levelNumber = run.level;
  o.won = true;
  o.score = run.outcome.score;
  o.stars = run.outcome.stars;
  o.maxStars = run.outcome.maxStars;
  o.timeLeft = run.outcome.timeLeft;
  return o;
}

bool sameOutcome(const LevelOutcome& a, const LevelOutcome& b) {
  return describeLevelOutcome(a) == describeLevelOutcome(b);
}

}  // namespace

ReplayPlayer* ReplayPlayer::create(replay::WatchRequest request) {
  auto* player = createAutoreleased<ReplayPlayer>();
  player->setName("ReplayPlayer");
  player->request_ = std::move(request);
  player->buildControls();
  return player;
}

void ReplayPlayer::buildControls() {
  const Size win = Director::getInstance()->getWinSize();
  if (isChecking()) {
    auto* cover = DrawNode::create();
    cover->drawSolidRect(Vec2(-kCoverReach, -kCoverReach),
                         Vec2(win.width + kCoverReach, win.height + kCoverReach), kCover);
    addChild(cover);
    Label* checking =
        Label::createWithTTF("Checking the run\xe2\x80\xa6", "fonts/Bold.ttf", kCheckingSize);
    checking->setPosition(win.width / 2, win.height / 2);
    addChild(checking);
  } else {
    Label* caption = Label::createWithTTF("REPLAY", "fonts/Bold.ttf", kCaptionSize);
    caption->setPosition(kCaptionAt);
    caption->enableShadow(Color4B(20, 24, 48, 255), Size(2, -2), 0);
    addChild(caption);
    speedButton_ = PillButton::create("replaySpeed", speedText(1), kButtonHeight);
    speedButton_->setPosition(kSpeedAt);
    addChild(speedButton_);
  }
  exitButton_ = PillButton::create("replayExit", "EXIT", kButtonHeight);
  exitButton_->setPosition(isChecking() ? Vec2(win.width / 2, kExitAt.y) : kExitAt);
  addChild(exitButton_);
}

void ReplayPlayer::onEnter() {
  Node::onEnter();
  firstFrame_ = Director::getInstance()->getTotalFrames();
  g_playing = this;
  Director::getInstance()->setFrameBeginCallback([this] { sendDue(); });
  InputSystem::setDiversion([this](const InputRecord& input) { onPlayerInput(input); });
  setSpeed(isChecking() ? kCheckSpeed : 1);
  silence(isChecking());
  // What came before the level's first frame comes now, before it.
  sendDue();
}

void ReplayPlayer::onExit() {
  unhook();
  silence(false);
  // A level left by the run itself (its pause overlay's exit) ends the watch too.
  if (!restored_) replay::RestoreEngine(request_.before);
  restored_ = true;
  Node::onExit();
}

void ReplayPlayer::unhook() {
  if (g_playing != this) return;
  g_playing = nullptr;
  Director::getInstance()->setFrameBeginCallback(nullptr);
  Director::getInstance()->setFramesPerShownFrame(1);
  InputSystem::setDiversion(nullptr);
  // Touches the run left down end with it.
  InputSystem::cancelAllTouches();
}

void ReplayPlayer::silence(bool on) {
  if (on == silenced_) return;
  GameData* data = GameData::GetInstance();
  if (on && !data->soundOn) return;
  silenced_ = on;
  data->soundOn = !on;
  if (on) {
    GameSound::GetInstance()->StopAllMusic();
    GameSound::GetInstance()->StopAllSounds();
  }
}

void ReplayPlayer::sendDue() {
  if (left_) return;
  const std::uint64_t frame = Director::getInstance()->getTotalFrames() - firstFrame_;
  const auto& events = request_.run.events;
  while (next_ < events.size() && events[next_].frame <= frame)
    InputSystem::replay(events[next_++].input);
}

void ReplayPlayer::setSpeed(int speed) {
  speed_ = speed;
  Director::getInstance()->setFramesPerShownFrame(speed);
  if (speedButton_) speedButton_->setText(speedText(speed));
}

void ReplayPlayer::onPlayerInput(const InputRecord& input) {
  if (left_) return;
  using Key = EventKeyboard::KeyCode;
  if (input.kind == InputRecord::Kind::KeyReleased) {
    if (input.key == Key::KEY_BACK) leave();
    if ((input.key == Key::KEY_SPACE || input.key == Key::KEY_ENTER) && !isChecking())
      setSpeed(speed_ == 1 ? 2 : 1);
    return;
  }
  if (input.kind != InputRecord::Kind::TouchEnded) return;
  if (exitButton_ && exitButton_->contains(input.point))
    leave();
  else if (speedButton_ && speedButton_->contains(input.point))
    setSpeed(speed_ == 1 ? 2 : 1);
}

void ReplayPlayer::leave() {
  if (left_) return;
  left_ = true;
  silence(false);
  Director::getInstance()->setFramesPerShownFrame(1);
  replay::RestoreEngine(request_.before);
  restored_ = true;
  if (!Director::getInstance()->isEndRequested()) ReplaceWithMainMenu(level::kSceneFade);
}

void ReplayPlayer::finish(const LevelOutcome& outcome) {
  if (left_) return;
  const ReplayRun& run = request_.run;
  const LevelOutcome recorded = recordedOutcome(run);
  replay::NoteWatchEnded(sameOutcome(outcome, recorded));
  if (!sameOutcome(outcome, recorded)) {
    replay::dropKeptRun(run.level, "it ends \"" + describeLevelOutcome(outcome) +
                                       "\" where it was recorded ending \"" +
                                       describeLevelOutcome(recorded) + "\"");
    leave();
    return;
  }
  if (!request_.sure) {
    // Seen to end as recorded: from now on a run of this build.
    ReplayRun restamped = run;
    restamped.identity = replay::currentIdentity(run.level);
    replay::writeKeptRun(restamped);
    request_.run.identity = restamped.identity;
    request_.sure = true;
  }
  if (!isChecking() || Director::getInstance()->isEndRequested()) {
    leave();
    return;
  }
  // Checked: now it is shown.
  left_ = true;
  silence(false);
  replay::WatchRequest shown = request_;
  shown.checkFirst = false;
  replay::RequestWatch(std::move(shown));
  restored_ = true;  // the showing puts the game back when it ends
  ReplaceWithLevel(run.level, level::kSceneFade);
}

}  // namespace cf
