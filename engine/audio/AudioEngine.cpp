#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/platform/OutputCapture.h"

namespace cf {

namespace {

// The application ends it before SDL quits; a program that never calls end()
// closes the device when it exits.
std::unique_ptr<AudioEngine> gInstance;
constexpr int kEffectChannels = 16;
// Tracks loop seamlessly, so their first sample may already be mid-sound (the
// last bar rings into the first); a cold start fades in this long (ms) so it
// does not click. SDL_mixer steps the volume once per device buffer (46 ms at
// 2048 frames), so the fade spans several buffers. Later loops play at full
// volume.
constexpr int kMusicStartFadeMs = 400;
// Frames per device buffer. Closing a device waits for its buffer to play
// out at real speed (SDL drains about three buffers), which on the silent
// dummy driver of headless runs and tests is pure waiting: 2048 frames cost
// a tenth of a second at every exit. Nobody hears that device, so it gets a
// buffer too small to wait for.
constexpr int kHeardBufferFrames = 2048;
constexpr int kUnheardBufferFrames = 128;

bool isUnheardDriver() {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver && std::strcmp(driver, "dummy") == 0;
}

int mixVolume(float v) {
  return int(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

std::string shownPath(const std::string& path) {
  return inputExcerpt(path, kExcerptPathChars);
}

// The sound of `path` from `cache`, loaded by `load` and kept there on its
// first use; nullptr (with one line naming the file) when it cannot be had.
template <class Sound, class Load>
Sound* loadSound(std::unordered_map<std::string, Sound*>& cache, const std::string& path,
                 const char* kind, Load load) {
  std::string full = FileUtils::getInstance()->fullPathForFilename(path);
  auto it = cache.find(full);
  if (it != cache.end()) return it->second;
  if (!FileUtils::getInstance()->isFileExist(full)) {
    logFormat("Audio", "no %s file %s", kind, shownPath(full).c_str());
    return nullptr;
  }
  Sound* sound = load(full.c_str());
  if (!sound) {
    logFormat("Audio", "cannot load %s %s (%s)", kind, shownPath(full).c_str(),
              inputExcerpt(Mix_GetError(), kExcerptMessageChars).c_str());
    return nullptr;
  }
  cache.emplace(full, sound);
  return sound;
}

// Runs a device probe with standard error held back. The sound libraries
// print their own lines while SDL tries each driver (ALSA alone writes eight
// when there is no card); SDL's error, in the one line the caller logs,
// already says why there is no sound.
template <class Probe>
int quietly(Probe probe) {
  OutputCapture held(stderr);
  return probe();
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
  if (!gInstance) gInstance.reset(new AudioEngine());
  return gInstance.get();
}

void AudioEngine::end() {
  gInstance.reset();
}

AudioEngine::~AudioEngine() {
  shutdown();
}

bool AudioEngine::init() {
  if (triedOpen_) return opened_;
  triedOpen_ = true;
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (quietly([] { return SDL_InitSubSystem(SDL_INIT_AUDIO); }) != 0) {
      logFormat("Audio", "no audio (%s); sound is off", SDL_GetError());
      return false;
    }
    sdlAudioInitedHere_ = true;
  }
  int wanted = MIX_INIT_OGG | MIX_INIT_MP3;
  int got = Mix_Init(wanted);
  if ((got & wanted) != wanted)
    logFormat("Audio", "some decoders are missing (ogg %s, mp3 %s)",
              (got & MIX_INIT_OGG) ? "yes" : "no", (got & MIX_INIT_MP3) ? "yes" : "no");
  const int bufferFrames = isUnheardDriver() ? kUnheardBufferFrames : kHeardBufferFrames;
  if (quietly([=] { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, bufferFrames); }) != 0) {
    logFormat("Audio", "cannot open the audio device (%s); sound is off", Mix_GetError());
    Mix_Quit();
    if (sdlAudioInitedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudioInitedHere_ = false;
    return false;
  }
  Mix_AllocateChannels(kEffectChannels);
  Mix_VolumeMusic(mixVolume(musicVolume_));
  opened_ = true;
  return true;
}

void AudioEngine::shutdown() {
  if (opened_) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, m] : music_) Mix_FreeMusic(m);
    for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
  }
  music_.clear();
  chunks_.clear();
  musicPath_.clear();
  if (sdlAudioInitedHere_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudioInitedHere_ = false;
  opened_ = false;
  triedOpen_ = false;
}

Mix_Music* AudioEngine::loadMusic(const std::string& path) {
  if (path.empty() || !init()) return nullptr;
  return loadSound(music_, path, "music", [](const char* full) { return Mix_LoadMUS(full); });
}

bool AudioEngine::preloadBackgroundMusic(const std::string& path) {
  return loadMusic(path) != nullptr;
}

bool AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  if (!enabled_) return false;
  Mix_Music* m = loadMusic(path);
  if (!m) return false;
  // Playing a track always starts it from the beginning, even when it is the
  // one already playing.
  Mix_HaltMusic();
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_FadeInMusic(m, loop ? -1 : 1, kMusicStartFadeMs) != 0) {
    logFormat("Audio", "cannot play music %s (%s)", shownPath(path).c_str(),
              inputExcerpt(Mix_GetError(), kExcerptMessageChars).c_str());
    musicPath_.clear();
    return false;
  }
  musicPath_ = FileUtils::getInstance()->fullPathForFilename(path);
  return true;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
  if (!opened_) return;
  Mix_HaltMusic();
  if (releaseData && !musicPath_.empty()) {
    auto it = music_.find(musicPath_);
    if (it != music_.end()) {
      Mix_FreeMusic(it->second);
      music_.erase(it);
    }
  }
  musicPath_.clear();
}

