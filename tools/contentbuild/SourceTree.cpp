/*
 * Reads indented text into a tree of lines, each split into a keyword, words and attributes.
 * parseSourceTree cuts the text into lines and finds each one's parent through a stack of open
 * lines; parseLine sorts the tokens that tokenize produces. A line that fails is recorded in
 * errors and left out of the tree, and reading goes on with the next one. Meaning is not checked
 * here: any keyword or attribute name is accepted.
 */
#include "tools/contentbuild/SourceTree.h"

namespace cf::content {

namespace {

struct Token {
  std::string text;
  bool startsQuoted = false;
  // Only the first such '=' is kept, so a=b=c splits into a and b=c.
  size_t equals = std::string::npos;  // position of an unquoted '=' in text
};

bool tokenize(std::string_view s, std::vector<Token>& out, std::string& error) {
  size_t i = 0;
  while (true) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) return true;
    // The test runs only where a token starts and needs a space or the end after '#', so
    // color=#ff0000 and a separate #ff0000 both survive as text.
    if (s[i] == '#' && (i + 1 == s.size() || s[i + 1] == ' ')) return true;
    Token tok;
    tok.startsQuoted = s[i] == '"';
    while (i < s.size() && s[i] != ' ') {
      // Quotes may open in the middle of a token and are dropped from the text: name="a = b" gives
      // the single token name=a = b with equals at 4. An '=' inside quotes is never recorded.
      if (s[i] == '"') {
        ++i;
        while (i < s.size() && s[i] != '"') {
          // A backslash makes the next character literal, whatever it is, so an escaped quote does
          // not end the text.
          if (s[i] == '\\' && i + 1 < s.size()) ++i;
          tok.text += s[i++];
        }
        if (i >= s.size()) {
          error = "unterminated quoted text";
          return false;
        }
        ++i;
      } else {
        if (s[i] == '=' && tok.equals == std::string::npos) tok.equals = tok.text.size();
        tok.text += s[i++];
      }
    }
    out.push_back(std::move(tok));
  }
}

bool parseLine(std::string_view text, SourceLine& out, std::string& error) {
  std::vector<Token> tokens;
  if (!tokenize(text, tokens, error)) return false;
  for (size_t k = 0; k < tokens.size(); ++k) {
    Token& t = tokens[k];
    // The first token is the keyword even if it contains '='. A later token that starts with a
    // quote or with '=' is a positional word.
    if (k == 0) {
      out.keyword = t.text;
    } else if (!t.startsQuoted && t.equals != std::string::npos && t.equals > 0) {
      out.attributes.push_back({t.text.substr(0, t.equals), t.text.substr(t.equals + 1)});
    } else {
      out.words.push_back(t.text);
    }
  }
  return true;
}

}  // namespace

SourceLine parseSourceTree(std::string_view text, const std::string& fileName,
                           BuildErrors& errors) {
  SourceLine root;
  // Below any real indent, so the loop that pops open lines always stops at the root.
  root.indent = -1;
  // The chain of lines that may still receive children, innermost last.
  // Pointers stay valid: only the innermost open line's vector grows.
  std::vector<SourceLine*> open{&root};
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);

    size_t indent = 0;
    while (indent < raw.size() && raw[indent] == ' ') ++indent;
    std::string_view body = raw.substr(indent);
    if (body.empty() || body.front() == '#') continue;
    if (body.front() == '\t') {
      errors.push_back({fileName, lineNo, "tab in indentation; indent with spaces"});
      continue;
    }

    SourceLine line;
    line.line = lineNo;
    line.indent = static_cast<int>(indent);
    std::string error;
    if (!parseLine(body, line, error)) {
      errors.push_back({fileName, lineNo, error});
      continue;
    }
    // A line made up of just "" gets this far with an empty keyword and is dropped.
    if (line.keyword.empty()) continue;

    while (line.indent <= open.back()->indent) open.pop_back();
    // The first child sets the column for its siblings. With indents 0, 4, 2 the third line pops
    // the second, finds the first as its parent, and is refused because that parent's last child
    // stands at 4.
    SourceLine* parent = open.back();
    // A line must line up with its siblings; a dedent to a column no
    // enclosing line uses leaves the parent a guess, so refuse it.
    if (!parent->children.empty() && parent->children.back().indent != line.indent) {
      errors.push_back({fileName, lineNo, "indentation does not match any enclosing line"});
      continue;
    }
    parent->children.push_back(std::move(line));
    open.push_back(&parent->children.back());
  }
  return root;
}

}  // namespace cf::content
