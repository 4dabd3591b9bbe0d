#include "game/SaveFile.h"

#include <SDL.h>

#include <array>
#include <charconv>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/FileIO.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace cf::savefile {

namespace {

// Writes an empty dictionary so the save that follows finds a file.
bool createEmpty(const std::string& path) {
  std::string error;
  if (plist::writeValueMapToFile(ValueMap(), path, &error)) return true;
  logFormat("Saves", "write plist file failed (%s)", error.c_str());
  return false;
}

// A file that exists but does not parse is somebody's lost progress: it is
// moved out of the way, never deleted and never overwritten.
void keepAside(const std::string& path, const std::string& parseError) {
  std::string error;
  std::string aside = fileio::moveAside(path, "broken", &error);
  if (aside.empty())
    logFormat("Saves",
              "unreadable save %s (%s) could not be kept aside: %s; starting from defaults",
              path.c_str(), parseError.c_str(), error.c_str());
  else
    logFormat("Saves", "unreadable save %s (%s) kept as %s; starting from defaults", path.c_str(),
              parseError.c_str(), aside.c_str());
}

// A save cut short (power cut, kill) leaves its temporary file beside the
// save: incomplete or not, it was never committed, so it goes.
void removeLeftoverTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  std::vector<std::filesystem::path> leftovers;
  for (const auto& f : std::filesystem::directory_iterator(target.parent_path(), ec))
    if (f.path().filename().string().rfind(prefix, 0) == 0) leftovers.push_back(f.path());
  for (const auto& f : leftovers) std::filesystem::remove(f, ec);
}

}  // namespace

std::string pathFor(const char* fileName) {
  return FileUtils::getInstance()->getWritablePath() + fileName;
}

bool loadOrCreate(const std::string& path, ValueMap& out,
                  const std::function<void()>& saveDefaults) {
  out.clear();
  removeLeftoverTemporaries(path);
  if (FileUtils::getInstance()->isFileExist(path)) {
    std::string error;
    if (plist::readValueMapFromFile(path, out, &error)) return true;
    out.clear();
    keepAside(path, error);
    // Not moved (in practice: a folder that takes no new names, where no save
    // can replace it either): no empty file over it, defaults in memory only.
    if (FileUtils::getInstance()->isFileExist(path)) return false;
  }
  if (createEmpty(path)) saveDefaults();
  return false;
}

bool save(const std::string& path, const ValueMap& contents) {
  if (!FileUtils::getInstance()->isFileExist(path)) {
    logFormat("Saves", "File does not exist");
    return false;
  }
  std::string error;
  if (!plist::writeValueMapToFile(contents, path, &error)) {
    logFormat("Saves", "write plist file failed (%s)", error.c_str());
    return false;
  }
  logFormat("Saves", "see the plist file at %s", path.c_str());
  return true;
}

bool readDecimal(const Value& item, int& out) {
  if (item.getType() == Value::Type::INTEGER) {
    out = item.asInt();
    return true;
  }
  if (item.getType() != Value::Type::STRING) return false;
  const std::string text = item.asString();
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return false;
  out = value;
  return true;
}

bool readBoolean(const Value& item, bool& out) {
  if (item.getType() == Value::Type::BOOLEAN) {
    out = item.asBool();
    return true;
  }
  if (item.getType() != Value::Type::STRING) return false;
  static constexpr std::array<std::pair<std::string_view, bool>, 6> kWords = {
      {{"true", true}, {"false", false}, {"YES", true}, {"NO", false}, {"1", true}, {"0", false}}};
  const std::string text = item.asString();
  for (const auto& [word, value] : kWords) {
    if (text == word) {
      out = value;
      return true;
    }
  }
  return false;
}

}  // namespace cf::savefile
