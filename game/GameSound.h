#pragma once
// Music and effects of the game through the engine's audio player, honouring
// GameData::soundOn: with sound off, play requests are ignored while stops
// still work. Without an audio device every call is silent. One effect
// sounds at a time. Main thread only.

#include <string>

namespace cf {

class GameSound {
 public:
  static GameSound* GetInstance();
  virtual ~GameSound() = default;

  // Preloads the four music tracks and the menu button effect.
  void LoadAllSounds();
  // Cuts off any playing effect, then plays `file` once.
  void PlaySound(const std::string& file);
  void StopAllSounds();
  // Stops the music, then loops `file` from its start.
  void PlayMusic(const std::string& file);
  // Stops the music and keeps its data loaded.
  void StopAllMusic();
  // Loops one of the four tracks picked at random; logs "Music No ...<n>".
  void PlayMenuMusic();
  // Loops the track of a zone index 0-3; other zones play nothing.
  void PlayZoneMusic(int zone);
  // The player's sound switch (menu, pause overlay): flips GameData::soundOn
  // and saves it; turned off, the music and effects stop at once. Answers
  // the new setting: turned on, the caller starts the music it wants.
  bool FlipSound();

 private:
  GameSound() = default;
  bool SoundWanted() const;

  static GameSound* m_sGameSound;
};

}  // namespace cf
