/*
 * Reads the track forms that put keys on the track line or animate a node's descendants, and later
 * writes tracks out as property dictionaries. Parsing fills TrackModels that still name
 * descendants by relative path; a descendant's own track is nested in its parent track's "own"
 * list. Writing needs the finished node tree, because only then can each path be resolved to a
 * node and turned into its stable uuid. Both halves rely on the same table of kinds, the writer
 * finding its row again through the track's type.
 */
#include "tools/contentbuild/AnimationTrackForms.h"

#include <algorithm>
#include <map>

#include "runtime/LHNodeTypeNames.h"
#include "tools/contentbuild/StableUuid.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

// One row serves both a node's own track and its descendants' track; they share the frame key and
// the value kind and differ in type.
struct KindRule {
  const char* keyword;          // "position"; the descendants' form is "children-position"
  const char* type;             // property class of one node's track
  const char* descendantsType;  // property class of the descendants' track
  const char* frameKey;
  Kind valueKind;
  bool perUuid;
  bool descendantsHaveKeys;  // false: only "own" tracks (sprite frames)
};

const KindRule kKinds[] = {
    {"position", propertytype::kPosition, propertytype::kChildrenPositions, "positions",
     Kind::Point, true, true},
    {"rotation", propertytype::kRotation, propertytype::kChildrenRotations, "rotations",
     Kind::Number, true, true},
    {"scale", propertytype::kScale, propertytype::kChildrenScales, "scales", Kind::Scale, true,
     true},
    {"opacity", propertytype::kOpacity, propertytype::kChildrenOpacities, "opacities", Kind::Number,
     true, true},
    {"frame", propertytype::kSpriteFrame, propertytype::kChildrenSpriteFrames, "spriteSheetName",
     Kind::String, false, false},
};

constexpr const char* kChildrenPrefix = "children-";

const KindRule* singleKind(const std::string& word) {
  for (const KindRule& k : kKinds)
    if (word == k.keyword) return &k;
  return nullptr;
}

// Strips the prefix and looks up the rest: "children-scale" finds the row of "scale". An unknown
// rest such as "children-foo" gives null, so parseTrackForm declines the line and the plain rule
// reports it.
const KindRule* descendantsKind(const std::string& word) {
  if (word.rfind(kChildrenPrefix, 0) != 0) return nullptr;
  return singleKind(word.substr(std::string(kChildrenPrefix).size()));
}

// A TrackModel stores its type but not its row, so the writer searches back from the type. Only
// descendants' types match; a single node's type gives null.
const KindRule* ruleForType(const std::string& type) {
  for (const KindRule& k : kKinds)
    if (type == k.descendantsType) return &k;
  return nullptr;
}

// Frames must increase; `last` is the previous key's frame (-1 before any).
bool checkFrame(const std::string& text, int line, int& last, int& frame, SourceErrors& errors) {
  auto f = parseInteger(text);
  if (!f || *f < 0) {
    errors.error(line, "key frame expects a whole number >= 0, got '" + text + "'");
    return false;
  }
  if (*f <= last) {
    errors.error(line, "key frames must increase; " + text + " follows " + std::to_string(last));
    return false;
  }
  // The frame counts for the order as soon as it is accepted, before the caller looks at the
  // value. In "10:bad 5:0,0" both keys are reported, the second because 5 follows 10.
  frame = last = static_cast<int>(*f);
  return true;
}

// Reports a bad value itself, so callers just leave the value out when the result is empty.
std::optional<Value> checkValue(const KindRule& rule, const std::string& text, int line,
                                SourceErrors& errors) {
  auto v = convert(rule.valueKind, text);
  if (!v)
    errors.error(line, std::string("'") + rule.keyword + "' key expects " +
                           expectedText(rule.valueKind) + ", got '" + text + "'");
  return v;
}

// FRAME:VALUE words into keys.
void inlineKeys(const SourceLine& line, size_t first, const KindRule& rule, TrackModel& t,
                int& last, SourceErrors& errors) {
  for (size_t i = first; i < line.words.size(); ++i) {
    const std::string& word = line.words[i];
    // Splits at the first colon: "30:0,-10" becomes frame "30" and value "0,-10", and any later
    // colon stays in the value.
    size_t colon = word.find(':');
    if (colon == std::string::npos) {
      errors.error(line.line, "expected FRAME:VALUE, got '" + word + "'");
      continue;
    }
    int frame = 0;
    if (!checkFrame(word.substr(0, colon), line.line, last, frame, errors)) continue;
    if (auto v = checkValue(rule, word.substr(colon + 1), line.line, errors))
      t.keys.emplace_back(frame, *v);
  }
}

// Starts an empty track of the single-node type. Own tracks inside a descendants' track use it
// too, since each of them moves just one node.
TrackModel singleTrack(const KindRule& rule, int line) {
  TrackModel t;
  t.line = line;
  t.type = rule.type;
  t.frameKey = rule.frameKey;
  t.perUuid = rule.perUuid;
  return t;
}

