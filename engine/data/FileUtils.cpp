#include "engine/data/FileUtils.h"

namespace cf {

FileUtils* FileUtils::getInstance() {
  static FileUtils instance;
  return &instance;
}
void FileUtils::setResourceRoot(const std::string& dir) {
  resourceRoot_ = dir;
}
std::string FileUtils::fullPathForFilename(const std::string& path) const {
  if (path.empty() || path[0] == '/') return path;
  return resourceRoot_ + path;
}
bool FileUtils::isFileExist(const std::string&) const {
  return false;
}
bool FileUtils::isDirectoryExist(const std::string&) const {
  return false;
}
bool FileUtils::isAbsolutePath(const std::string& path) const {
  return !path.empty() && path[0] == '/';
}
std::string FileUtils::getStringFromFile(const std::string&) const {
  return {};
}
std::vector<uint8_t> FileUtils::getDataFromFile(const std::string&) const {
  return {};
}
bool FileUtils::writeStringToFile(const std::string&, const std::string&) const {
  return false;
}
bool FileUtils::writeDataToFile(const void*, std::size_t, const std::string&) const {
  return false;
}
bool FileUtils::writeValueMapToFile(const ValueMap&, const std::string&) const {
  return false;
}
ValueMap FileUtils::getValueMapFromFile(const std::string&) const {
  return {};
}
bool FileUtils::removeFile(const std::string&) const {
  return false;
}
bool FileUtils::renameFile(const std::string&, const std::string&) const {
  return false;
}
bool FileUtils::createDirectory(const std::string&) const {
  return false;
}
std::string FileUtils::getWritablePath() const {
  return writableOverride_;
}
void FileUtils::setWritablePath(const std::string& dir) {
  writableOverride_ = dir;
}

}  // namespace cf
