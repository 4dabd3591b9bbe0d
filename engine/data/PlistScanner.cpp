/*
 * Turns the bytes of a plain property list into nested reference-counted containers in one forward
 * pass. scanDictionary checks the size and hands over to a Scanner, whose cursor p_ moves from the
 * prolog through the plist tag into the root dict; dict and array call value for their children,
 * and value calls them back when containers nest. Finished children wait on two stacks shared by
 * all levels until their container closes and takes them. Text that needs decoding goes through
 * one shared buffer, so a decoded view lasts only until the next decode. Input it cannot take ends
 * the scan with nullptr.
 */
#include "engine/data/PlistScanner.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/RefStringArena.h"
#include "engine/data/Plist.h"

namespace cf::plist::detail {

namespace {

// One table lookup per byte in the loops that touch every byte.
enum : unsigned char { SPACE = 1, LETTER = 2, TEXT_END = 4 };

// Built at compile time. A byte may carry several bits: '\r' gets SPACE and TEXT_END, 1 | 4 = 5.
// Bytes from 0x80 up keep 0, so UTF-8 text stays inside a plain run and never counts as a tag
// letter.
constexpr std::array<unsigned char, 256> kClasses = [] {
  std::array<unsigned char, 256> t{};
  for (char c : {' ', '\t', '\n', '\r'}) t[static_cast<unsigned char>(c)] |= SPACE;
  for (int c = 'a'; c <= 'z'; ++c) t[std::size_t(c)] |= LETTER;
  for (int c = 'A'; c <= 'Z'; ++c) t[std::size_t(c)] |= LETTER;
  // Bytes that end a plain run of leaf text.
  for (char c : {'<', '&', '\r', '\0'}) t[static_cast<unsigned char>(c)] |= TEXT_END;
  return t;
}();

// Tag names are a few bytes long: a plain loop beats a library call.
bool sameBytes(const char* a, const char* b, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// The cast matters where char is signed: a byte such as 0xC3 would otherwise become a negative
// index.
bool is(char c, unsigned char cls) {
  return kClasses[static_cast<unsigned char>(c)] & cls;
}
bool isSpace(char c) {
  return is(c, SPACE);
}
bool isLetter(char c) {
  return is(c, LETTER);
}
bool isAttributeNameChar(char c) {
  return isLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == ':' || c == '-' || c == '.';
}

enum class Kind { STRING, TRUE_, FALSE_, DICT, ARRAY, KEY, OTHER };

// Branching on the length first limits the compares to names of that length. Real, integer, date
// and data share STRING with string because their text is kept as written.
Kind kindOf(std::string_view name) {
  switch (name.size()) {
    case 3:
      if (name == "key") return Kind::KEY;
      break;
    case 4:
      if (name == "dict") return Kind::DICT;
      if (name == "real" || name == "date" || name == "data") return Kind::STRING;
      if (name == "true") return Kind::TRUE_;
      break;
    case 5:
      if (name == "array") return Kind::ARRAY;
      if (name == "false") return Kind::FALSE_;
      break;
    case 6:
      if (name == "string") return Kind::STRING;
      break;
    case 7:
      if (name == "integer") return Kind::STRING;
      break;
    default:
      break;
  }
  return Kind::OTHER;
}

// Every member function returns false to step aside; the scanner never
// reports errors of its own.
class Scanner {
 public:
  Scanner(const char* data, std::size_t size) : p_(data), end_(data + size) {}

  RefDictionary* run() {
    if (!prolog()) return nullptr;
    std::string_view name;
    bool selfClosed = false;
    if (!openTag(name, selfClosed) || name != "plist" || selfClosed) return nullptr;
    skipSpace();
    if (end_ - p_ < 2 || p_[0] != '<' || !isLetter(p_[1])) return nullptr;
    ++p_;
    std::string_view rootName;
    if (!openTag(rootName, selfClosed) || rootName != "dict") return nullptr;
    RefPtr<RefDictionary> root = RefPtr<RefDictionary>::adopt(new RefDictionary());
    if (!selfClosed && !dict(root.get(), 1)) return nullptr;
    skipSpace();
    if (!closeTag("plist")) return nullptr;
    skipSpace();
    if (p_ != end_) return nullptr;
    RefDictionary* result = root.get();
    // The extra reference outlives the RefPtr, which drops its own on return, so the caller gets
    // exactly one.
    result->retain();
    return result;
  }

 private:
  void skipSpace() {
    const char* q = p_;
    while (q != end_ && isSpace(*q)) ++q;
    p_ = q;
  }

  // The tags documents are made of, matched whole by one compare: a byte
  // loop over names of varying length mispredicts its exit every time.
  bool commonTag(std::string_view& name, bool& selfClosed) {
    struct Tag {
      std::string_view text;  // name and the end of the tag
      std::size_t nameLength;
    };
    static constexpr Tag kTags[] = {
        {"key>", 3},  {"string>", 6},  {"dict>", 4},  {"array>", 5},
        {"real>", 4}, {"integer>", 7}, {"true/>", 4}, {"false/>", 5},
    };
    const Tag* tag = nullptr;
    // Reads a byte at once, so the caller must make sure p_ is not at the end. The first letter
    // picks the single candidate, since the eight names start with different letters. A miss, such
    // as an attribute or a space before '>', is no error: p_ has not moved and openTag reads the
    // tag the long way.
    switch (*p_) {
      case 'k':
        tag = &kTags[0];
        break;
      case 's':
        tag = &kTags[1];
        break;
      case 'd':
        tag = &kTags[2];
        break;
      case 'a':
        tag = &kTags[3];
        break;
      case 'r':
        tag = &kTags[4];
        break;
      case 'i':
        tag = &kTags[5];
        break;
      case 't':
        tag = &kTags[6];
        break;
      case 'f':
        tag = &kTags[7];
        break;
      default:
        return false;
    }
    std::size_t n = tag->text.size();
    if (std::size_t(end_ - p_) < n || !sameBytes(p_, tag->text.data(), n)) return false;
    name = tag->text.substr(0, tag->nameLength);
    // For "true/>" n is 6 and byte 4 is '/'; for "dict>" n is 5 and byte 3 is 't', so not
    // self-closed.
    selfClosed = tag->text[n - 2] == '/';
    p_ += n;
    return true;
  }

  bool startsWith(std::string_view s) const {
    return std::size_t(end_ - p_) >= s.size() && std::memcmp(p_, s.data(), s.size()) == 0;
  }

  // An optional XML declaration at the very start, blank space, an optional
  // plist DOCTYPE, blank space; leaves p_ after the '<' of the root element.
  bool prolog() {
    // The blank after the name keeps other processing instructions, such as xml-stylesheet, from
    // passing as the declaration.
    if (startsWith("<?xml") && end_ - p_ > 5 && isSpace(p_[5])) {
      const char* close = find(p_ + 5, "?>");
      if (!close) return false;
      p_ = close + 2;
    }
    skipSpace();
    if (startsWith("<!DOCTYPE")) {
      p_ += 9;
      if (p_ == end_ || !isSpace(*p_)) return false;
      skipSpace();
      if (!startsWith("plist")) return false;
      // Quoted identifiers may hold '>'; an internal subset or markup inside
      // goes to the full reader.
      char quote = 0;
      for (; p_ != end_; ++p_) {
        char c = *p_;
        if (c == '\0') return false;
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '[' || c == '<') {
          return false;
        } else if (c == '>') {
          break;
        }
      }
      if (p_ == end_) return false;
      ++p_;
      skipSpace();
    }
    if (end_ - p_ < 2 || p_[0] != '<' || !isLetter(p_[1])) return false;
    ++p_;
    return true;
  }

  const char* find(const char* from, std::string_view what) const {
    for (const char* q = from; end_ - q >= std::ptrdiff_t(what.size()); ++q) {
      if (*q == '\0') return nullptr;
      if (std::memcmp(q, what.data(), what.size()) == 0) return q;
    }
    return nullptr;
  }

  // p_ just after '<'. Reads the name and skips attributes; p_ ends after
  // '>' or "/>".
  bool openTag(std::string_view& name, bool& selfClosed) {
    if (p_ != end_ && commonTag(name, selfClosed)) return true;
    const char* start = p_;
    const char* q = p_;
    while (q != end_ && isLetter(*q)) ++q;
    p_ = q;
    if (p_ == start) return false;
    name = std::string_view(start, std::size_t(p_ - start));
    // Each round handles either the end of the tag or one attribute. Values are skipped, not kept;
    // an attribute needs blank space before it, so a="1"b="2" fails at the check after the closing
    // quote.
    for (;;) {
      if (p_ == end_) return false;
      if (*p_ == '>') {
        ++p_;
        selfClosed = false;
        return true;
      }
      if (*p_ == '/') {
        if (end_ - p_ < 2 || p_[1] != '>') return false;
        p_ += 2;
        selfClosed = true;
        return true;
      }
      if (!isSpace(*p_)) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == '>' || *p_ == '/') continue;
      // name="value" or name='value'
      const char* attr = p_;
      while (p_ != end_ && isAttributeNameChar(*p_)) ++p_;
      if (p_ == attr || !isLetter(*attr)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != '=') return false;
      ++p_;
      skipSpace();
      if (p_ == end_ || (*p_ != '"' && *p_ != '\'')) return false;
      char quote = *p_++;
      for (; p_ != end_ && *p_ != quote; ++p_)
        if (*p_ == '<' || *p_ == '&' || *p_ == '\0') return false;
      if (p_ == end_) return false;
      ++p_;
      if (p_ != end_ && !isSpace(*p_) && *p_ != '>' && *p_ != '/') return false;
    }
  }

