#pragma once
// First pass over a content source: lines become a tree by indentation.
// Each line is a keyword, positional words and key=value attributes:
//
//   sprite OrvaneLogo image=OrvaneLogo.png pos=0.5,0.5
//     anim Wave fps=30 frames=60 active
//
// '#' starting a line, or " # " inside one, begins a comment. Values holding
// spaces are quoted ("two words"); inside quotes \" and \\ escape. Tabs are
// refused for indentation because their width is ambiguous.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/contentbuild/BuildError.h"

namespace cf::content {

struct SourceAttribute {
  std::string key;
  std::string value;
};

struct SourceLine {
  int line = 0;
  int indent = 0;
  std::string keyword;
  std::vector<std::string> words;           // positional words and bare flags after the keyword
  std::vector<SourceAttribute> attributes;  // key=value in source order
  std::vector<SourceLine> children;
};

// Parses the whole text; the returned root has line 0 and holds the top-level
// lines as children. Problems are appended to errors (with fileName).
SourceLine parseSourceTree(std::string_view text, const std::string& fileName, BuildErrors& errors);

}  // namespace cf::content
