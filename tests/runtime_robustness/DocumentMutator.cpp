/*
 * Turns one property-list document into a numbered list of damaged copies, each rebuilt on
 * request. Loading keeps both the parsed tree and the source text; planning walks the tree,
 * gathers the possible changes in two groups, picks some by seed and then adds the fixed text
 * changes. A change is stored as a path from the root plus an operation, so nothing is damaged
 * until apply() copies the tree, follows the path and writes the result out as XML. The order is
 * therefore load, plan, then apply with an index below count().
 */
#include "tests/runtime_robustness/DocumentMutator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "engine/data/Plist.h"

namespace cf::robustness {

namespace {

// Replacements for a text that holds a point, size or rect.
const char* const kGeometryTexts[] = {
    "{0,0}", "{-1,-1}", "{nan,nan}", "{inf,-inf}",    "{1e30,1e30}",       "{5}",
    "{,5}",  "{5,",     "{}",        "{{0,0},{0,0}}", "{{nan,0},{0,inf}}", "{{1,2},{3}}",
};
// Replacements for a number (or a text holding one).
const char* const kNumberTexts[] = {"0",   "-1",  "1e30", "-1e30",      "nan",
                                    "inf", "abc", "",     "2147483648", "1e-30"};
// Replacements for any other text.
const char* const kOtherTexts[] = {"", "abc", "0", "{0,0}"};

// The whole text must be consumed: "12.5" passes and "12.5px" does not, while "nan" and "inf" do.
// The empty text is refused first, because strtod would stop at its terminator and it would look
// fully read.
bool looksNumeric(const std::string& s) {
  if (s.empty()) return false;
  char* end = nullptr;
  std::strtod(s.c_str(), &end);
  return end && *end == '\0';
}

// Only the opening brace of each item is checked, so malformed points still count. An empty array
// does not, as nothing shows what it holds.
bool isPointList(const ValueVector& items) {
  if (items.empty()) return false;
  for (const Value& v : items)
    if (v.getType() != Value::Type::STRING || v.asString().rfind('{', 0) != 0) return false;
  return true;
}

// std::to_string writes fixed notation with six decimals, so 0.0005 survives but a coordinate
// below about 0.0000005 becomes zero, and 1e30 is written out in full digits.
std::string pointText(double x, double y) {
  return "{" + std::to_string(x) + "," + std::to_string(y) + "}";
}

}  // namespace

// Variants hold paths into the tree they were planned from, so the old ones are dropped together
// with it. Until plan() runs again, count() is 0.
bool DocumentMutator::load(const std::string& xmlText) {
  root_.clear();
  variants_.clear();
  original_ = xmlText;
  return plist::readValueMapFromString(xmlText, root_);
}

std::string DocumentMutator::pathText(const std::vector<Step>& path) {
  std::string out;
  for (const Step& s : path) {
    if (s.isKey) {
      if (!out.empty()) out += '.';
      out += s.key;
    } else {
      out += "[" + std::to_string(s.index) + "]";
    }
  }
  return out.empty() ? "<root>" : out;
}

// Walks depth first, with path as a shared stack that each level restores before it returns. The
// key is that of the nearest enclosing dictionary entry, and array items inherit it, so an array
// directly inside a "children" array is treated as "children" too.
void DocumentMutator::collect(const Value& value, std::vector<Step>& path, const std::string& key,
                              std::vector<Variant>& structural,
                              std::vector<Variant>& leaves) const {
  auto add = [&](std::vector<Variant>& to, Op op, std::string text, std::size_t amount,
                 std::string what) {
    // The path is copied into the variant, so the pushes and pops that follow do not disturb it.
    to.push_back({path, op, std::move(text), amount, pathText(path) + " " + std::move(what)});
  };
  switch (value.getType()) {
    case Value::Type::MAP: {
      const ValueMap& map = value.asValueMap();
      // The root gets no structural change: it has no parent to be dropped from, and apply() needs
      // it to stay a dictionary to write it out.
      if (!path.empty()) {
        add(structural, Op::Drop, "", 0, "dropped");
        add(structural, Op::SetText, "abc", 0, "dict -> string");
        add(structural, Op::ToArray, "", 0, "dict -> array");
        add(structural, Op::EmptyContainer, "", 0, "emptied");
      }
      std::vector<std::string> keys;
      for (const auto& entry : map) keys.push_back(entry.first);
      // Sorting makes the order of candidates independent of how the map iterates; without it the
      // same seed could pick other changes.
      std::sort(keys.begin(), keys.end());
      for (const std::string& k : keys) {
        path.push_back({true, k, 0});
        collect(map.at(k), path, k, structural, leaves);
        path.pop_back();
      }
      return;
    }
    case Value::Type::VECTOR: {
      const ValueVector& items = value.asValueVector();
      add(structural, Op::Drop, "", 0, "dropped");
      add(structural, Op::SetText, "abc", 0, "array -> string");
      add(structural, Op::ToDict, "", 0, "array -> dict");
      if (!items.empty()) add(structural, Op::EmptyContainer, "", 0, "emptied");
      if (items.size() > 1) add(structural, Op::Truncate, "", 1, "truncated to 1");
      // Five items are cut to 5 / 2 = 2. Two items are left out because half of them is the cut to
      // one item above.
      if (items.size() > 2)
        add(structural, Op::Truncate, "", items.size() / 2, "truncated to half");
      if (!items.empty()) add(structural, Op::Repeat, "", 2, "items duplicated");
      if (key == "children" && !items.empty())
        add(structural, Op::Repeat, "", 24, "items repeated 24 times");
      if (isPointList(items)) {
        add(structural, Op::PointsLine, "", 3, "3 collinear points");
        add(structural, Op::PointsLine, "", 8, "8 collinear points");
        add(structural, Op::PointsSame, "", 4, "4 equal points");
        // For a ring the text field carries the radius and the amount is the number of points.
        add(structural, Op::PointsRing, "40", 20, "20 points on a circle");
        add(structural, Op::PointsRing, "40", 9, "9 points on a circle");
        add(structural, Op::PointsRing, "0.001", 3, "tiny triangle");
        add(structural, Op::PointsRing, "40", 2, "2 points");
        add(structural, Op::PointsRing, "1e30", 4, "huge square");
      }
      for (std::size_t i = 0; i < items.size(); ++i) {
        path.push_back({false, "", i});
        collect(items[i], path, key, structural, leaves);
        path.pop_back();
      }
      return;
    }
    default:
      break;
  }
  std::string text = value.asString();
  add(leaves, Op::Drop, "", 0, "dropped");
  add(leaves, Op::ToDict, "", 0, "leaf -> dict");
  add(leaves, Op::ToArray, "", 0, "leaf -> array");
  // Typed numbers count as numbers whatever their text; strings must look like one, and booleans
  // are judged by their text as well.
  bool number = value.getType() != Value::Type::STRING && value.getType() != Value::Type::BOOLEAN;
  // The brace is tested first, so geometry texts get geometry replacements, including ones with a
  // missing part or a missing bracket.
  if (text.rfind('{', 0) == 0) {
    for (const char* t : kGeometryTexts) add(leaves, Op::SetText, t, 0, std::string("= ") + t);
  } else if (number || looksNumeric(text)) {
    for (const char* t : kNumberTexts) add(leaves, Op::SetText, t, 0, std::string("= ") + t);
  } else {
    for (const char* t : kOtherTexts) add(leaves, Op::SetText, t, 0, std::string("= ") + t);
    add(leaves, Op::SetText, std::string(3000, 'x'), 0, "= 3000 characters");
  }
}

void DocumentMutator::plan(std::uint32_t seed, std::size_t maxTreeVariants) {
  std::vector<Variant> structural, leaves;
  std::vector<Step> path;
  collect(Value(root_), path, "", structural, leaves);

  // A standard engine with a hand-written shuffle: the same picks on every
  // standard library.
  std::mt19937 random(seed);
  auto shuffle = [&](std::vector<Variant>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[random() % i]);
  };
  // Both groups draw from the same engine, so their order matters: swapping these two calls, or
  // drawing anything in between, changes which variant each number stands for.
  shuffle(structural);
  shuffle(leaves);
  // Half structural changes, half leaf changes; either side fills what the
  // other lacks.
  std::size_t half = maxTreeVariants / 2;
  // With a limit of 240, 50 structural and 500 leaf changes, the leaves get 240 - 50 = 190 and the
  // structural ones the remaining 50. With 500 structural and 30 leaf changes it is 30 leaves and
  // 210 structural. Neither subtraction can go below zero, since what is taken away never exceeds
  // the limit.
  std::size_t takeLeaves =
      std::min(leaves.size(), maxTreeVariants - std::min(half, structural.size()));
  std::size_t takeStructural = std::min(structural.size(), maxTreeVariants - takeLeaves);
  variants_.assign(structural.begin(), structural.begin() + long(takeStructural));
  variants_.insert(variants_.end(), leaves.begin(), leaves.begin() + long(takeLeaves));