  // p_ at '<' of "</name>".
  bool closeTag(std::string_view name) {
    // The 3 counts "</" and '>'. Matching the name alone would let "</dictx>" close a dict; the
    // '>' test after optional blanks refuses it.
    if (std::size_t(end_ - p_) < name.size() + 3 || p_[0] != '<' || p_[1] != '/' ||
        !sameBytes(p_ + 2, name.data(), name.size()))
      return false;
    p_ += 2 + name.size();
    skipSpace();
    if (p_ == end_ || *p_ != '>') return false;
    ++p_;
    return true;
  }

  // Inside a container: skips blank space; true with `child` set when an
  // element starts (p_ after its '<'), true with `child` clear after the
  // container's own closing tag.
  bool next(std::string_view container, bool& child) {
    skipSpace();
    if (end_ - p_ < 2 || *p_ != '<') return false;
    if (p_[1] == '/') {
      child = false;
      return closeTag(container);
    }
    if (!isLetter(p_[1])) return false;
    ++p_;
    child = true;
    return true;
  }

  // The text of a leaf up to its closing tag, with line ends and the named
  // entities decoded as the XML reader does; p_ after the open tag.
  bool leafText(std::string_view name, std::string_view& out) {
    const char* start = p_;
    const char* run = p_;
    while (run != end_ && !is(*run, TEXT_END)) ++run;
    // Text without '&', '\r' or NUL is returned as a view into the input, with no copy.
    if (run != end_ && *run == '<') {
      p_ = run;
      if (!closeTag(name)) return false;
      out = std::string_view(start, std::size_t(run - start));
      return true;
    }
    const char* lt = static_cast<const char*>(std::memchr(run, '<', std::size_t(end_ - run)));
    if (!lt) return false;
    // The first '<' must open this leaf's own closing tag, so a nested element, comment or CDATA
    // section ends the scan. Checking that before decoding also leaves p_ final; the loop works
    // from start to lt.
    p_ = lt;
    if (!closeTag(name)) return false;
    scratch_.clear();
    for (const char* q = start; q != lt; ++q) {
      char c = *q;
      if (c == '\0') return false;
      if (c == '\r') {
        scratch_ += '\n';
        if (q + 1 != lt && q[1] == '\n') ++q;
      } else if (c == '&') {
        std::string_view rest(q, std::size_t(lt - q));
        static constexpr std::pair<std::string_view, char> kEntities[] = {
            {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool known = false;
        for (const auto& [entity, ch] : kEntities) {
          if (rest.substr(0, entity.size()) == entity) {
            scratch_ += ch;
            // Stops on the ';' because the loop's own ++q steps past it: "&amp;" moves q by 4,
            // then 1.
            q += entity.size() - 1;
            known = true;
            break;
          }
        }
        if (!known && !characterReference(rest, q)) return false;
      } else {
        scratch_ += c;
      }
    }
    out = scratch_;
    return true;
  }

  // "&#N;" or "&#xH;" at the start of `rest` (which begins at *q): appends
  // the character as UTF-8 and moves q to the ';'. The writer spells
  // carriage returns so.
  bool characterReference(std::string_view rest, const char*& q) {
    if (rest.size() < 4 || rest[1] != '#') return false;
    bool hex = rest[2] == 'x';
    std::size_t i = hex ? 3 : 2;
    std::uint32_t code = 0;
    std::size_t digits = 0;
    for (; i < rest.size() && rest[i] != ';'; ++i, ++digits) {
      char c = rest[i];
      unsigned d;
      if (c >= '0' && c <= '9')
        d = unsigned(c - '0');
      else if (hex && c >= 'a' && c <= 'f')
        d = unsigned(c - 'a' + 10);
      else if (hex && c >= 'A' && c <= 'F')
        d = unsigned(c - 'A' + 10);
      else
        return false;
      // Seven digits at most keep code within 32 bits: the largest values are 0xFFFFFFF and
      // 9999999. Leading zeros count as digits too.
      if (digits == 7) return false;
      code = code * (hex ? 16 : 10) + d;
    }
    if (i == rest.size() || digits == 0) return false;
    // NUL, values above the Unicode range and surrogate halves are not characters a document may
    // name.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    if (code < 0x80) {
      scratch_ += char(code);
    } else if (code < 0x800) {
      scratch_ += char(0xC0 | (code >> 6));
      scratch_ += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      // Three-byte example: "&#8364;" is 0x20AC, giving 0xE2 0x82 0xAC.
      scratch_ += char(0xE0 | (code >> 12));
      scratch_ += char(0x80 | ((code >> 6) & 0x3F));
      scratch_ += char(0x80 | (code & 0x3F));
    } else {
      scratch_ += char(0xF0 | (code >> 18));
      scratch_ += char(0x80 | ((code >> 12) & 0x3F));
      scratch_ += char(0x80 | ((code >> 6) & 0x3F));
      scratch_ += char(0x80 | (code & 0x3F));
    }
    q += i;
    return true;
  }

  // A value element whose open tag has been read.
  RefPtr<Ref> value(std::string_view name, bool selfClosed, int depth) {
    switch (kindOf(name)) {
      case Kind::DICT: {
        // The limit applies to containers only: a leaf inside a dictionary at depth 512 gets depth
        // 513 and is still read, while a dictionary there is refused.
        if (depth > kMaxDepth) return nullptr;
        RefPtr<RefDictionary> d = RefPtr<RefDictionary>::adopt(new RefDictionary());
        if (!selfClosed && !dict(d.get(), depth)) return nullptr;
        return d;
      }
      case Kind::ARRAY: {
        if (depth > kMaxDepth) return nullptr;
        RefPtr<RefArray> a = RefPtr<RefArray>::adopt(new RefArray());
        if (!selfClosed && !array(a.get(), depth)) return nullptr;
        return a;
      }
      case Kind::TRUE_:
      case Kind::FALSE_: {
        if (!selfClosed && !closeTag(name)) return nullptr;
        return RefPtr<Ref>::adopt(strings_.make(name.size() == 4 ? "true" : "false"));
      }
      case Kind::STRING: {
        if (selfClosed) return RefPtr<Ref>::adopt(strings_.make({}));
        std::string_view text;
        if (!leafText(name, text)) return nullptr;
        return RefPtr<Ref>::adopt(strings_.make(text));
      }
      case Kind::KEY:
      case Kind::OTHER:
        break;
    }
    // A key or an unknown element in a value's place ends the scan.
    return nullptr;
  }

  // Reads key and value pairs up to the closing tag and hands them to out in one go. Entries from
  // base upward belong to this level; lower ones are the unfinished entries of enclosing
  // dictionaries and must stay untouched.
  bool dict(RefDictionary* out, int depth) {
    if (depth > kMaxDepth) return false;
    std::size_t base = entries_.size();
    bool ok = true;
    for (;;) {
      bool child = false;
      if (!next("dict", child)) {
        ok = false;
        break;
      }
      if (!child) break;
      std::string_view name;
      bool selfClosed = false;
      if (!openTag(name, selfClosed) || name != "key") {
        ok = false;
        break;
      }
      std::string_view key;
      if (!selfClosed && !leafText(name, key)) {
        ok = false;
        break;
      }
      // The key goes straight into its slot; the value's own entries, if it
      // is a dictionary, are stacked above it and gone before it is stored.
      std::size_t slot = entries_.size();
      // The key view may point into scratch_, which decoding the value would overwrite, so it is
      // stored before the value is read.
      entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple());
      if (!next("dict", child) || !child || !openTag(name, selfClosed)) {
        ok = false;
        break;
      }
      RefPtr<Ref> v = value(name, selfClosed, depth + 1);
      if (!v) {
        ok = false;
        break;
      }
      // Indexed again because nested dictionaries may have grown the vector and moved its storage.
      // With one finished entry in the root, slot is 1; a nested dictionary of three uses 2 to 4,
      // shrinks the stack back to size 2, and then lands in entry 1.
      entries_[slot].second = std::move(v);
    }
    if (ok) out->adoptEntries(entries_.data() + base, entries_.data() + entries_.size());
    // Done on failure too: it drops what this level stacked, so the enclosing level finds its own
    // entries on top.
    entries_.resize(base);
    return ok;
  }