void AudioEngine::pauseBackgroundMusic() {
  if (opened_) Mix_PauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
  if (opened_) Mix_ResumeMusic();
}

void AudioEngine::rewindBackgroundMusic() {
  if (opened_ && Mix_PlayingMusic()) Mix_RewindMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const {
  return opened_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (opened_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

Mix_Chunk* AudioEngine::loadChunk(const std::string& path) {
  if (path.empty() || !init()) return nullptr;
  return loadSound(chunks_, path, "effect", [](const char* full) { return Mix_LoadWAV(full); });
}

bool AudioEngine::preloadEffect(const std::string& path) {
  return loadChunk(path) != nullptr;
}

int AudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan,
                            float gain) {
  if (!enabled_) return -1;
  Mix_Chunk* c = loadChunk(path);
  if (!c) return -1;
  int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (channel < 0) {
    logFormat("Audio", "no free channel for %s", shownPath(path).c_str());
    return -1;
  }
  Mix_Volume(channel, mixVolume(effectsVolume_ * std::clamp(gain, 0.0f, 1.0f)));
  // Equal-gain panning from -1 (left) to 1 (right); centre clears the effect.
  pan = std::clamp(pan, -1.0f, 1.0f);
  if (pan == 0.0f) {
    Mix_SetPanning(channel, 255, 255);
  } else {
    auto left = Uint8(255 * std::min(1.0f, 1.0f - pan));
    auto right = Uint8(255 * std::min(1.0f, 1.0f + pan));
    Mix_SetPanning(channel, left, right);
  }
  return channel;
}

void AudioEngine::stopEffect(int id) {
  if (opened_ && id >= 0 && id < kEffectChannels) Mix_HaltChannel(id);
}

void AudioEngine::pauseAllEffects() {
  if (opened_) Mix_Pause(-1);
}

void AudioEngine::resumeAllEffects() {
  if (opened_) Mix_Resume(-1);
}

void AudioEngine::stopAllEffects() {
  if (opened_) Mix_HaltChannel(-1);
}

void AudioEngine::unloadEffect(const std::string& path) {
  if (!opened_) return;
  auto it = chunks_.find(FileUtils::getInstance()->fullPathForFilename(path));
  if (it == chunks_.end()) return;
  // A chunk must not be freed while a channel still plays it.
  for (int ch = 0; ch < kEffectChannels; ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) Mix_HaltChannel(ch);
  Mix_FreeChunk(it->second);
  chunks_.erase(it);
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
  if (opened_) Mix_Volume(-1, mixVolume(effectsVolume_));
}

int AudioEngine::playingEffectCount() const {
  return opened_ ? Mix_Playing(-1) : 0;
}

}  // namespace cf
