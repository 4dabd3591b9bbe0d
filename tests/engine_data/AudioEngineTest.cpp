/*
 * Exercises the shared AudioEngine on SDL's dummy driver, so playback state can be checked without
 * a sound card. The fixture writes a tone into a temporary folder and makes that folder the
 * resource root, which is how "beep.wav" is found by name. The engine is ended after each test, so
 * the next one opens its device afresh under its own driver setting. Some tests never call init: a
 * play request opens the device when needed.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioEngine.h"
#include "engine/data/FileUtils.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/ScopedResourceRoot.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToneFile.h"

namespace cf {
namespace {

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { test::writeToneWav(dir_ / "beep.wav", 2000); }
  void TearDown() override { AudioEngine::end(); }
  // Order matters: root_ needs the path of dir_, so dir_ is declared first. Members are destroyed
  // after TearDown, so the engine ends while its files and driver setting are still in place.
  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};
  test::TempDir dir_;
  test::ScopedResourceRoot root_{dir_.path()};
};

// Works for both effect and music decoders, whose SDL_mixer name functions share one signature. As
// wanted is a std::string, the text is compared and not the pointers.
bool hasDecoder(int count, const char* (*name)(int), const std::string& wanted) {
  for (int i = 0; i < count; ++i)
    if (wanted == name(i)) return true;
  return false;
}

TEST_F(AudioEngineTest, EffectsAndMusicPlayOnTheDummyDevice) {
  AudioEngine* audio = AudioEngine::getInstance();
  // Must come before the decoder checks, since SDL_mixer fills its decoder lists when the audio
  // device is opened.
  ASSERT_TRUE(audio->init());
  // The game's effects are ogg and wav, its music mp3.
  for (const char* d : {"WAVE", "OGG"})
    EXPECT_TRUE(hasDecoder(Mix_GetNumChunkDecoders(), Mix_GetChunkDecoder, d)) << d;
  EXPECT_TRUE(hasDecoder(Mix_GetNumMusicDecoders(), Mix_GetMusicDecoder, "MP3"));
  EXPECT_TRUE(audio->preloadEffect("beep.wav"));
  int a = audio->playEffect("beep.wav");
  int b = audio->playEffect(dir_ / "beep.wav");  // absolute path, same cache entry
  EXPECT_GE(a, 0);
  EXPECT_GE(b, 0);
  // Two plays of one file overlap as separate effects, each with its own id.
  EXPECT_NE(a, b);
  EXPECT_EQ(audio->playingEffectCount(), 2);
  audio->stopAllEffects();
  EXPECT_EQ(audio->playingEffectCount(), 0);

  ASSERT_TRUE(audio->playBackgroundMusic("beep.wav", true));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "a cold start must not click";
  audio->pauseBackgroundMusic();
  // Paused music counts as not playing here, although SDL_mixer's own Mix_PlayingMusic still
  // reports it as active.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_TRUE(audio->playBackgroundMusic("beep.wav", true));  // restart of the same track
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());

  // Unloading a playing effect halts it first.
  EXPECT_GE(audio->playEffect("beep.wav"), 0);
  audio->unloadEffect("beep.wav");
  EXPECT_EQ(audio->playingEffectCount(), 0);
}

TEST_F(AudioEngineTest, MissingOrBrokenFilesFailQuietly) {
  AudioEngine* audio = AudioEngine::getInstance();
  {
    std::ofstream f(dir_ / "broken.ogg", std::ios::binary);
    f << "not an ogg file at all";
  }
  // A missing file, one with a valid extension but unusable content, and an empty name must all
  // fail alike: false, or -1 for an effect id.
  for (const char* file : {"missing.wav", "broken.ogg", ""}) {
    EXPECT_FALSE(audio->preloadEffect(file)) << file;
    EXPECT_EQ(audio->playEffect(file), -1) << file;
    EXPECT_FALSE(audio->playBackgroundMusic(file, true)) << file;
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << file;
  }
  // Names that were never loaded and ids that were never handed out are ignored.
  audio->unloadEffect("missing.wav");
  audio->stopEffect(12345);
}

TEST_F(AudioEngineTest, DisabledEngineIgnoresPlayRequests) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setEnabled(false);
  // The file exists, so the refusal comes from the switch alone; the same call works once the
  // engine is enabled again.
  EXPECT_EQ(audio->playEffect("beep.wav"), -1);
  EXPECT_FALSE(audio->playBackgroundMusic("beep.wav", true));
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->setEnabled(true);
  EXPECT_GE(audio->playEffect("beep.wav"), 0);
}

TEST_F(AudioEngineTest, NoDeviceMeansSilentNoOps) {
  // Replaces the fixture's driver inside this test. It has to be set before init, because SDL
  // reads the variable when its audio starts.
  test::ScopedEnv noDevice("SDL_AUDIODRIVER", "no-such-driver");
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_FALSE(audio->init());
  EXPECT_FALSE(audio->isAvailable());
  EXPECT_EQ(audio->playEffect("beep.wav"), -1);
  EXPECT_FALSE(audio->playBackgroundMusic("beep.wav", true));
  // With no device open, these calls must simply return.
  audio->stopAllEffects();
  audio->stopBackgroundMusic(true);
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace cf
