#pragma once
// Shared pieces of the document source tables: value kinds and their
// conversion to document values, typed key tables, and error reporting.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "tools/contentbuild/BuildError.h"
#include "tools/contentbuild/SourceTree.h"

namespace cf::content {

// What an attribute's text must look like, and what the document stores.
enum class Kind { String, Number, Integer, Bool, Point, Size, Scale, Color, Names, Enum };

struct EnumName {
  const char* name;
  int value;
};

// The text a kind expects, for messages ("x,y", "a number").
const char* expectedText(Kind k);

// Text to document value: points, sizes and colours become their document
// texts, whole numbers integers; nullopt when the text is malformed.
std::optional<Value> convert(Kind kind, const std::string& text,
                             const std::vector<EnumName>* names = nullptr);

struct TypedKeyRule {
  const char* key;
  Kind kind;
  const char* docKey;
  Value defaultValue;  // written when the source leaves the key out
  const std::vector<EnumName>* names = nullptr;
};

// Collects "file:line: message" problems for one source file.
class SourceErrors {
 public:
  SourceErrors(const std::string& file, BuildErrors& errors) : file_(file), errors_(errors) {}
  void error(int line, std::string message) {
    errors_.push_back({file_, line, std::move(message)});
  }
  void noChildren(const SourceLine& line) {
    if (!line.children.empty())
      error(line.children.front().line, "'" + line.keyword + "' takes no indented lines");
  }
  const std::string& file() const { return file_; }

 private:
  const std::string& file_;
  BuildErrors& errors_;
};

// Applies `rules` to the line's key=value attributes into `out` (unknown or
// repeated keys and bad values are errors), then writes the defaults of the
// keys left out. `what` names the line in messages.
void applyTypedKeys(const SourceLine& line, const char* what, const TypedKeyRule* rules,
                    size_t count, ValueMap& out, SourceErrors& errors);

std::string joinKeywords(const std::vector<std::string>& words);

}  // namespace cf::content
