#include "game/ReplayIdentity.h"

#include <elf.h>
#include <link.h>

#include <cstring>
#include <string>
#include <string_view>

#include "engine/data/FileIO.h"
#include "engine/data/FileUtils.h"
#include "game/SceneRoutes.h"

namespace cf::replay {

namespace {

// FNV-1a, 64 bits: quick, and nothing here needs more than telling changes.
constexpr std::uint64_t kFnvStart = 0xcbf29ce484222325ull;
void mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= p[i];
    hash *= 0x100000001b3ull;
  }
}

// The objects whose code decides how a level plays: the program itself and
// the physics library.
bool playsTheGame(const char* name, bool first) {
  if (first) return true;
  return name && std::strstr(name, "libbox2d") != nullptr;
}

struct BuildIds {
  std::uint64_t hash = kFnvStart;
  int found = 0;
  int seen = 0;
};

// Folds the NT_GNU_BUILD_ID notes of the objects that play the game.
int foldBuildIds(dl_phdr_info* info, std::size_t, void* data) {
  auto* ids = static_cast<BuildIds*>(data);
  const bool first = ids->seen++ == 0;
  if (!playsTheGame(info->dlpi_name, first)) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& segment = info->dlpi_phdr[i];
    if (segment.p_type != PT_NOTE) continue;
    const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + segment.p_vaddr);
    const unsigned char* end = at + segment.p_memsz;
    while (at + sizeof(ElfW(Nhdr)) <= end) {
      ElfW(Nhdr) note;
      std::memcpy(&note, at, sizeof note);
      const unsigned char* name = at + sizeof note;
      const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
      const unsigned char* next = desc + ((note.n_descsz + 3) & ~3u);
      if (next > end) break;
      if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0) {
        mix(ids->hash, desc, note.n_descsz);
        ++ids->found;
      }
      at = next;
    }
  }
  return 0;
}

// The sheets whose frames give shapes and platforms their bodies, in both
// device folders.
constexpr const char* kSheets[] = {
    "Publish/normal/Shapes.plist",       "Publish/normal/Platforms.plist",
    "Publish/normal/gameElements.plist", "Publish/hd/Shapes.plist",
    "Publish/hd/Platforms.plist",        "Publish/hd/gameElements.plist"};

void mixFile(std::uint64_t& hash, const std::string& resource) {
  std::string bytes;
  const std::string path = FileUtils::getInstance()->fullPathForFilename(resource);
  if (path.empty() || !fileio::readWholeFile(path, bytes, kMaxFileBytes * 32)) bytes = "-";
  const std::uint64_t size = bytes.size();
  mix(hash, &size, sizeof size);
  mix(hash, bytes.data(), bytes.size());
}

}  // namespace

std::uint64_t buildIdentity() {
  static const std::uint64_t identity = [] {
    BuildIds ids;
    dl_iterate_phdr(foldBuildIds, &ids);
    // Linked without build ids: the version is all there is to go by.
    if (ids.found == 0) mix(ids.hash, CF_VERSION, std::strlen(CF_VERSION));
    return ids.hash;
  }();
  return identity;
}

std::uint64_t contentIdentity(int levelNumber) {
  std::uint64_t hash = kFnvStart;
  mixFile(hash, LevelDocumentPath(levelNumber));
  for (const char* sheet : kSheets) mixFile(hash, sheet);
  return hash;
}

ReplayIdentity currentIdentity(int levelNumber) {
  return {buildIdentity(), contentIdentity(levelNumber)};
}

}  // namespace cf::replay
