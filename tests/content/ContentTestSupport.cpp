/*
 * Turns a document source held in memory into a tree that tests can query by path. The text is
 * parsed, turned into a value map, written as plist text and read back, with mistakes from parsing
 * and map building gathered in one list. Any mistake ends the work before writing, which leaves
 * the tree null.
 */
#include "tests/content/ContentTestSupport.h"

#include <gtest/gtest.h>

#include "engine/data/Plist.h"
#include "tools/contentbuild/DocumentParser.h"

namespace cf::content::testing {

Ref* BuiltDocument::object(const std::string& path) const {
  Ref* cur = root.get();
  size_t pos = 0;
  while (cur && pos <= path.size()) {
    size_t slash = path.find('/', pos);
    std::string step =
        path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (auto* d = dynamic_cast<RefDictionary*>(cur)) {
      cur = d->objectForKey(step);
    } else if (auto* a = dynamic_cast<RefArray*>(cur)) {
      char* end = nullptr;
      unsigned long i = std::strtoul(step.c_str(), &end, 10);
      // The whole step must be a number: 1a stops at the a and gives null. The empty check is
      // needed because strtoul reads an empty step as 0.
      cur = (end && *end == 0 && !step.empty()) ? a->getObjectAtIndex(i) : nullptr;
    } else {
      return nullptr;
    }
    if (slash == std::string::npos) break;
    pos = slash + 1;
  }
  return cur;
}

std::string BuiltDocument::at(const std::string& path) const {
  Ref* o = object(path);
  if (!o) return "<missing>";
  if (auto* s = dynamic_cast<RefString*>(o)) return std::string(s->getString());
  if (dynamic_cast<RefDictionary*>(o)) return "<dict>";
  if (dynamic_cast<RefArray*>(o)) return "<array>";
  return "<other>";
}

BuiltDocument buildSource(const std::string& source, const std::string& fileName,
                          const WriteContext* context) {
  BuiltDocument out;
  DocumentModel model = parseDocument(source, fileName, out.errors);
  WriteContext fallback;
  // Loaded once and kept for the whole run, since loading reads the art sources and the contexts
  // hold only a pointer to it.
  static const ArtRegistry art = [] {
    BuildErrors errors;
    ArtRegistry r =
        ArtRegistry::load({CF_CONTENT_SOURCE, "/usr/share/fonts/truetype/dejavu"}, errors);
    for (const BuildError& e : errors) ADD_FAILURE() << e.format();
    return r;
  }();
  fallback.art = &art;
  fallback.assetFiles = {"zone1.lhasset"};
  // A caller's context replaces the fallback entirely, so it has to bring its own art and asset
  // names.
  ValueMap map = buildDocumentMap(model, context ? *context : fallback, out.errors);
  if (!out.errors.empty()) return out;
  out.xml = plist::writeValueMapToString(map);
  std::string error;
  out.root = plist::readDictionaryFromString(out.xml, &error);
  // The reader hands the tree out autoreleased; the document keeps it alone,
  // so tests without a pool of their own leave nothing behind.
  AutoreleasePool::getInstance()->clear();
  return out;
}

std::string errorsText(const BuildErrors& errors) {
  std::string s;
  for (const auto& e : errors) s += e.format() + "\n";
  return s;
}

}  // namespace cf::content::testing
