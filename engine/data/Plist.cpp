#include "engine/data/Plist.h"

namespace cf::plist {

RefDictionary* readDictionaryFromString(std::string_view, std::string* error) {
  if (error) *error = "<string>: property-list reader not ready";
  return nullptr;
}
RefDictionary* readDictionaryFromFile(const std::string& fullPath, std::string* error) {
  if (error) *error = fullPath + ": property-list reader not ready";
  return nullptr;
}
bool readValueMapFromString(std::string_view, ValueMap& out, std::string*) {
  out.clear();
  return false;
}
bool readValueMapFromFile(const std::string&, ValueMap& out, std::string*) {
  out.clear();
  return false;
}
std::string writeDictionaryToString(const RefDictionary*) {
  return {};
}
bool writeDictionaryToFile(const RefDictionary*, const std::string&, std::string*) {
  return false;
}
std::string writeValueMapToString(const ValueMap&) {
  return {};
}
bool writeValueMapToFile(const ValueMap&, const std::string&, std::string*) {
  return false;
}

}  // namespace cf::plist
