#pragma once
// One looping background-music channel plus fire-and-forget effects on
// SDL_mixer. The device opens on first use; when it cannot be opened every
// call becomes a silent no-op (playEffect returns -1, play calls false).
// Paths resolve through FileUtils. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace cf {

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  // Stops everything, frees loaded data and closes the device.
  static void end();

  // Opens the device if it is not open yet; false when audio is unavailable.
  bool init();
  bool isAvailable() const { return opened_; }

  // When disabled every play request is ignored (stops still work).
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }

  // Music: loads the file and keeps it for later plays.
  bool preloadBackgroundMusic(const std::string& path);
  bool playBackgroundMusic(const std::string& path, bool loop = true);
  // Stops playback; the loaded data stays unless releaseData is true.
  void stopBackgroundMusic(bool releaseData = false);
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  void rewindBackgroundMusic();
  bool isBackgroundMusicPlaying() const;
  // Full path of the track last started, "" after a stop or when none.
  const std::string& getBackgroundMusicPath() const { return musicPath_; }
  // 0 to 1.
  float getBackgroundMusicVolume() const { return musicVolume_; }
  void setBackgroundMusicVolume(float volume);

  // Effects: cached per resolved path.
  bool preloadEffect(const std::string& path);
  // Channel id of the playing effect, or -1 on failure. pitch and pan are
  // accepted for the familiar signature; gain scales the effects volume.
  int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                 float gain = 1.0f);
  void stopEffect(int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  void unloadEffect(const std::string& path);
  float getEffectsVolume() const { return effectsVolume_; }
  void setEffectsVolume(float volume);
  // Effects currently sounding.
  int playingEffectCount() const;

  AudioEngine(const AudioEngine&) = delete;
  AudioEngine& operator=(const AudioEngine&) = delete;

 private:
  friend struct std::default_delete<AudioEngine>;
  AudioEngine() = default;
  ~AudioEngine();
  void shutdown();
  Mix_Chunk* loadChunk(const std::string& path);
  Mix_Music* loadMusic(const std::string& path);

  bool triedOpen_ = false;
  bool opened_ = false;
  bool sdlAudioInitedHere_ = false;
  bool enabled_ = true;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::string musicPath_;  // full path of the current track, "" when none
  std::unordered_map<std::string, Mix_Music*> music_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
};

}  // namespace cf
