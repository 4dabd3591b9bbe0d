#pragma once
// Gapless trim of a LAME-encoded MP3: the LAME tag in the first frame tells
// decoders how many samples to drop at the start (encoder delay) and at the
// end (padding). Adding to both lets a track be encoded with a little of its
// own loop on either side, so the encoder sees no edge at the loop point,
// while decoders still return exactly the loop.

#include <cstdint>
#include <string>
#include <vector>

namespace cf::sound {

struct Mp3Trim {
  int delay = 0;    // samples dropped at the start
  int padding = 0;  // samples dropped at the end
};

// Reads the trim of the LAME tag; false with a one-line reason when the data
// has no LAME tag in its first frame.
bool readMp3Trim(const std::vector<uint8_t>& mp3, Mp3Trim& trim, std::string* error);

// Adds samples to the delay and padding of the LAME tag and renews the tag's
// checksum. False with a reason, the data untouched, when there is no tag or
// a field would leave its 12-bit range.
bool addMp3Trim(std::vector<uint8_t>& mp3, int extraDelay, int extraPadding, std::string* error);

}  // namespace cf::sound
