/*
 * Computes a sine tone in memory, then writes it behind a 44-byte WAV header.
 */
#include "tests/support/ToneFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace cf::test {

void writeToneWav(const std::string& path, int ms) {
  // 100 ms gives 22050 * 100 / 1000 = 2205 samples, 4410 bytes.
  const uint32_t rate = 22050, samples = rate * uint32_t(ms) / 1000, bytes = samples * 2;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i)
    pcm[i] = int16_t(8000 * std::sin(2 * M_PI * 440 * i / rate));
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  std::ofstream f(path, std::ios::binary);
  // Writes the first n bytes of v as they lie in memory, so the little-endian fields of WAV need a
  // little-endian machine.
  auto put = [&](uint32_t v, int n) { f.write(reinterpret_cast<const char*>(&v), n); };
  f.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  put(36 + bytes, 4);
  f.write("WAVEfmt ", 8);
  put(16, 4);  // format chunk size
  put(1, 2);   // PCM
  put(1, 2);   // mono
  put(rate, 4);
  put(rate * 2, 4);  // bytes a second
  put(2, 2);         // bytes a frame
  put(16, 2);        // bits a sample
  f.write("data", 4);
  put(bytes, 4);
  f.write(reinterpret_cast<const char*>(pcm.data()), std::streamsize(bytes));
}

}  // namespace cf::test
