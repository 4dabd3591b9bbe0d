/*
 * Reads the source of one sprite sheet: the sheet's name, settings for bodies and fixtures, named
 * outlines, and the frames that use them. parseOutlineSheet builds the line tree and hands each
 * line to OutlineParser by its keyword. Outlines live only in the parser and are copied into the
 * frames, so an outline has to stand above the frames that name it. Most faults drop their line
 * and parsing goes on, which means a rejected outline also causes an error at each frame that
 * refers to it.
 */
#include "tools/contentbuild/OutlineSource.h"

#include <functional>
#include <optional>

#include "tools/contentbuild/PhysicsSource.h"
#include "tools/contentbuild/SourceTree.h"
#include "tools/contentbuild/SourceValues.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

// Segments of a dome's round top: smooth in the picture; the body's convex
// pieces come out at two or three fixtures.
constexpr int kDomeSegments = 16;

// One row per form. formNumbers turns the words into numbers, make checks their ranges and builds
// the outline, and usage is quoted when either step refuses.
struct FormRule {
  const char* name;
  const char* usage;  // the words after the form
  size_t words;       // 0: any number (polygon points)
  std::function<std::optional<Outline>(const std::vector<double>&)> make;
};

// Written as a negated comparison so that NaN is refused too; an empty list passes.
bool positive(const std::vector<double>& v) {
  for (double x : v)
    if (!(x > 0)) return false;
  return true;
}

const std::vector<FormRule>& forms() {
  // Built once on first use and kept for the whole run, so the pointer that outlineLine takes to a
  // row stays valid.
  static const std::vector<FormRule> rules = {
      {"rect", "WxH", 1,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         return positive(v) ? std::optional(rectOutline(v[0], v[1])) : std::nullopt;
       }},
      {"regular", "SIDES RADIUS", 2,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         // The side count must be whole, from 3 to kMaxPieceVertices: 4.5 fails because int makes
         // it 4. The limits are tested before the conversion, so a huge number never reaches int.
         if (!positive(v) || v[0] < 3 || v[0] > kMaxPieceVertices || v[0] != int(v[0]))
           return std::nullopt;
         return regularOutline(int(v[0]), v[1]);
       }},
      {"star", "POINTS OUTER INNER", 3,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         // The inner radius must be smaller than the outer: 5 40 20 is accepted and 5 20 20 is
         // refused.
         if (!positive(v) || v[0] < 3 || v[0] != int(v[0]) || v[2] >= v[1]) return std::nullopt;
         return starOutline(int(v[0]), v[1], v[2]);
       }},
      {"cross", "SIZE ARM", 2,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         // The arm must be narrower than the whole: 60 20 is accepted, while 60 60 would fill the
         // square and is refused.
         if (!positive(v) || v[1] >= v[0]) return std::nullopt;
         return crossOutline(v[0], v[1]);
       }},
      {"dome", "RADIUS", 1,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         return positive(v) ? std::optional(domeOutline(v[0], kDomeSegments)) : std::nullopt;
       }},
      {"circle", "RADIUS", 1,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         return positive(v) ? std::optional(circleOutline(v[0])) : std::nullopt;
       }},
      {"polygon", "x,y x,y x,y ...", 0,
       [](const std::vector<double>& v) -> std::optional<Outline> {
         Polygon p;
         // formNumbers adds two numbers per x,y word, so the flat list pairs up evenly: four words
         // give eight numbers and four points.
         for (size_t i = 0; i + 1 < v.size(); i += 2) p.push_back({v[i], v[i + 1]});
         return polygonOutline(std::move(p));
       }},
  };
  return rules;
}

class OutlineParser {
 public:
  OutlineParser(const std::string& file, BuildErrors& errors) : errors_(file, errors) {}

  void sheetLine(const SourceLine& line, OutlineSheet& out);
  void outlineLine(const SourceLine& line);
  void frameLine(const SourceLine& line, OutlineSheet& out);
  void bodyLine(const SourceLine& line, OutlineSheet& out);
  SourceErrors& errors() { return errors_; }

 private:
  std::optional<std::vector<double>> formNumbers(const FormRule& form,
                                                 const std::vector<std::string>& words);

  SourceErrors errors_;
  // Keyed by outline name and filled in line order, so a lookup sees only what was defined so far.
  std::map<std::string, Outline> outlines_;
};

void OutlineParser::sheetLine(const SourceLine& line, OutlineSheet& out) {
  if (line.words.size() != 1 || !line.attributes.empty()) {
    errors_.error(line.line, "'sheet' takes the sheet's file name, e.g. Shapes.png");
    return;
  }
  if (!out.sheet.empty()) errors_.error(line.line, "only one 'sheet' line per file");
  out.sheet = line.words[0];
}

std::optional<std::vector<double>> OutlineParser::formNumbers(
    const FormRule& form, const std::vector<std::string>& words) {
  std::vector<double> v;
  // A rect is the one form whose single word holds two numbers: 56x56 gives 56 and 56. Its word
  // count of 1 therefore does not match the two values that make reads.
  if (std::string(form.name) == "rect") {
    auto s = words.size() == 1 ? parseSize(words[0]) : std::nullopt;
    return s;
  }
  if (form.words && words.size() != form.words) return std::nullopt;
  for (const std::string& w : words) {
    if (form.words == 0) {
      auto p = parseNumberList(w, 2);
      if (!p) return std::nullopt;
      v.insert(v.end(), p->begin(), p->end());
    } else {
      auto n = parseNumber(w);
      if (!n) return std::nullopt;
      v.push_back(*n);
    }
  }
  return v;
}

