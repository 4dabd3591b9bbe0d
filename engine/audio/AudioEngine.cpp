#include "engine/audio/AudioEngine.h"

namespace cf {

namespace {
AudioEngine* gInstance = nullptr;
}

AudioEngine* AudioEngine::getInstance() {
  if (!gInstance) gInstance = new AudioEngine();
  return gInstance;
}
void AudioEngine::end() {
  delete gInstance;
  gInstance = nullptr;
}
AudioEngine::~AudioEngine() {
  shutdown();
}
void AudioEngine::shutdown() {}
bool AudioEngine::init() {
  return false;
}
bool AudioEngine::preloadBackgroundMusic(const std::string&) {
  return false;
}
bool AudioEngine::playBackgroundMusic(const std::string&, bool) {
  return false;
}
void AudioEngine::stopBackgroundMusic(bool) {}
void AudioEngine::pauseBackgroundMusic() {}
void AudioEngine::resumeBackgroundMusic() {}
void AudioEngine::rewindBackgroundMusic() {}
bool AudioEngine::isBackgroundMusicPlaying() const {
  return false;
}
void AudioEngine::setBackgroundMusicVolume(float v) {
  musicVolume_ = v;
}
bool AudioEngine::preloadEffect(const std::string&) {
  return false;
}
int AudioEngine::playEffect(const std::string&, bool, float, float, float) {
  return -1;
}
void AudioEngine::stopEffect(int) {}
void AudioEngine::pauseAllEffects() {}
void AudioEngine::resumeAllEffects() {}
void AudioEngine::stopAllEffects() {}
void AudioEngine::unloadEffect(const std::string&) {}
void AudioEngine::setEffectsVolume(float v) {
  effectsVolume_ = v;
}
int AudioEngine::playingEffectCount() const {
  return 0;
}
Mix_Chunk* AudioEngine::loadChunk(const std::string&) {
  return nullptr;
}

}  // namespace cf
