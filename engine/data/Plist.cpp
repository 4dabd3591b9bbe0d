#include "engine/data/Plist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <limits>
#include <pugixml.hpp>
#include <type_traits>
#include <vector>

#include "engine/base/InputExcerpt.h"
#include "engine/base/RefStringArena.h"
#include "engine/data/FileIO.h"
#include "engine/data/XmlNodeView.h"

namespace cf::plist {

namespace {

constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n";

// Element names compared in place: no strlen per node.
template <std::size_t N>
bool named(const char* name, const char (&literal)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (name[i] != literal[i]) return false;
  return true;
}

bool isBlank(const char* s) {
  for (; *s; ++s)
    if (!(*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r')) return false;
  return true;
}

// Parses the XML and checks the outer shape; on success `root` is the <dict>
// directly under <plist>. Conversion into containers is left to the builders
// so that both reading forms share one set of rules.
class Reader {
 public:
  // Joined texts are kept in `arena` when there is one (its dictionaries and
  // strings view them), here otherwise.
  explicit Reader(std::string source, RefStringArena* arena = nullptr)
      : source_(std::move(source)), arena_(arena) {}

  bool open(std::string_view xml, pugi::xml_node& root) {
    return open(const_cast<char*>(xml.data()), xml.size(), false, root);
  }

  // With `inplace` the parser cuts its strings out of `data` itself, which
  // then has to outlive the reader, instead of copying the whole document.
  bool open(char* data, std::size_t size, bool inplace, pugi::xml_node& root) {
    if (size > kMaxFileSize) return fail("document too large (" + std::to_string(size) + " bytes)");
    if (size == 0) return fail("empty document");
    // Single whitespace-only text children are kept so that <string> </string>
    // reads as written; blank text between container elements is skipped.
    // An element's first text is kept in the element itself: a leaf costs one
    // node instead of two, and is read without visiting a child.
    unsigned options = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol |
                       pugi::parse_doctype | pugi::parse_ws_pcdata_single |
                       pugi::parse_embed_pcdata;
    pugi::xml_parse_result r =
        inplace ? doc_.load_buffer_inplace(data, size, options, pugi::encoding_utf8)
                : doc_.load_buffer(data, size, options, pugi::encoding_utf8);
    if (!r)
      return fail(std::string("malformed XML at offset ") + std::to_string(r.offset) + ": " +
                  r.description());
    pugi::xml_node plistNode;
    for (pugi::xml_node n : doc_.children()) {
      switch (n.type()) {
        case pugi::node_doctype:
          if (!checkDoctype(n.value())) return false;
          break;
        case pugi::node_element:
          if (plistNode) return fail("more than one root element");
          plistNode = n;
          break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
          if (!isBlank(n.value())) return fail("text outside the root element");
          break;
        default:
          break;
      }
    }
    if (!plistNode) return fail("no root element");
    if (std::string_view(plistNode.name()) != "plist")
      return fail("root element is <" + inputExcerpt(plistNode.name()) + ">, not <plist>");
    if (!isBlank(plistNode.value())) return fail("text directly inside <plist>");
    for (pugi::xml_node n : plistNode.children()) {
      if (n.type() == pugi::node_element) {
        if (root) return fail("<plist> holds more than one value");
        root = n;
      } else if ((n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) &&
                 !isBlank(n.value())) {
        return fail("text directly inside <plist>");
      }
    }
    if (!root) return fail("<plist> is empty");
    if (std::string_view(root.name()) != "dict")
      return fail("root value is <" + inputExcerpt(root.name()) + ">, not <dict>");
    return true;
  }

  bool fail(const std::string& reason) {
    if (error_.empty()) error_ = source_ + ": " + reason;
    return false;
  }
  const std::string& error() const { return error_; }

  // The text of a leaf element: its text and CDATA pieces joined. Fails on
  // element children (a leaf never holds markup). A leaf of one piece (nearly
  // every leaf) is viewed in the parsed document without a copy; pieces are
  // joined into a text kept as long as the document's.
  bool leafText(XmlNodeView leaf, std::string_view& out) {
    // The leading text sits in the element; further pieces (CDATA, or text
    // after them) are children. An empty view has type node_null: testing
    // the type doubles as the presence test.
    const char* head = leaf.value();
    XmlNodeView first = leaf.firstChild();
    pugi::xml_node_type type = first.type();
    if (type == pugi::node_null) [[likely]] {
      out = head;
      return true;
    }
    if (*head == 0 && (type == pugi::node_pcdata || type == pugi::node_cdata) &&
        first.nextSibling().type() == pugi::node_null) {
      out = first.value();
      return true;
    }
    std::string joined = head;
    for (XmlNodeView n = first; type != pugi::node_null; n = n.nextSibling(), type = n.type()) {
      if (type == pugi::node_pcdata || type == pugi::node_cdata)
        joined += n.value();
      else if (type == pugi::node_element)
        return fail("element <" + inputExcerpt(n.name()) + "> inside <" +
                    inputExcerpt(leaf.name()) + ">");
    }
    out = keep(std::move(joined));
    return true;
  }

  // Walks a container's element children, checking that only blank text
  // lies between them; calls f(element, elementName).
  template <class F>
  bool forEachElement(XmlNodeView container, F&& f) {
    if (!isBlank(container.value()))
      return fail("stray text inside <" + inputExcerpt(container.name()) + ">");
    XmlNodeView n = container.firstChild();
    for (pugi::xml_node_type type = n.type(); type != pugi::node_null;
         n = n.nextSibling(), type = n.type()) {
      if (type == pugi::node_element) {
        if (!f(n, n.name())) return false;
      } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !isBlank(n.value())) {
        return fail("stray text inside <" + inputExcerpt(container.name()) + ">");
      }
    }
    return true;
  }

  // Pairs the children of a <dict> as key, value; calls f(key, valueNode,
  // valueName). The key view stays valid as long as the parsed text.
  template <class F>
  bool forEachEntry(XmlNodeView dict, F&& f) {
    XmlNodeView pendingKey;
    std::string_view key;
    bool ok = forEachElement(dict, [&](XmlNodeView n, const char* name) {
      if (named(name, "key")) {
        if (pendingKey) return fail("key \"" + inputExcerpt(key) + "\" has no value");
        if (!leafText(n, key)) return false;
        pendingKey = n;
        return true;
      }
      if (!pendingKey) return fail("<" + inputExcerpt(name) + "> in <dict> without a key");
      pendingKey = XmlNodeView();
      return f(key, n, name);
    });
    if (!ok) return false;
    if (pendingKey) return fail("key \"" + inputExcerpt(key) + "\" has no value");
    return true;
  }

  bool checkDepth(int depth) {
    if (depth > kMaxDepth)
      return fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    return true;
  }

 private:
  bool checkDoctype(const char* value) {
    std::string_view v(value);
    // Only the plain external declaration is accepted: an internal subset can
    // declare entities, which have no place in a property list.
    if (v.find('[') != std::string_view::npos || v.find("<!") != std::string_view::npos)
      return fail("DOCTYPE with an internal subset is not accepted");
    std::size_t i = v.find_first_not_of(" \t\r\n");
    if (i == std::string_view::npos || v.substr(i, 5) != "plist")
      return fail("DOCTYPE is not a property-list DOCTYPE");
    return true;
  }

  std::string_view keep(std::string piece) {
    return arena_ ? arena_->keep(std::move(piece)) : joined_.emplace_back(std::move(piece));
  }

  std::string source_;
  std::string error_;
  RefStringArena* arena_;
  std::deque<std::string> joined_;
  pugi::xml_document doc_;
};

enum class Leaf { STRING, REAL, INTEGER, TRUE_, FALSE_, DATE, DATA, DICT, ARRAY, UNKNOWN };

Leaf kindOf(const char* name) {
  switch (name[0]) {
    case 's':
      if (named(name, "string")) return Leaf::STRING;
      break;
    case 'd':
      if (named(name, "dict")) return Leaf::DICT;
      if (named(name, "date")) return Leaf::DATE;
      if (named(name, "data")) return Leaf::DATA;
      break;
    case 'a':
      if (named(name, "array")) return Leaf::ARRAY;
      break;
    case 'r':
      if (named(name, "real")) return Leaf::REAL;
      break;
    case 'i':
      if (named(name, "integer")) return Leaf::INTEGER;
      break;
    case 't':
      if (named(name, "true")) return Leaf::TRUE_;
      break;
    case 'f':
      if (named(name, "false")) return Leaf::FALSE_;
      break;
    default:
      break;
  }
  return Leaf::UNKNOWN;
}

// ---- RefDictionary form: every leaf is its text ----
//
// Every object is created holding its one reference and handed to its parent
// container, which keeps it: nothing but the root goes through the
// autorelease pool.

// A container's members are collected on a stack shared by every level and
// handed over in one piece: each container allocates its storage once.
// Leaf strings, dictionaries and arrays are made in the arena's blocks
// rather than one allocation each, and view their texts and keys in the
// arena's copy of the document.
struct BuildStacks {
  RefStringArena& arena;
  std::vector<RefDictionary::PendingEntry> entries;
  std::vector<RefPtr<Ref>> items;
};

RefPtr<Ref> buildRef(Reader& rd, BuildStacks& st, XmlNodeView n, const char* name, int depth);

bool fillRefDict(Reader& rd, BuildStacks& st, XmlNodeView dict, RefDictionary* out, int depth) {
  if (!rd.checkDepth(depth)) return false;
  std::vector<RefDictionary::PendingEntry>& stack = st.entries;
  std::size_t base = stack.size();
  bool ok = rd.forEachEntry(dict, [&](std::string_view key, XmlNodeView v, const char* name) {
    RefPtr<Ref> r = buildRef(rd, st, v, name, depth + 1);
    if (!r) return false;
    stack.emplace_back(key, std::move(r));
    return true;
  });
  if (ok) RefStringArena::fill(out, stack.data() + base, stack.data() + stack.size());
  stack.resize(base);
  return ok;
}

RefPtr<Ref> leafRef(BuildStacks& st, std::string_view text) {
  return RefPtr<Ref>::adopt(st.arena.view(text));
}

RefPtr<Ref> buildRef(Reader& rd, BuildStacks& st, XmlNodeView n, const char* name, int depth) {
  // Nearly every value of a document is a <string>.
  switch (named(name, "string") ? Leaf::STRING : kindOf(name)) {
    case Leaf::DICT: {
      RefPtr<RefDictionary> d = RefPtr<RefDictionary>::adopt(st.arena.makeDictionary());
      if (!fillRefDict(rd, st, n, d.get(), depth)) return nullptr;
      return d;
    }
    case Leaf::ARRAY: {
      if (!rd.checkDepth(depth)) return nullptr;
      RefPtr<RefArray> a = RefPtr<RefArray>::adopt(st.arena.makeArray());
      std::vector<RefPtr<Ref>>& stack = st.items;
      std::size_t base = stack.size();
      bool ok = rd.forEachElement(n, [&](XmlNodeView c, const char* childName) {
        if (named(childName, "key")) return rd.fail("<key> inside <array>");
        RefPtr<Ref> r = buildRef(rd, st, c, childName, depth + 1);
        if (!r) return false;
        stack.push_back(std::move(r));
        return true;
      });
      if (ok) a->adoptObjects(stack.data() + base, stack.data() + stack.size());
      stack.resize(base);
      if (!ok) return nullptr;
      return a;
    }
    case Leaf::TRUE_:
      return leafRef(st, "true");
    case Leaf::FALSE_:
      return leafRef(st, "false");
    case Leaf::STRING:
    case Leaf::REAL:
    case Leaf::INTEGER:
    case Leaf::DATE:
    case Leaf::DATA: {
      std::string_view text;
      if (!rd.leafText(n, text)) return nullptr;
      return leafRef(st, text);
    }
    case Leaf::UNKNOWN:
      break;
  }
  rd.fail("unknown element <" + inputExcerpt(name) + ">");
  return nullptr;
}

// The text to read is in arena.text(); the parser cuts it in place, and the
// dictionaries and strings made view it there.
RefDictionary* readDictionary(RefStringArena& arena, const std::string& source,
                              std::string* error) {
  Reader rd(source, &arena);
  pugi::xml_node root;
  RefDictionary* result = nullptr;
  std::string& text = arena.text();
  if (rd.open(text.data(), text.size(), true, root)) {
    RefPtr<RefDictionary> d = RefPtr<RefDictionary>::adopt(arena.makeDictionary());
    BuildStacks stacks{arena, {}, {}};
    if (fillRefDict(rd, stacks, XmlNodeView(root), d.get(), 1)) result = d.autorelease();
  }
  if (!result && error) *error = rd.error();
  return result;
}

// ---- Typed form ----

std::string_view trimmed(std::string_view s) {
  while (!s.empty() &&
         (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// Leading-prefix number reads that do not depend on the C locale.
double parseReal(std::string_view text) {
  std::string_view s = trimmed(text);
  if (s == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (s == "+infinity" || s == "infinity" || s == "inf") return HUGE_VAL;
  if (s == "-infinity" || s == "-inf") return -HUGE_VAL;
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the exponent sign.
    auto e = s.find_first_of("eE");
    bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
    v = tiny ? 0.0 : HUGE_VAL;
  } else if (ec != std::errc()) {
    v = 0;
  }
  (void)ptr;
  return negative ? -v : v;
}

Value parseInteger(std::string_view text) {
  std::string_view s = trimmed(text);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  long long v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) return Value(parseReal(text));
  if (ec != std::errc()) return Value(0);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return Value(double(v));
  return Value(int(v));
}

bool buildValue(Reader& rd, XmlNodeView n, int depth, Value& out);

bool fillValueMap(Reader& rd, XmlNodeView dict, ValueMap& out, int depth) {
  if (!rd.checkDepth(depth)) return false;
  return rd.forEachEntry(dict, [&](std::string_view key, XmlNodeView v, const char*) {
    Value item;
    if (!buildValue(rd, v, depth + 1, item)) return false;
    out[std::string(key)] = std::move(item);
    return true;
  });
}

bool buildValue(Reader& rd, XmlNodeView n, int depth, Value& out) {
  Leaf kind = kindOf(n.name());
  std::string_view text;
  switch (kind) {
    case Leaf::DICT: {
      ValueMap m;
      if (!fillValueMap(rd, n, m, depth)) return false;
      out = Value(std::move(m));
      return true;
    }
    case Leaf::ARRAY: {
      if (!rd.checkDepth(depth)) return false;
      ValueVector v;
      bool ok = rd.forEachElement(n, [&](XmlNodeView c, const char* childName) {
        if (named(childName, "key")) return rd.fail("<key> inside <array>");
        Value item;
        if (!buildValue(rd, c, depth + 1, item)) return false;
        v.push_back(std::move(item));
        return true;
      });
      if (!ok) return false;
      out = Value(std::move(v));
      return true;
    }
    case Leaf::TRUE_:
      out = Value(true);
      return true;
    case Leaf::FALSE_:
      out = Value(false);
      return true;
    case Leaf::REAL:
      if (!rd.leafText(n, text)) return false;
      out = Value(parseReal(text));
      return true;
    case Leaf::INTEGER:
      if (!rd.leafText(n, text)) return false;
      out = parseInteger(text);
      return true;
    case Leaf::STRING:
    case Leaf::DATE:
    case Leaf::DATA:
      if (!rd.leafText(n, text)) return false;
      out = Value(std::string(text));
      return true;
    case Leaf::UNKNOWN:
      break;
  }
  return rd.fail("unknown element <" + inputExcerpt(n.name()) + ">");
}

bool readValueMap(std::string_view xml, const std::string& source, ValueMap& out,
                  std::string* error) {
  out.clear();
  Reader rd(source);
  pugi::xml_node root;
  ValueMap m;
  if (rd.open(xml, root) && fillValueMap(rd, XmlNodeView(root), m, 1)) {
    out = std::move(m);
    return true;
  }
  if (error) *error = rd.error();
  return false;
}

// ---- Writing ----

void appendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      // A raw CR would come back as LF after end-of-line normalisation.
      case '\r':
        out += "&#13;";
        break;
      default:
        // Other control characters cannot appear raw in XML; dropping them
        // would merge "Le\vvel1" into "Level1", so they go as character
        // references, which this reader reads back (NUL ends a text in any
        // reader: there is nothing to write for it).
        if (c == 0) break;
        if (c < 0x20 && c != '\t' && c != '\n') {
          out += "&#" + std::to_string(int(c)) + ";";
          break;
        }
        out += ch;
    }
  }
}

void indent(std::string& out, int depth) {
  out.append(std::size_t(depth), '\t');
}

void appendElement(std::string& out, int depth, const char* tag, std::string_view text,
                   bool escape) {
  indent(out, depth);
  out += '<';
  out += tag;
  out += '>';
  if (escape)
    appendEscaped(out, text);
  else
    out += text;
  out += "</";
  out += tag;
  out += ">\n";
}

template <class T>
std::string shortestNumber(T v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "+infinity" : "-infinity";
  char buf[64];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return "0";
  return std::string(buf, ptr);
}

// A written document is the same whatever order its dictionaries hold.
template <class Map>
auto inKeyOrder(const Map& m) {
  std::vector<const std::remove_reference_t<decltype(*m.begin())>*> entries;
  for (const auto& e : m) entries.push_back(&e);
  std::sort(entries.begin(), entries.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

bool writeRef(std::string& out, const Ref* r, int depth);

bool writeRefDict(std::string& out, const RefDictionary* d, int depth) {
  if (depth > kMaxDepth) return false;
  if (d->count() == 0) {
    indent(out, depth - 1);
    out += "<dict/>\n";
    return true;
  }
  indent(out, depth - 1);
  out += "<dict>\n";
  for (const auto* entry : inKeyOrder(*d)) {
    const auto& [key, value] = *entry;
    // Unsupported leaf types are skipped together with their key.
    auto* obj = value.get();
    if (!dynamic_cast<const RefString*>(obj) && !dynamic_cast<const RefDictionary*>(obj) &&
        !dynamic_cast<const RefArray*>(obj))
      continue;
    appendElement(out, depth, "key", key, true);
    if (!writeRef(out, obj, depth + 1)) return false;
  }
  indent(out, depth - 1);
  out += "</dict>\n";
  return true;
}

// `depth` is the nesting level of the value; its tags are indented one less.
bool writeRef(std::string& out, const Ref* r, int depth) {
  if (auto* s = dynamic_cast<const RefString*>(r)) {
    appendElement(out, depth - 1, "string", s->getString(), true);
    return true;
  }
  if (auto* d = dynamic_cast<const RefDictionary*>(r)) return writeRefDict(out, d, depth);
  if (auto* a = dynamic_cast<const RefArray*>(r)) {
    if (depth > kMaxDepth) return false;
    indent(out, depth - 1);
    if (a->count() == 0) {
      out += "<array/>\n";
      return true;
    }
    out += "<array>\n";
    for (const auto& item : *a)
      if (!writeRef(out, item.get(), depth + 1)) return false;
    indent(out, depth - 1);
    out += "</array>\n";
    return true;
  }
  // Foreign object types in an array have no plist form; an empty string
  // keeps the positions of the items after it.
  appendElement(out, depth - 1, "string", "", false);
  return true;
}

bool writeValue(std::string& out, const Value& v, int depth);

bool writeMap(std::string& out, const ValueMap& m, int depth) {
  if (depth > kMaxDepth) return false;
  indent(out, depth - 1);
  if (m.empty()) {
    out += "<dict/>\n";
    return true;
  }
  out += "<dict>\n";
  for (const auto* e : inKeyOrder(m)) {
    appendElement(out, depth, "key", e->first, true);
    if (!writeValue(out, e->second, depth + 1)) return false;
  }
  indent(out, depth - 1);
  out += "</dict>\n";
  return true;
}

bool writeValue(std::string& out, const Value& v, int depth) {
  switch (v.getType()) {
    case Value::Type::MAP:
      return writeMap(out, v.asValueMap(), depth);
    case Value::Type::VECTOR: {
      if (depth > kMaxDepth) return false;
      const ValueVector& vec = v.asValueVector();
      indent(out, depth - 1);
      if (vec.empty()) {
        out += "<array/>\n";
        return true;
      }
      out += "<array>\n";
      for (const Value& item : vec)
        if (!writeValue(out, item, depth + 1)) return false;
      indent(out, depth - 1);
      out += "</array>\n";
      return true;
    }
    case Value::Type::BOOLEAN:
      indent(out, depth - 1);
      out += v.asBool() ? "<true/>\n" : "<false/>\n";
      return true;
    case Value::Type::INTEGER:
      appendElement(out, depth - 1, "integer", std::to_string(v.asInt()), false);
      return true;
    case Value::Type::FLOAT:
      appendElement(out, depth - 1, "real", shortestNumber(v.asFloat()), false);
      return true;
    case Value::Type::DOUBLE:
      appendElement(out, depth - 1, "real", shortestNumber(v.asDouble()), false);
      return true;
    case Value::Type::STRING:
      appendElement(out, depth - 1, "string", v.asString(), true);
      return true;
    case Value::Type::NONE:
      appendElement(out, depth - 1, "string", "", false);
      return true;
  }
  return true;
}

bool writeText(const std::string& text, const std::string& path, std::string* error) {
  return fileio::writeFileAtomically(path, text.data(), text.size(), error);
}

}  // namespace

RefDictionary* readDictionaryFromString(std::string_view xml, std::string* error) {
  RefStringArena arena;
  arena.text().assign(xml);
  return readDictionary(arena, "<string>", error);
}

RefDictionary* readDictionaryFromFile(const std::string& fullPath, std::string* error) {
  RefStringArena arena;
  if (!fileio::readWholeFile(fullPath, arena.text(), kMaxFileSize, error)) return nullptr;
  return readDictionary(arena, fullPath, error);
}

bool readValueMapFromString(std::string_view xml, ValueMap& out, std::string* error) {
  return readValueMap(xml, "<string>", out, error);
}

bool readValueMapFromFile(const std::string& fullPath, ValueMap& out, std::string* error) {
  out.clear();
  std::string text;
  if (!fileio::readWholeFile(fullPath, text, kMaxFileSize, error)) return false;
  return readValueMap(text, fullPath, out, error);
}

std::string writeDictionaryToString(const RefDictionary* dict) {
  std::string out = kHeader;
  if (!dict) {
    out += "<dict/>\n";
  } else if (!writeRefDict(out, dict, 1)) {
    return {};
  }
  out += "</plist>\n";
  return out;
}

bool writeDictionaryToFile(const RefDictionary* dict, const std::string& path, std::string* error) {
  std::string text = writeDictionaryToString(dict);
  if (text.empty()) {
    if (error) *error = path + ": dictionary nested deeper than " + std::to_string(kMaxDepth);
    return false;
  }
  return writeText(text, path, error);
}

std::string writeValueMapToString(const ValueMap& map) {
  std::string out = kHeader;
  if (!writeMap(out, map, 1)) return {};
  out += "</plist>\n";
  return out;
}

bool writeValueMapToFile(const ValueMap& map, const std::string& path, std::string* error) {
  std::string text = writeValueMapToString(map);
  if (text.empty()) {
    if (error) *error = path + ": map nested deeper than " + std::to_string(kMaxDepth);
    return false;
  }
  return writeText(text, path, error);
}

}  // namespace cf::plist
