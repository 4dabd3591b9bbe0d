#pragma once
// Resource lookup and file access. Relative paths resolve against the
// resource root; absolute paths are kept. Writes replace files atomically.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace cf {

class FileUtils {
 public:
  static FileUtils* getInstance();

  // Folder holding the game's content tree; stored with a trailing '/'.
  void setResourceRoot(const std::string& dir);
  const std::string& getResourceRoot() const { return resourceRoot_; }

  // The installed content tree (share/cairnfall beside the program's bin
  // folder, found from SDL_GetBasePath) when it exists, else `fallback`.
  std::string findResourceRoot(const std::string& fallback) const;

  // Absolute paths are returned normalised; relative ones are joined to the
  // resource root and normalised ("a/./b/../c" → "a/c"). Empty stays empty.
  std::string fullPathForFilename(const std::string& path) const;

  bool isFileExist(const std::string& path) const;       // regular file
  bool isDirectoryExist(const std::string& path) const;  // directory
  bool isAbsolutePath(const std::string& path) const;

  // Whole file contents; empty when missing or unreadable (or over 64 MiB).
  std::string getStringFromFile(const std::string& path) const;
  std::vector<uint8_t> getDataFromFile(const std::string& path) const;

  // Atomic replace: a temp file beside the target, fsync, rename, fsync of
  // the folder. Returns false (and leaves no temp file) on failure.
  bool writeStringToFile(const std::string& text, const std::string& path) const;
  bool writeDataToFile(const void* data, std::size_t size, const std::string& path) const;
  bool writeValueMapToFile(const ValueMap& map, const std::string& path) const;
  // Empty map when the file is missing or does not parse.
  ValueMap getValueMapFromFile(const std::string& path) const;

  bool removeFile(const std::string& path) const;
  bool renameFile(const std::string& from, const std::string& to) const;
  // Creates the folder and its missing parents (mode 0700 for new ones).
  bool createDirectory(const std::string& path) const;

  // Per-user folder for save files, ending in '/', created 0700. The
  // --save-dir override (setWritablePath) wins; otherwise the rule of
  // SaveFolder.h (absolute XDG_DATA_HOME, else $HOME/.local/share, then
  // Orvane/Cairnfall/).
  std::string getWritablePath() const;
  // Empty text clears the override.
  void setWritablePath(const std::string& dir);

 private:
  FileUtils() = default;
  std::string resourceRoot_;
  std::string writableOverride_;
};

}  // namespace cf
