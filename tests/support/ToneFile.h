#pragma once
// Sound files made by the test that plays them: the engine tells effects by
// their header, so any path (".ogg" included) may hold one of these.

#include <string>

namespace cf::test {

// A mono 16-bit PCM WAV of `ms` milliseconds of a 440 Hz tone at 22050 Hz;
// missing folders on the way are created.
void writeToneWav(const std::string& path, int ms);

}  // namespace cf::test