// "own PATH [FRAME:VALUE ...]" with optional indented "key FRAME VALUE" lines.
void ownTrack(const SourceLine& line, const KindRule& rule, TrackModel& parent,
              SourceErrors& errors) {
  if (line.words.empty() || !line.attributes.empty()) {
    errors.error(line.line, "expected 'own PATH FRAME:VALUE ...' inside a descendants' track");
    return;
  }
  TrackModel t = singleTrack(rule, line.line);
  t.descendant = line.words[0];
  // A second track for the same path is reported, yet still appended below.
  for (const TrackModel& other : parent.own)
    if (other.descendant == t.descendant)
      errors.error(line.line, "'" + t.descendant + "' has two tracks of its own");
  // One counter runs through the keys on the line and then the indented ones, so "own Leg 10:0,0"
  // followed by "key 5 0,0" is an error.
  int last = -1;
  inlineKeys(line, 1, rule, t, last, errors);
  for (const SourceLine& k : line.children) {
    if (k.keyword != "key" || k.words.size() != 2 || !k.attributes.empty()) {
      errors.error(k.line, "expected 'key FRAME VALUE' inside an own track");
      continue;
    }
    int frame = 0;
    if (!checkFrame(k.words[0], k.line, last, frame, errors)) continue;
    if (auto v = checkValue(rule, k.words[1], k.line, errors)) t.keys.emplace_back(frame, *v);
    errors.noChildren(k);
  }
  parent.own.push_back(std::move(t));
}

// "key FRAME PATH=VALUE ..." of a descendants' track: the key's value is a
// map of descendant path to value.
void descendantsKey(const SourceLine& k, const KindRule& rule, TrackModel& t, int& last,
                    SourceErrors& errors) {
  // The PATH=VALUE pairs arrive as attributes, which leaves the frame as the only word.
  if (k.words.size() != 1 || k.attributes.empty()) {
    errors.error(k.line, "expected 'key FRAME PATH=VALUE ...' inside a descendants' track");
    return;
  }
  int frame = 0;
  if (!checkFrame(k.words[0], k.line, last, frame, errors)) return;
  ValueMap values;
  for (const SourceAttribute& a : k.attributes) {
    auto v = checkValue(rule, a.value, k.line, errors);
    if (!v) continue;
    // emplace keeps the first value when a path is repeated, and the repeat is reported.
    if (!values.emplace(a.key, *v).second)
      errors.error(k.line, "'" + a.key + "' given twice in one key");
  }
  // The key is added even when some of its values were refused; those paths are simply absent from
  // the map.
  t.keys.emplace_back(frame, Value(std::move(values)));
  errors.noChildren(k);
}

// Expects at least one word on the line, which parseTrackForm has checked. Extra words or
// attributes are reported, but the indented lines are still read so that their errors show up in
// the same run.
void parseDescendantsTrack(const SourceLine& line, const KindRule& rule, AnimationModel& anim,
                           SourceErrors& errors) {
  TrackModel t;
  t.line = line.line;
  t.type = rule.descendantsType;
  t.frameKey = rule.frameKey;
  t.perUuid = rule.perUuid;
  t.descendants = true;
  if (line.words.size() != 1 || !line.attributes.empty())
    errors.error(line.line, "'track " + line.words[0] +
                                "' takes no keys on its line; use indented key and own lines");
  // Orders only this track's "key" lines. Every own track counts from -1 again, so its frames may
  // overlap these.
  int last = -1;
  for (const SourceLine& child : line.children) {
    if (child.keyword == "own")
      ownTrack(child, rule, t, errors);
    else if (child.keyword == "key" && rule.descendantsHaveKeys)
      descendantsKey(child, rule, t, last, errors);
    else
      errors.error(child.line, std::string("expected ") +
                                   (rule.descendantsHaveKeys ? "'key' or 'own'" : "'own'") +
                                   " inside 'track " + line.words[0] + "'");
  }
  anim.tracks.push_back(std::move(t));
}

