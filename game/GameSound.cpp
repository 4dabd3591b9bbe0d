/*
 * Passes the game's sound requests to the AudioEngine through one shared object. PlaySound,
 * PlayMusic and PlayMenuMusic ask SoundWanted first, and PlayZoneMusic gets the same check through
 * PlayMusic; the stops do not ask.
 */
#include "game/GameSound.h"

#include <SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/GameData.h"
#include "game/SoundFiles.h"
#include "game/Utility.h"

namespace cf {

GameSound* GameSound::m_sGameSound = nullptr;

GameSound* GameSound::GetInstance() {
  // Made on first use; nothing here deletes it.
  if (!m_sGameSound) m_sGameSound = new GameSound();
  return m_sGameSound;
}

bool GameSound::SoundWanted() const {
  return GameData::GetInstance()->soundOn;
}

void GameSound::LoadAllSounds() {
  AudioEngine* audio = AudioEngine::getInstance();
  for (const char* track : sounds::kZoneMusic) audio->preloadBackgroundMusic(track);
  audio->preloadEffect(sounds::kButtonPressed);
}

void GameSound::PlaySound(const std::string& file) {
  if (!SoundWanted()) return;
  AudioEngine* audio = AudioEngine::getInstance();
  audio->stopAllEffects();
  audio->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

void GameSound::StopAllSounds() {
  AudioEngine::getInstance()->stopAllEffects();
}

void GameSound::PlayMusic(const std::string& file) {
  // With sound off the call ends here, so it does not stop a current track either.
  if (!SoundWanted()) return;
  AudioEngine* audio = AudioEngine::getInstance();
  audio->stopBackgroundMusic();
  audio->playBackgroundMusic(file, true);
}

bool GameSound::FlipSound() {
  GameData* data = GameData::GetInstance();
  data->soundOn = !data->soundOn;
  data->SaveData();
  if (!data->soundOn) {
    StopAllMusic();
    StopAllSounds();
  }
  return data->soundOn;
}

void GameSound::StopAllMusic() {
  AudioEngine::getInstance()->stopBackgroundMusic(false);
}

void GameSound::PlayMenuMusic() {
  if (!SoundWanted()) return;
  // A draw of 2 plays kZoneMusic[2]; a draw of 0 or 4 takes kMorningMusic, so the index stays in
  // range.
  const int n = Utility::GetInstance()->GetRandomNumber(int(sounds::kZoneMusic.size()));
  logFormat("Sound", "Music No ...%d", n);
  // Any draw outside 1-3 falls back to the first zone's track.
  const char* track = n >= 1 && n <= 3 ? sounds::kZoneMusic[std::size_t(n)] : sounds::kMorningMusic;
  PlayMusic(track);
}

void GameSound::PlayZoneMusic(int zone) {
  // Checked before the lookup: -1 or the array's size returns at once and leaves the current music
  // playing.
  if (zone < 0 || zone >= int(sounds::kZoneMusic.size())) return;
  PlayMusic(sounds::kZoneMusic[std::size_t(zone)]);
}

}  // namespace cf