  // These texts are both the descriptions and the selectors that applyText() compares against, so
  // the two places must match letter for letter; an unmatched one would return the document
  // unchanged.
  const char* const textChanges[] = {"empty text",        "truncated to 1/3",  "truncated to 1/2",
                                     "last 10 bytes cut", "nested 600 deep",   "nested 500 deep",
                                     "entity in DOCTYPE", "NUL in the middle", "root is an array"};
  for (const char* what : textChanges) variants_.push_back({{}, Op::TextChange, what, 0, what});
}

std::string DocumentMutator::applyText(const Variant& v) const {
  const std::string& s = original_;
  std::size_t rootDict = s.find("<dict>");
  if (v.text == "empty text") return "";
  if (v.text == "truncated to 1/3") return s.substr(0, s.size() / 3);
  if (v.text == "truncated to 1/2") return s.substr(0, s.size() / 2);
  if (v.text == "last 10 bytes cut") return s.substr(0, s.size() > 10 ? s.size() - 10 : 0);
  if (v.text == "nested 600 deep" || v.text == "nested 500 deep") {
    int depth = v.text == "nested 600 deep" ? 600 : 500;
    std::string deep = "<key>deep</key>";
    for (int i = 0; i < depth; ++i) deep += "<array>";
    for (int i = 0; i < depth; ++i) deep += "</array>";
    if (rootDict == std::string::npos) return s;
    // The 6 is the length of "<dict>", so the nested arrays become the first entry of the first
    // dictionary in the text.
    return s.substr(0, rootDict + 6) + deep + s.substr(rootDict + 6);
  }
  if (v.text == "entity in DOCTYPE") {
    std::size_t plist = s.find("<plist");
    if (plist == std::string::npos) return s;
    return s.substr(0, plist) + "<!DOCTYPE plist [<!ENTITY a \"aaaaaaaaaa\">]>\n" + s.substr(plist);
  }
  if (v.text == "NUL in the middle") {
    std::string out = s;
    // The byte is inserted by count, since a C string literal would end at it. The returned string
    // carries it, so writers must go by size().
    out.insert(out.size() / 2, 1, '\0');
    return out;
  }
  if (v.text == "root is an array") {
    std::size_t last = s.rfind("</dict>");
    if (rootDict == std::string::npos || last == std::string::npos) return s;
    std::string out = s;
    // The closing tag is replaced first: "</array>" is one character longer than "</dict>", and a
    // change at the back leaves the earlier offset valid.
    out.replace(last, 7, "</array>");
    out.replace(rootDict, 6, "<array>");
    return out;
  }
  return s;
}