// The stable path of the descendant named by `relative` ("Arm/Hand",
// "Leg#1") below `node` at `nodePath`, as the writer numbers siblings; ""
// when no node is there.
std::string descendantPath(const NodeModel& node, const std::string& nodePath,
                           const std::string& relative) {
  // Walks down one path piece per turn. "at" is the node reached so far and "path" its stable
  // path, and both advance together at the end of the turn.
  const NodeModel* at = &node;
  std::string path = nodePath;
  size_t start = 0;
  // With <= an empty last piece still gets its turn and is refused for having no name. With < the
  // path "Arm/" would quietly mean "Arm", and an empty path the animated node itself.
  while (start <= relative.size()) {
    size_t slash = relative.find('/', start);
    std::string piece =
        relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string name = piece;
    int wanted = 0;
    if (size_t hash = piece.find('#'); hash != std::string::npos) {
      auto k = parseInteger(piece.substr(hash + 1));
      // The first of several equal names is written without a number, so "#0" is refused and "#1"
      // means the second.
      if (!k || *k < 1) return "";
      name = piece.substr(0, hash);
      wanted = static_cast<int>(*k);
    }
    const NodeModel* next = nullptr;
    int seen = 0;
    // The count goes up only on a matching name. For "Leg#1" among Leg, Arm, Leg, the first Leg is
    // number 0 and is passed over, Arm is not counted, and the second Leg is number 1 and is
    // taken.
    for (const NodeModel& c : at->children)
      if (c.name == name && seen++ == wanted) {
        next = &c;
        break;
      }
    if (!next || name.empty()) return "";
    path += "/" + name + (wanted ? "#" + std::to_string(wanted) : "");
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

}  // namespace

// The descendants' kinds are tried first. A single kind is taken only with something after it on
// the line, so "track position" alone returns false before anything is reported or appended.
bool parseTrackForm(const SourceLine& line, AnimationModel& anim, SourceErrors& errors) {
  if (line.words.empty()) return false;
  if (const KindRule* rule = descendantsKind(line.words[0])) {
    parseDescendantsTrack(line, *rule, anim, errors);
    return true;
  }
  const KindRule* rule = singleKind(line.words[0]);
  if (!rule || line.words.size() < 2) return false;
  TrackModel t = singleTrack(*rule, line.line);
  int last = -1;
  inlineKeys(line, 1, *rule, t, last, errors);
  // One error at the first indented line stands for them all; the track keeps the keys from its
  // own line.
  if (!line.children.empty())
    errors.error(line.children.front().line,
                 "a track with keys on its line takes no indented lines");
  anim.tracks.push_back(std::move(t));
  return true;
}

bool isDescendantsTrack(const TrackModel& track) {
  return track.descendants;
}

// Shared keys go under "Frames" and own tracks under "subproperties", each of those with its own
// type and frames. A path that names no node is reported and left out, while the rest is still
// written.
ValueMap writeDescendantsTrack(const TrackModel& track, const NodeModel& node,
                               const std::string& documentName, const std::string& nodePath,
                               int& lastKey, BuildErrors& errors, const std::string& file) {
  const KindRule* rule = ruleForType(track.type);
  auto uuidOf = [&](const std::string& relative, int line) -> std::string {
    std::string path = descendantPath(node, nodePath, relative);
    if (path.empty()) {
      errors.push_back({file, line, "no node '" + relative + "' below '" + node.name + "'"});
      return "";
    }
    return stableUuid(documentName, path);
  };

  ValueMap prop;
  prop["type"] = Value(track.type);
  // Kinds without shared keys get no "Frames" at all; the others get the list even when it is
  // empty.
  if (rule && rule->descendantsHaveKeys) {
    ValueVector frames;
    for (const auto& [index, values] : track.keys) {
      lastKey = std::max(lastKey, index);
      ValueMap byNode;
      for (const auto& [relative, value] : values.asValueMap()) {
        // A key does not store its source line, so an unknown path in it is reported at the line
        // of the track.
        std::string uuid = uuidOf(relative, track.line);
        if (!uuid.empty()) byNode[uuid] = value;
      }
      ValueMap f;
      f["frameIndex"] = Value(index);
      f[track.frameKey] = Value(std::move(byNode));
      frames.emplace_back(std::move(f));
    }
    prop["Frames"] = Value(std::move(frames));
  }
  if (!track.own.empty()) {
    ValueMap subproperties;
    for (const TrackModel& own : track.own) {
      std::string uuid = uuidOf(own.descendant, own.line);
      if (uuid.empty()) continue;
      ValueMap sub;
      sub["type"] = Value(own.type);
      // Passing lastKey on lets an own track that runs longer than the shared keys raise it too.
      sub["Frames"] = Value(writeTrackFrames(own, uuid, lastKey));
      subproperties[uuid] = Value(std::move(sub));
    }
    prop["subproperties"] = Value(std::move(subproperties));
  }
  return prop;
}

// The value takes one of three shapes: under the node's uuid inside the frame key for perUuid
// kinds, directly under the frame key for sprite frames, or not at all when the frame key is
// empty, which leaves just "frameIndex".
ValueVector writeTrackFrames(const TrackModel& track, const std::string& uuid, int& lastKey) {
  ValueVector frames;
  for (const auto& [index, value] : track.keys) {
    // Raised and never lowered, so a caller can pass the same variable through several tracks and
    // end with the largest frame.
    lastKey = std::max(lastKey, index);
    ValueMap f;
    f["frameIndex"] = Value(index);
    if (track.perUuid) {
      ValueMap byNode;
      byNode[uuid] = value;
      f[track.frameKey] = Value(std::move(byNode));
    } else if (!track.frameKey.empty()) {
      f[track.frameKey] = value;
    }
    frames.emplace_back(std::move(f));
  }
  return frames;
}

}  // namespace cf::content
