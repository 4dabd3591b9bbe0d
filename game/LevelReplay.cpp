#include "game/LevelReplay.h"

#include <optional>

#include "game/KeyFocus.h"
#include "game/LevelScene.h"
#include "game/PauseScreenAsset.h"
#include "game/ReplayPlayer.h"
#include "game/ReplayRecorder.h"
#include "game/SceneRoutes.h"

namespace cf {

namespace {

// Over everything the level draws, its key focus ring included.
constexpr int kReplayZ = kKeyFocusZ + 1;

// The pause overlay's sound switch saves a setting: a watched run must not
// flip it, so the recorder leaves such touches out (they change nothing of
// the play).
bool OnSoundSwitch(const LevelScene& level, const InputRecord& input) {
  PauseScreenAsset* pause = level.nodes().pauseScreen;
  if (!level.isPaused() || !pause) return false;
  const Node* sound = pause->getChildNodeWithName("soundButton");
  if (!sound) return false;
  const Vec2 local = sound->convertToNodeSpace(input.point);
  const Size s = sound->getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

}  // namespace

void AttachLevelReplay(LevelScene& level) {
  const int number = CurrentLevelNumber();
  if (std::optional<replay::WatchRequest> watch = replay::TakeWatchRequest(number)) {
    level.addChild(ReplayPlayer::create(std::move(*watch)), kReplayZ);
    return;
  }
  level.addChild(ReplayRecorder::create(
      number, [&level](const InputRecord& input) { return OnSoundSwitch(level, input); }));
}

bool LevelReplayHandsOver(LevelScene& level, const LevelOutcome& outcome) {
  if (auto* player = dynamic_cast<ReplayPlayer*>(level.getChildByName("ReplayPlayer"))) {
    player->finish(outcome);
    return false;
  }
  if (auto* recorder = dynamic_cast<ReplayRecorder*>(level.getChildByName("ReplayRecorder")))
    recorder->finish(outcome);
  return true;
}

bool IsWatchedLevel(const LevelScene& level) {
  return level.getChildByName("ReplayPlayer") != nullptr;
}

}  // namespace cf
