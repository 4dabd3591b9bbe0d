#pragma once
// Documents written in the test itself, for tables of small variations: a
// few words of property-list XML that keep them short, and the scratch
// folder of the build tree they are written to.

#include <filesystem>
#include <string>

#include "tests/support/TextFiles.h"

namespace cf::test::doc {

// Writes a document into a scratch folder of the build tree and returns its
// absolute path.
inline std::string writeDocument(const std::string& name, const std::string& text) {
  std::filesystem::path dir = std::filesystem::path(CF_TEST_BINARY_DIR) / "inline_docs";
  std::filesystem::create_directories(dir);
  return writeText((dir / name).string(), text);
}

// --- a few words of property-list XML, to keep inline documents short
inline std::string str(const std::string& k, const std::string& v) {
  return "<key>" + k + "</key><string>" + v + "</string>";
}
// Six decimals (std::to_string): give a smaller value in str() form.
inline std::string num(const std::string& k, double v) {
  return "<key>" + k + "</key><real>" + std::to_string(v) + "</real>";
}
inline std::string yes(const std::string& k) {
  return "<key>" + k + "</key><true/>";
}
inline std::string dict(const std::string& k, const std::string& inner) {
  return "<key>" + k + "</key><dict>" + inner + "</dict>";
}
inline std::string arr(const std::string& k, const std::string& items) {
  return "<key>" + k + "</key><array>" + items + "</array>";
}
inline std::string item(const std::string& inner) {
  return "<dict>" + inner + "</dict>";
}
inline std::string plistDoc(const std::string& rootInner) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + rootInner +
         "</dict></plist>\n";
}
inline std::string device(const std::string& size, double ratio, const std::string& suffix) {
  return item(str("size", size) + num("ratio", ratio) + str("suffix", suffix));
}
// A scene document root: one 1024x768 device, 1024x768 design, aspect 1.
inline std::string scene(const std::string& childrenItems, const std::string& extra = "") {
  return plistDoc("<key>aspect</key><integer>1</integer>" + str("designResolution", "{1024,768}") +
                  arr("devices", device("{1024,768}", 1, "hd")) + arr("children", childrenItems) +
                  extra);
}
inline std::string node(const std::string& type, const std::string& name,
                        const std::string& extra = "") {
  return item(str("nodeType", type) + str("name", name) + extra);
}

}  // namespace cf::test::doc