void OutlineParser::outlineLine(const SourceLine& line) {
  if (line.words.size() < 2) {
    errors_.error(line.line, "'outline' takes a name and a form, e.g. outline box rect 56x56");
    return;
  }
  const std::string& name = line.words[0];
  const FormRule* form = nullptr;
  for (const FormRule& f : forms())
    if (line.words[1] == f.name) form = &f;
  if (!form) {
    std::vector<std::string> known;
    for (const FormRule& f : forms()) known.push_back(f.name);
    errors_.error(line.line,
                  "unknown form '" + line.words[1] + "'; expected one of: " + joinKeywords(known));
    return;
  }
  // The length test at the top guarantees a name and a form, so starting two words in is valid
  // even when no arguments follow.
  std::vector<std::string> args(line.words.begin() + 2, line.words.end());
  auto numbers = formNumbers(*form, args);
  // Words that are no numbers and numbers out of range both end as an empty outline, and share the
  // one message below.
  std::optional<Outline> outline = numbers ? form->make(*numbers) : std::nullopt;
  if (!outline) {
    errors_.error(line.line, "'" + std::string(form->name) + "' expects " + form->usage +
                                 " (positive sizes, a simple polygon)");
    return;
  }
  for (const SourceAttribute& a : line.attributes) {
    auto corner = a.key == "corner" ? parseNumber(a.value) : std::nullopt;
    // Zero is allowed and negative radii are not. The message also covers unknown keys, which
    // leave corner empty.
    if (!corner || *corner < 0) {
      errors_.error(line.line, "'outline' takes only corner=RADIUS (points), got '" + a.key + "=" +
                                   a.value + "'");
      return;
    }
    outline->corner = *corner;
  }
  // A trial cut whose pieces are not kept: it puts the error on the outline's own line. A circle
  // is exempt from it.
  if (!outline->circle && convexPieces(outline->points).empty()) {
    errors_.error(line.line, "outline '" + name + "' cannot be cut into convex pieces");
    return;
  }
  // emplace does not replace an existing entry, so the first definition stays in force for the
  // frames that follow.
  if (!outlines_.emplace(name, *outline).second)
    errors_.error(line.line, "outline '" + name + "' is defined twice");
}

void OutlineParser::frameLine(const SourceLine& line, OutlineSheet& out) {
  if (line.words.size() != 1) {
    errors_.error(line.line, "'frame' takes one name, then outline=, look= and variant=");
    return;
  }
  OutlineFrame f;
  f.line = line.line;
  f.name = line.words[0];
  for (const SourceAttribute& a : line.attributes) {
    if (a.key == "outline") {
      f.outlineName = a.value;
    } else if (a.key == "look") {
      f.look = a.value;
    } else if (a.key == "variant") {
      f.variant = a.value;
    } else if (a.key == "body" && a.value == "none") {
      f.hasBody = false;
    } else {
      errors_.error(line.line, "'frame' does not take '" + a.key + "=" + a.value + "'");
      return;
    }
  }
  auto it = outlines_.find(f.outlineName);
  if (it == outlines_.end()) {
    errors_.error(line.line,
                  "frame '" + f.name + "': no outline '" + f.outlineName + "' above this line");
    return;
  }
  if (f.look.empty()) {
    errors_.error(line.line, "frame '" + f.name + "' needs look=");
    return;
  }
  // Frame names must be unique within the sheet. The earlier frame is kept and the later one is
  // dropped.
  for (const OutlineFrame& other : out.frames)
    if (other.name == f.name) {
      errors_.error(line.line, "frame '" + f.name + "' is defined twice");
      return;
    }
  // Each frame gets its own copy, because the parser and its table end with parseOutlineSheet.
  f.outline = it->second;
  out.frames.push_back(std::move(f));
}

void OutlineParser::bodyLine(const SourceLine& line, OutlineSheet& out) {
  if (!line.words.empty()) {
    errors_.error(line.line, "'" + line.keyword + "' takes key=value attributes only");
    return;
  }
  if (line.keyword == "fixture") return applyFixtureKeys(line, "fixture", out.fixture, errors_);
  applyBodyKeys(line, "body", out.bodyKeys, errors_);
  // A frame's body is read whole by sprites made from the frame; a shape kind
  // here would override the kind their documents choose.
  for (const char* key : {"shape", "fixtureUUID"})
    if (out.bodyKeys.erase(key)) errors_.error(line.line, "'body' of a sheet takes no shape kind");
}

}  // namespace

OutlineSheet parseOutlineSheet(std::string_view text, const std::string& fileName,
                               BuildErrors& errors) {
  OutlineSheet out;
  out.file = fileName;
  SourceLine root = parseSourceTree(text, fileName, errors);
  OutlineParser p(fileName, errors);
  SourceLine none;
  // An empty line goes through the same helpers before any real one, so a sheet without 'body' or
  // 'fixture' lines has passed through them as well. This must stay ahead of the loop, so that the
  // source's own lines are applied last.
  applyBodyKeys(none, "body", out.bodyKeys, p.errors());
  applyFixtureKeys(none, "fixture", out.fixture, p.errors());
  for (const SourceLine& line : root.children) {
    // No line of a sheet source may hold nested lines, whatever its keyword.
    p.errors().noChildren(line);
    if (line.keyword == "sheet")
      p.sheetLine(line, out);
    else if (line.keyword == "outline")
      p.outlineLine(line);
    else if (line.keyword == "frame")
      p.frameLine(line, out);
    else if (line.keyword == "body" || line.keyword == "fixture")
      p.bodyLine(line, out);
    else
      p.errors().error(line.line, "unknown line '" + line.keyword +
                                      "'; expected one of: sheet, body, fixture, outline, frame");
  }
  if (out.sheet.empty()) p.errors().error(0, "no 'sheet NAME.png' line");
  return out;
}

}  // namespace cf::content
