#pragma once
// Shared helpers: build a document source in memory and read it back the way
// the runtime does (engine plist reader, every leaf a text).

#include <string>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/DocumentWriter.h"

namespace cf::content::testing {

struct BuiltDocument {
  BuildErrors errors;
  std::string xml;
  RefPtr<RefDictionary> root;  // null when errors or unreadable
  // Leaf text at a path like "children/1/children/0/alpha"; "<missing>" when
  // a step does not exist, "<dict>"/"<array>" for containers.
  std::string at(const std::string& path) const;
  Ref* object(const std::string& path) const;
};

// Parses `source` as the file `fileName` (e.g. "t.scene") with the game's art
// and the given asset documents known, writes it and reads it back.
BuiltDocument buildSource(const std::string& source, const std::string& fileName = "t.scene",
                          const WriteContext* context = nullptr);

std::string errorsText(const BuildErrors& errors);

}  // namespace cf::content::testing