  // Works like dict, with items_ as the stack. Elements keep document order; one element that
  // cannot be read fails the whole array.
  bool array(RefArray* out, int depth) {
    if (depth > kMaxDepth) return false;
    std::size_t base = items_.size();
    bool ok = true;
    for (;;) {
      bool child = false;
      if (!next("array", child)) {
        ok = false;
        break;
      }
      if (!child) break;
      std::string_view name;
      bool selfClosed = false;
      if (!openTag(name, selfClosed)) {
        ok = false;
        break;
      }
      RefPtr<Ref> v = value(name, selfClosed, depth + 1);
      if (!v) {
        ok = false;
        break;
      }
      items_.push_back(std::move(v));
    }
    if (ok) out->adoptObjects(items_.data() + base, items_.data() + items_.size());
    items_.resize(base);
    return ok;
  }

  const char* p_;
  const char* end_;
  // Decoded leaf text; leafText clears it on each use that needs decoding, so views into it must
  // be used up before the next leaf.
  std::string scratch_;
  RefStringArena strings_;
  // Stacks for dict and array. Sharing one vector across levels avoids a temporary vector per
  // container; each level restores the size it found.
  std::vector<RefDictionary::Entry> entries_;
  std::vector<RefPtr<Ref>> items_;
};

}  // namespace

RefDictionary* scanDictionary(const char* data, std::size_t size) {
  // The limit is inclusive; an oversized document is refused before a byte is read.
  if (size == 0 || size > kMaxFileSize) return nullptr;
  return Scanner(data, size).run();
}

}  // namespace cf::plist::detail