std::string DocumentMutator::apply(std::size_t i) const {
  const Variant& v = variants_[i];
  if (v.op == Op::TextChange) return applyText(v);

  Value root(root_);
  Value* parent = nullptr;
  Value* target = &root;
  // The parent trails one step behind the target, because dropping an entry needs its container.
  // The path came from this same tree, so the key lookup finds an existing entry and adds none.
  for (const Step& step : v.path) {
    parent = target;
    target = step.isKey ? &target->asValueMap()[step.key] : &target->asValueVector()[step.index];
  }
  switch (v.op) {
    case Op::Drop:
      if (parent && v.path.back().isKey)
        parent->asValueMap().erase(v.path.back().key);
      else if (parent)
        parent->asValueVector().erase(parent->asValueVector().begin() + long(v.path.back().index));
      break;
    case Op::SetText:
      *target = Value(v.text);
      break;
    case Op::ToDict: {
      ValueMap odd;
      odd["x"] = Value("abc");
      *target = Value(std::move(odd));
      break;
    }
    case Op::ToArray:
      *target = Value(ValueVector{Value("abc"), Value(1)});
      break;
    case Op::EmptyContainer:
      if (target->getType() == Value::Type::MAP)
        target->asValueMap().clear();
      else
        target->asValueVector().clear();
      break;
    case Op::Truncate:
      // This only shortens: collect() offers amounts smaller than the array's size.
      target->asValueVector().resize(v.amount);
      break;
    case Op::Repeat: {
      ValueVector items = target->asValueVector();
      ValueVector out;
      // The list is repeated as a whole, so a, b with an amount of 2 becomes a, b, a, b.
      for (std::size_t n = 0; n < v.amount; ++n) out.insert(out.end(), items.begin(), items.end());
      *target = Value(std::move(out));
      break;
    }
    case Op::PointsLine:
    case Op::PointsRing:
    case Op::PointsSame: {
      ValueVector points;
      double radius = v.text.empty() ? 0 : std::strtod(v.text.c_str(), nullptr);
      for (std::size_t n = 0; n < v.amount; ++n) {
        // Equal steps of a full turn: four points lie at 0, 90, 180 and 270 degrees, and two
        // points at opposite ends of a diameter. The collinear points ignore the angle and run
        // (0,0), (10,5), (20,10).
        double a = 2 * M_PI * double(n) / double(v.amount);
        if (v.op == Op::PointsLine)
          points.emplace_back(pointText(10.0 * double(n), 5.0 * double(n)));
        else if (v.op == Op::PointsRing)
          points.emplace_back(pointText(radius * std::cos(a), radius * std::sin(a)));
        else
          points.emplace_back(pointText(7, 7));
      }
      *target = Value(std::move(points));
      break;
    }
    // Text changes have returned before the tree was copied; the case is here so that the switch
    // names every operation.
    case Op::TextChange:
      break;
  }
  return plist::writeValueMapToString(root.asValueMap());
}

}  // namespace cf::robustness
