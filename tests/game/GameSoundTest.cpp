// The game's sound player on the dummy audio device, with short tones at the
// game's sound paths. Effects differ in length so a test can tell which one
// sounds.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "engine/audio/AudioEngine.h"
#include "engine/platform/Device.h"
#include "game/GameData.h"
#include "game/GameSound.h"
#include "game/SoundFiles.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

namespace cf {
namespace {

// Effects are known by their header, so the ".ogg" paths hold WAV tones.
constexpr int kEffectMs[] = {2000, 2500, 3000, 3500, 4000};
// Paired by index with kEffectMs, so kShapeSettle at index 2 is the 3000 ms tone and kLost at
// index 4 the 4000 ms one. Both arrays must keep the same length and order, because the tests name
// an effect only by its length.
const char* const kEffects[] = {sounds::kButtonPressed, sounds::kButtonPress1, sounds::kShapeSettle,
                                sounds::kLevelComplete, sounds::kLost};

class GameSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Music is known by its extension: a real MP3 (3 s of 330 Hz).
    for (const char* track : sounds::kZoneMusic) {
      std::filesystem::create_directories(std::filesystem::path(root_ / track).parent_path());
      std::filesystem::copy_file(std::string(CF_TEST_FIXTURES) + "/game/tone.mp3", root_ / track);
    }
    for (std::size_t i = 0; i < std::size(kEffects); ++i)
      test::writeToneWav(root_ / kEffects[i], kEffectMs[i]);
    GameData::GetInstance()->LoadData();
    ASSERT_TRUE(AudioEngine::getInstance()->init());
  }
  // GoogleTest calls this before the fixture's members are destroyed, so the engine is shut down
  // while the scratch folder holding its tones still exists.
  void TearDown() override { AudioEngine::end(); }
  static GameSound* sound() { return GameSound::GetInstance(); }
  static void setSound(bool on) { GameData::GetInstance()->soundOn = on; }
  // Cuts the scratch root off the front of the engine's path, so the rest compares equal to a
  // constant in sounds::. An empty path is returned as it is, because substr with a start beyond
  // the end would throw.
  std::string music() const {
    const std::string& p = AudioEngine::getInstance()->getBackgroundMusicPath();
    return p.empty() ? p : p.substr(root_.path().size());
  }
  // Lengths in milliseconds of the effects sounding now.
  static std::multiset<int> effectsSounding() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    // Integer division loses a fraction: 44100 Hz, stereo, 16 bit gives 176 rather than 176.4.
    // Rounding to whole hundreds below absorbs that: a 2000 ms tone of 352800 bytes comes out as
    // about 2004.5 ms and is reported as 2000. Tone lengths must therefore be multiples of 100.
    const int bytesPerMs = rate * channels * int(SDL_AUDIO_BITSIZE(format) / 8) / 1000;
    std::multiset<int> out;
    // An argument of -1 only asks for the number of mixer channels and leaves it unchanged.
    for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
      if (Mix_Playing(ch) && Mix_GetChunk(ch))
        out.insert(int(std::lround(double(Mix_GetChunk(ch)->alen) / bytesPerMs / 100)) * 100);
    return out;
  }

  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  test::ScopedValue<bool> soundOn_{GameData::GetInstance()->soundOn, true};
  test::ScopedSaveFolder saves_;
  test::TempDir root_;
  // Initialised from root_, so it must stay declared after it.
  test::ScopedResourceRoot resourceRoot_{root_.path()};
};

// Music and one effect are started with sound on, to give the refused requests something they
// could wrongly replace or cut off.
TEST_F(GameSoundTest, WithSoundOffPlayRequestsChangeNothingButStopsStillStop) {
  setSound(true);
  sound()->PlayMusic(sounds::kBlueMusic);
  sound()->PlaySound(sounds::kShapeSettle);
  ASSERT_EQ(music(), sounds::kBlueMusic);
  ASSERT_EQ(effectsSounding(), std::multiset<int>{3000});

  setSound(false);
  sound()->PlaySound(sounds::kLost);
  sound()->PlayMusic(sounds::kMatchMusic);
  sound()->PlayMenuMusic();
  sound()->PlayZoneMusic(0);
  EXPECT_EQ(music(), sounds::kBlueMusic);
  EXPECT_TRUE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
  EXPECT_EQ(effectsSounding(), std::multiset<int>{3000}) << "not even cut off";

  // Sound is still off here, so these two calls show that stopping does not depend on the setting.
  sound()->StopAllSounds();
  sound()->StopAllMusic();
  EXPECT_TRUE(effectsSounding().empty());
  EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
  sound()->PlayMenuMusic();
  EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
}

// Comparing the whole multiset catches both failures at once: the 3500 ms effect still sounding
// next to the new one, or the new one never starting.
TEST_F(GameSoundTest, EachEffectCutsOffTheOneBefore) {
  setSound(true);
  sound()->PlaySound(sounds::kLevelComplete);
  sound()->PlaySound(sounds::kButtonPressed);
  EXPECT_EQ(effectsSounding(), std::multiset<int>{2000});
}

TEST_F(GameSoundTest, MenuMusicDrawsEveryTrackAndZonesPlayTheirOwn) {
  setSound(true);
  // A fixed seed makes the forty draws repeatable, so hearing every track is not left to chance on
  // each run.
  setRandomSeed(3);
  std::set<std::string> heard;
  test::LogCapture log;
  for (int i = 0; i < 40; ++i) {
    sound()->PlayMenuMusic();
    heard.insert(music());
  }
  EXPECT_EQ(heard, std::set<std::string>(sounds::kZoneMusic.begin(), sounds::kZoneMusic.end()));
  EXPECT_EQ(log.count("Music No ..."), 40u);

  for (int zone = 0; zone < 4; ++zone) {
    sound()->PlayZoneMusic(zone);
    EXPECT_EQ(music(), sounds::kZoneMusic[std::size_t(zone)]) << zone;
  }
  // Zone 3's track is still set from the loop's last round, so it must be the same file as
  // kMatchMusic for this check to hold.
  sound()->PlayZoneMusic(4);
  EXPECT_EQ(music(), sounds::kMatchMusic) << "a zone without music changes nothing";
}

TEST_F(GameSoundTest, WithoutAnAudioDeviceEverythingIsSilent) {
  // SetUp has already opened the dummy device. Changing the variable alone would leave that device
  // in use, so the engine is ended first and has to start again under the unknown driver.
  AudioEngine::end();
  test::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  setSound(true);
  sound()->LoadAllSounds();
  sound()->PlayMenuMusic();
  sound()->PlaySound(sounds::kLost);
  sound()->StopAllSounds();
  sound()->StopAllMusic();
  EXPECT_FALSE(AudioEngine::getInstance()->isAvailable());
  EXPECT_FALSE(AudioEngine::getInstance()->isBackgroundMusicPlaying());
  AudioEngine::end();
}

}  // namespace
}  // namespace cf
