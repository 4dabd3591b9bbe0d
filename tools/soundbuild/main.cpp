// soundbuild mp3-trim FILE EXTRA_DELAY EXTRA_PADDING
//   Makes decoders drop EXTRA_DELAY more samples at the start of FILE and
//   EXTRA_PADDING more at its end (see Mp3Trim.h). Rewrites FILE in place.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/soundbuild/Mp3Trim.h"

namespace {

// Accepts a whole decimal number from 0 to 1048576; on failure value keeps what it had.
bool readInt(const char* text, int& value) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  // No digits leaves end at text, and "12x" leaves it at the x. An overflowing number comes back
  // from strtol as LONG_MAX or LONG_MIN, which the bounds reject, so the cast below loses nothing.
  if (end == text || *end != '\0' || v < 0 || v > 1 << 20) return false;
  value = int(v);
  return true;
}

// Returns the process exit code: 2 for bad counts, 1 for a file or tag failure, 0 once FILE is
// replaced.
int mp3Trim(const std::string& path, const char* delayText, const char* paddingText) {
  int delay = 0, padding = 0;
  if (!readInt(delayText, delay) || !readInt(paddingText, padding)) {
    std::fprintf(stderr, "soundbuild: sample counts must be whole numbers\n");
    return 2;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "soundbuild: cannot read %s\n", path.c_str());
    return 1;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  in.close();
  std::string error;
  if (!cf::sound::addMp3Trim(bytes, delay, padding, &error)) {
    std::fprintf(stderr, "soundbuild: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  // Sits beside FILE so that the rename need not cross filesystems.
  std::string tmp = path + ".trim";
  {
    // The inner scope closes the stream, flushing its buffer, before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "soundbuild: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  // With an error_code, rename reports failure here instead of throwing.
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    std::fprintf(stderr, "soundbuild: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "mp3-trim") return mp3Trim(argv[2], argv[3], argv[4]);
  std::fprintf(stderr, "usage: soundbuild mp3-trim FILE EXTRA_DELAY EXTRA_PADDING\n");
  return 2;
}
