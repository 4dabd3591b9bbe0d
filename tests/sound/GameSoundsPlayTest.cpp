// The built sounds through the game's own player: on the dummy device every
// track loads as music and loops, every effect plays; with no audio device
// at all the same calls stay silent and harmless.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/data/FileUtils.h"
#include "game/GameData.h"
#include "game/GameSound.h"
#include "game/SoundFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/ScopedValue.h"

namespace cf {
namespace {

// The tests send the game's sounds through GameSound and read the result from the shared
// AudioEngine. SDL picks its audio driver from an environment variable, so each test sets that
// before its first audio call. TearDown ends the engine, which keeps one test's device from
// serving the next.
const char* const kEffects[] = {sounds::kButtonPressed, sounds::kButtonPress1, sounds::kShapeSettle,
                                sounds::kLevelComplete, sounds::kLost};

class GameSoundsPlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loading comes first, so that the flag set on the next line holds whatever the loaded data
    // says.
    GameData::GetInstance()->LoadData();
    GameData::GetInstance()->soundOn = true;
  }
  void TearDown() override { AudioEngine::end(); }
  static bool endsWith(const std::string& s, const std::string& tail) {
    // The length test must come first: with a longer tail the unsigned subtraction would wrap
    // round and compare() would throw.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
  // Members are built before SetUp runs, so the save folder is already in place when LoadData() is
  // called there.
  test::ScopedResourceRoot root_{CF_TEST_RESOURCES};
  test::ScopedSaveFolder saves_;
  test::ScopedValue<bool> soundOn_{GameData::GetInstance()->soundOn, true};
};

TEST_F(GameSoundsPlayTest, EveryBuiltSoundPlaysOnTheDummyDevice) {
  test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  AudioEngine* audio = AudioEngine::getInstance();
  ASSERT_TRUE(audio->init());
  // Capturing starts after init(), so the final count covers loading and playing but not the
  // opening of the device.
  test::LogCapture log;
  GameSound::GetInstance()->LoadAllSounds();
  for (int zone = 0; zone < 4; ++zone) {
    GameSound::GetInstance()->PlayZoneMusic(zone);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying()) << zone;
    EXPECT_TRUE(endsWith(audio->getBackgroundMusicPath(), sounds::kZoneMusic[size_t(zone)]))
        << audio->getBackgroundMusicPath();
  }
  for (const char* effect : kEffects) {
    GameSound::GetInstance()->PlaySound(effect);
    // The count must be 1 after each effect, not a growing total, so an earlier effect may no
    // longer be counted once the next starts.
    EXPECT_EQ(audio->playingEffectCount(), 1) << effect;
  }
  EXPECT_EQ(log.count("AudioEngine"), 0u) << (log.lines.empty() ? "" : log.lines.front());
}

TEST_F(GameSoundsPlayTest, WithoutAnAudioDeviceEveryCallIsSilent) {
  // SDL has no driver of this name, so no device can be opened.
  test::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  AudioEngine* audio = AudioEngine::getInstance();
  GameSound::GetInstance()->LoadAllSounds();
  GameSound::GetInstance()->PlayMenuMusic();
  // Runs one step past both ends of the valid zones 0 to 3, so -1 and 4 must be harmless too.
  for (int zone = -1; zone < 5; ++zone) GameSound::GetInstance()->PlayZoneMusic(zone);
  for (const char* effect : kEffects) GameSound::GetInstance()->PlaySound(effect);
  EXPECT_FALSE(audio->isAvailable());
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(audio->playingEffectCount(), 0);
  GameSound::GetInstance()->StopAllSounds();
  GameSound::GetInstance()->StopAllMusic();
}

}  // namespace
}  // namespace cf
