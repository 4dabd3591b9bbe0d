#include "game/SaveFile.h"

#include <SDL.h>
#include <sys/stat.h>

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/FileIO.h"
#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"

namespace cf::savefile {

namespace {

// Why a file could not be created at start, by path: a later save that
// finds no file says that, not only that the file is missing.
std::map<std::string, std::string>& creationFailures() {
  static std::map<std::string, std::string> failures;
  return failures;
}

// Writes an empty dictionary so the save that follows finds a file.
bool createEmpty(const std::string& path) {
  std::string error;
  if (plist::writeValueMapToFile(ValueMap(), path, &error)) {
    creationFailures().erase(path);
    return true;
  }
  logFormat("Saves", "write plist file failed (%s)", error.c_str());
  creationFailures()[path] = error;
  return false;
}

// Every string below the root, keys too, is clean text.
bool holdsCleanText(const Value& v) {
  switch (v.getType()) {
    case Value::Type::STRING:
      return isCleanText(v.asString());
    case Value::Type::VECTOR:
      for (const Value& item : v.asValueVector())
        if (!holdsCleanText(item)) return false;
      return true;
    case Value::Type::MAP:
      for (const auto& [key, item] : v.asValueMap())
        if (!isCleanText(key) || !holdsCleanText(item)) return false;
      return true;
    default:
      return true;
  }
}

// The file read and parsed, with its text checked: a save is only ever
// written by the game, so stray bytes mean damage, not somebody's text.
bool readSave(const std::string& path, ValueMap& out, std::string& error) {
  std::string text;
  if (!fileio::readWholeFile(path, text, plist::kMaxFileSize, &error)) return false;
  if (!isCleanText(text)) {
    error = "not clean UTF-8 text (invalid bytes or control characters)";
    return false;
  }
  if (!plist::readValueMapFromString(text, out, &error)) return false;
  if (holdsCleanText(Value(out))) return true;
  out.clear();
  error = "a text with control characters";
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

}  // namespace

void removeLeftoverTemporaries(const std::string& path) {
  const std::filesystem::path target(path);
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  std::vector<std::filesystem::path> leftovers;
  for (const auto& f : std::filesystem::directory_iterator(target.parent_path(), ec))
    if (f.path().filename().string().rfind(prefix, 0) == 0) leftovers.push_back(f.path());
  for (const auto& f : leftovers) std::filesystem::remove(f, ec);
}

std::string pathFor(const char* fileName) {
  return FileUtils::getInstance()->getWritablePath() + fileName;
}

bool loadOrCreate(const std::string& path, ValueMap& out,
                  const std::function<void()>& saveDefaults) {
  out.clear();
  removeLeftoverTemporaries(path);
  if (FileUtils::getInstance()->isFileExist(path)) {
    std::string error;
    if (readSave(path, out, error)) return true;
    out.clear();
    keepAside(path, error);
    // Not moved (in practice: a folder that takes no new names, where no save
    // can replace it either): no empty file over it, defaults in memory only.
    if (FileUtils::getInstance()->isFileExist(path)) return false;
  }
  if (createEmpty(path)) saveDefaults();
  return false;
}

bool save(const std::string& path, const ValueMap& contents, Kept& kept, std::string* why) {
  // `logged` is the log line, `reason` what `why` gets.
  auto fail = [&](const std::string& logged, const std::string& reason) {
    logLine("Saves", logged);
    if (why) *why = reason;
    return false;
  };
  auto notSaved = [&](const std::string& reason) {
    return fail("progress not saved: " + reason, reason);
  };
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
    return notSaved(path + " is a folder, not a file");
  if (!FileUtils::getInstance()->isFileExist(path)) {
    auto failed = creationFailures().find(path);
    if (failed != creationFailures().end())
      return notSaved("the file could not be created at start: " + failed->second);
    return fail("File does not exist", path + " does not exist");
  }
  ValueMap whole = contents;
  std::vector<std::string> overwritten;
  for (const auto& [key, raw] : kept.unread) {
    auto it = whole.find(key);
    if (it == whole.end()) continue;
    if (it->second == kept.unreadAsLoaded[key])
      it->second = raw;  // untouched since loading: as the file had it
    else
      overwritten.push_back(key);
  }
  if (!overwritten.empty()) {
    std::string error;
    const std::string copy = fileio::keepCopy(path, "broken", &error);
    if (copy.empty()) return notSaved("entries that could not be read would be lost: " + error);
    logFormat("Saves", "save %s: %s could not be read and is written over: the file is kept as %s",
              path.c_str(), overwritten.front().c_str(), copy.c_str());
  }
  for (const auto& [key, value] : kept.others) whole.emplace(key, value);
  std::string error;
  if (!plist::writeValueMapToFile(whole, path, &error))
    return fail("write plist file failed (" + error + "): progress not saved", error);
  for (const std::string& key : overwritten) {
    kept.unread.erase(key);
    kept.unreadAsLoaded.erase(key);
  }
  logFormat("Saves", "see the plist file at %s", path.c_str());
  return true;
}

bool readDecimal(const Value& item, int& out) {
  if (item.getType() == Value::Type::INTEGER) {
    out = item.asInt();
    return true;
  }
  if (item.getType() == Value::Type::DOUBLE || item.getType() == Value::Type::FLOAT) {
    const double d = item.asDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < -2147483648.0 || d > 2147483647.0)
      return false;
    out = int(d);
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
  if (item.getType() == Value::Type::INTEGER) {
    if (item.asInt() != 0 && item.asInt() != 1) return false;
    out = item.asInt() == 1;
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

bool isCleanText(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned char c = *p;
    if (c < 0x80) {
      if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7f) return false;
      ++p;
      continue;
    }
    // Lead byte: length and the smallest code point it may start (no overlong forms).
    int length = 0;
    char32_t cp = 0, least = 0;
    if ((c & 0xe0) == 0xc0) {
      length = 2, cp = c & 0x1f, least = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
      length = 3, cp = c & 0x0f, least = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
      length = 4, cp = c & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (end - p < length) return false;
    for (int i = 1; i < length; ++i) {
      if ((p[i] & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (p[i] & 0x3f);
    }
    if (cp < least || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return false;
    if (cp >= 0x80 && cp < 0xa0) return false;  // C1 controls
    p += length;
  }
  return true;
}

}  // namespace cf::savefile
