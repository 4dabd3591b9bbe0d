#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/data/FileUtils.h"
#include "tests/engine_data/TempDir.h"

namespace cf {
namespace {

// A mono 16-bit PCM WAV of `ms` milliseconds of a 440 Hz tone.
void writeWav(const std::string& path, int ms) {
  const uint32_t rate = 22050, samples = rate * uint32_t(ms) / 1000;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i)
    pcm[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate));
  auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream f(path, std::ios::binary);
  uint32_t dataSize = samples * 2;
  f.write("RIFF", 4);
  u32(f, 36 + dataSize);
  f.write("WAVEfmt ", 8);
  u32(f, 16);
  u16(f, 1);  // PCM
  u16(f, 1);  // mono
  u32(f, rate);
  u32(f, rate * 2);
  u16(f, 2);
  u16(f, 16);
  f.write("data", 4);
  u32(f, dataSize);
  f.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(dataSize));
}

class AudioEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    savedRoot_ = FileUtils::getInstance()->getResourceRoot();
    FileUtils::getInstance()->setResourceRoot(dir_.path());
    writeWav(dir_ / "beep.wav", 2000);
  }
  void TearDown() override {
    AudioEngine::end();
    FileUtils::getInstance()->setResourceRoot(savedRoot_);
  }
  test::TempDir dir_;
  std::string savedRoot_;
};

bool hasDecoder(int count, const char* (*name)(int), const std::string& wanted) {
  for (int i = 0; i < count; ++i)
    if (wanted == name(i)) return true;
  return false;
}

TEST_F(AudioEngineTest, EffectsAndMusicPlayOnTheDummyDevice) {
  AudioEngine* audio = AudioEngine::getInstance();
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
  EXPECT_NE(a, b);
  EXPECT_EQ(audio->playingEffectCount(), 2);
  audio->stopAllEffects();
  EXPECT_EQ(audio->playingEffectCount(), 0);

  ASSERT_TRUE(audio->playBackgroundMusic("beep.wav", true));
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN) << "a cold start must not click";
  audio->pauseBackgroundMusic();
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
  for (const char* file : {"missing.wav", "broken.ogg", ""}) {
    EXPECT_FALSE(audio->preloadEffect(file)) << file;
    EXPECT_EQ(audio->playEffect(file), -1) << file;
    EXPECT_FALSE(audio->playBackgroundMusic(file, true)) << file;
    EXPECT_FALSE(audio->isBackgroundMusicPlaying()) << file;
  }
  audio->unloadEffect("missing.wav");
  audio->stopEffect(12345);
}

TEST_F(AudioEngineTest, DisabledEngineIgnoresPlayRequests) {
  AudioEngine* audio = AudioEngine::getInstance();
  audio->setEnabled(false);
  EXPECT_EQ(audio->playEffect("beep.wav"), -1);
  EXPECT_FALSE(audio->playBackgroundMusic("beep.wav", true));
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->setEnabled(true);
  EXPECT_GE(audio->playEffect("beep.wav"), 0);
}

TEST_F(AudioEngineTest, NoDeviceMeansSilentNoOps) {
  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioEngine* audio = AudioEngine::getInstance();
  EXPECT_FALSE(audio->init());
  EXPECT_FALSE(audio->isAvailable());
  EXPECT_EQ(audio->playEffect("beep.wav"), -1);
  EXPECT_FALSE(audio->playBackgroundMusic("beep.wav", true));
  audio->stopAllEffects();
  audio->stopBackgroundMusic(true);
  audio->pauseBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
}

}  // namespace
}  // namespace cf
