#include "tools/soundbuild/Mp3Trim.h"

#include <array>
#include <cstring>

namespace cf::sound {

namespace {

// Layout of the info frame LAME writes first.
constexpr size_t kHeaderBytes = 4;
constexpr size_t kXingFieldsStart = 8;  // after "Xing"/"Info" and the flag word
constexpr size_t kTrimOffset = 21;      // in the LAME extension: version .. bitrate
constexpr size_t kTagCrcOffset = 34;    // the extension's last field
constexpr int kTrimMax = 0xFFF;

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

// CRC-16 with the reflected 0x8005 polynomial (0xA001), starting at 0: the
// checksum LAME puts over its tag.
uint16_t lameCrc(const uint8_t* data, size_t size) {
  uint16_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// Offset of the LAME extension in the first frame, or 0 when there is none.
size_t lameExtension(const std::vector<uint8_t>& mp3, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return size_t(0);
  };
  if (mp3.size() < kHeaderBytes || mp3[0] != 0xFF || (mp3[1] & 0xE0) != 0xE0)
    return fail("not an MP3 stream starting with a frame");
  bool mpeg1 = (mp3[1] & 0x18) == 0x18;
  bool mono = (mp3[3] & 0xC0) == 0xC0;
  bool hasCrc = (mp3[1] & 0x01) == 0;
  size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
  size_t tag = kHeaderBytes + (hasCrc ? 2 : 0) + sideInfo;
  if (mp3.size() < tag + kXingFieldsStart) return fail("first frame too short for an info tag");
  if (std::memcmp(&mp3[tag], "Xing", 4) != 0 && std::memcmp(&mp3[tag], "Info", 4) != 0)
    return fail("first frame has no Xing/Info tag");
  uint32_t flags = bigEndian32(&mp3[tag + 4]);
  size_t ext = tag + kXingFieldsStart;
  if (flags & 1) ext += 4;    // frame count
  if (flags & 2) ext += 4;    // byte count
  if (flags & 4) ext += 100;  // seek table
  if (flags & 8) ext += 4;    // quality
  if (mp3.size() < ext + kTagCrcOffset + 2 || std::memcmp(&mp3[ext], "LAME", 4) != 0)
    return fail("info tag has no LAME extension");
  return ext;
}

}  // namespace

bool readMp3Trim(const std::vector<uint8_t>& mp3, Mp3Trim& trim, std::string* error) {
  size_t ext = lameExtension(mp3, error);
  if (!ext) return false;
  const uint8_t* p = &mp3[ext + kTrimOffset];
  trim.delay = p[0] << 4 | p[1] >> 4;
  trim.padding = (p[1] & 0x0F) << 8 | p[2];
  return true;
}

bool addMp3Trim(std::vector<uint8_t>& mp3, int extraDelay, int extraPadding, std::string* error) {
  Mp3Trim trim;
  if (!readMp3Trim(mp3, trim, error)) return false;
  int delay = trim.delay + extraDelay, padding = trim.padding + extraPadding;
  if (extraDelay < 0 || extraPadding < 0 || delay > kTrimMax || padding > kTrimMax) {
    if (error)
      *error = "trim out of range: delay " + std::to_string(delay) + ", padding " +
               std::to_string(padding) + " (0 to 4095)";
    return false;
  }
  size_t ext = lameExtension(mp3, error);
  uint8_t* p = &mp3[ext + kTrimOffset];
  p[0] = uint8_t(delay >> 4);
  p[1] = uint8_t((delay & 0x0F) << 4 | padding >> 8);
  p[2] = uint8_t(padding & 0xFF);
  size_t crcAt = ext + kTagCrcOffset;
  uint16_t crc = lameCrc(mp3.data(), crcAt);
  mp3[crcAt] = uint8_t(crc >> 8);
  mp3[crcAt + 1] = uint8_t(crc & 0xFF);
  return true;
}

}  // namespace cf::sound
