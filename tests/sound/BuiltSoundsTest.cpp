// The built music and effects, decoded by the same mixer the game plays them
// with: each of the game's sound files loads, lasts as long as it should and
// sits at its mix level under full scale; effects start and end in silence,
// and every track loops without a click at its seam.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "game/SoundFiles.h"
#include "tests/support/ScopedEnv.h"

namespace cf {
namespace {

constexpr int kRate = 44100;

// Peak levels (dBFS) the sounds are mixed to: effects over quieter music.
constexpr double kMusicPeakDb = -12.0;
constexpr double kEffectPeakDb = -3.0;
constexpr double kPeakToleranceDb = 1.5;
// An effect's first and last sample must be this quiet (dBFS) or it clicks.
constexpr double kEdgeSilenceDb = -40.0;

struct SoundCase {
  const char* path;
  bool music;
  double minSeconds, maxSeconds;
};

// The game's own paths, so a renamed file fails here rather than going quiet.
const SoundCase kSounds[] = {
    {sounds::kMorningMusic, true, 45.0, 90.0},  {sounds::kDoubleMusic, true, 45.0, 90.0},
    {sounds::kBlueMusic, true, 45.0, 90.0},     {sounds::kMatchMusic, true, 45.0, 90.0},
    {sounds::kButtonPressed, false, 0.03, 0.6}, {sounds::kButtonPress1, false, 0.03, 0.6},
    {sounds::kShapeSettle, false, 0.1, 0.6},    {sounds::kLevelComplete, false, 0.2, 0.6},
    {sounds::kLost, false, 0.2, 0.6},
};

// Interleaved stereo 16-bit frames at kRate.
using Samples = std::vector<int16_t>;

double toDb(double amplitude) {
  return 20.0 * std::log10(std::max(amplitude, 1e-9) / 32768.0);
}

double peakDb(const Samples& s) {
  int peak = 0;
  for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
  return toDb(peak);
}

double rmsDb(const Samples& s) {
  double sum = 0;
  for (int16_t v : s) sum += double(v) * v;
  return toDb(std::sqrt(sum / double(std::max<size_t>(s.size(), 1))));
}

// How sharply channel `c` bends between three frames: the second difference,
// which stays small on any smooth waveform and jumps at a click.
double bend(const Samples& s, size_t a, size_t b, size_t c, int ch) {
  return std::abs(double(s[2 * a + ch]) - 2.0 * s[2 * b + ch] + s[2 * c + ch]);
}

struct SeamFigures {
  double seam = 0;     // largest bend across the loop point, both channels
  double typical = 0;  // bend the track itself reaches once in a thousand frames
};

SeamFigures seamFigures(const Samples& s) {
  size_t n = s.size() / 2;
  SeamFigures f;
  for (int ch = 0; ch < 2; ++ch) {
    f.seam = std::max({f.seam, bend(s, n - 2, n - 1, 0, ch), bend(s, n - 1, 0, 1, ch)});
    std::vector<double> bends;
    bends.reserve(n);
    for (size_t i = 1; i + 1 < n; ++i) bends.push_back(bend(s, i - 1, i, i + 1, ch));
    auto at = bends.begin() + std::ptrdiff_t(bends.size() * 999 / 1000);
    std::nth_element(bends.begin(), at, bends.end());
    f.typical = std::max(f.typical, *at);
  }
  return f;
}

class BuiltSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    ASSERT_EQ(rate, kRate);
    ASSERT_EQ(format, AUDIO_S16SYS);
    ASSERT_EQ(channels, 2);
  }
  void TearDown() override {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  test::ScopedEnv driver_{"SDL_AUDIODRIVER", "dummy"};

  // Decodes a file the way an effect is loaded (music too: the mixer's chunk
  // loader uses the same decoders as its music player).
  static bool decode(const std::string& path, Samples& out) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return false;
    auto* begin = reinterpret_cast<const int16_t*>(chunk->abuf);
    out.assign(begin, begin + chunk->alen / sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return out.size() >= 6;
  }
};

TEST_F(BuiltSoundsTest, EverySoundDecodesWithItsLengthAndLevel) {
  for (const SoundCase& sound : kSounds) {
    SCOPED_TRACE(sound.path);
    Samples s;
    ASSERT_TRUE(decode(std::string(CF_TEST_RESOURCES) + "/" + sound.path, s)) << Mix_GetError();
    double seconds = double(s.size() / 2) / kRate;
    double peak = peakDb(s);
    std::printf("%-30s %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS\n", sound.path, seconds, peak,
                rmsDb(s));
    EXPECT_GE(seconds, sound.minSeconds);
    EXPECT_LE(seconds, sound.maxSeconds);
    EXPECT_LT(peak, 0.0) << "clips";
    EXPECT_NEAR(peak, sound.music ? kMusicPeakDb : kEffectPeakDb, kPeakToleranceDb);
    if (!sound.music) {
      size_t last = s.size() - 2;
      for (size_t i : {size_t(0), size_t(1), last, last + 1})
        EXPECT_LT(toDb(std::abs(int(s[i]))), kEdgeSilenceDb) << "sample " << i;
    }
  }
}

TEST_F(BuiltSoundsTest, MusicLoopsWithoutAClick) {
  for (const SoundCase& sound : kSounds) {
    if (!sound.music) continue;
    SCOPED_TRACE(sound.path);
    Samples s;
    ASSERT_TRUE(decode(std::string(CF_TEST_RESOURCES) + "/" + sound.path, s)) << Mix_GetError();
    SeamFigures f = seamFigures(s);
    std::printf("%-30s seam bend %6.0f  track 99.9%% bend %6.0f\n", sound.path, f.seam, f.typical);
    EXPECT_LE(f.seam, f.typical);
  }
}

}  // namespace
}  // namespace cf
