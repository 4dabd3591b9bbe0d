/*
 * Turns one parsed "anim" line into an AnimationModel appended to its node. The words and
 * attributes of the line set the name, the active flag and the numbers, then each "track" child is
 * offered to parseTrackForm first and falls to parseTrack when that declines it. Problems go to
 * the shared SourceErrors and parsing mostly carries on, so one run can report several of them. A
 * model that had errors may therefore still be appended, and callers have to look at the errors
 * before using it.
 */
#include "tools/contentbuild/AnimationSource.h"

#include "runtime/LHNodeTypeNames.h"
#include "tools/contentbuild/AnimationTrackForms.h"
#include "tools/contentbuild/TextFormat.h"

namespace cf::content {

namespace {

// One plain track kind. An empty frameKey marks a kind whose keys hold no value, and valueKind is
// then not consulted. With perUuid the written value is keyed by the node's uuid instead of
// standing directly under frameKey.
struct TrackRule {
  const char* keyword;
  const char* type;
  const char* frameKey;
  Kind valueKind;
  bool perUuid;
};

const TrackRule kTracks[] = {
    {"position", propertytype::kPosition, "positions", Kind::Point, true},
    {"rotation", propertytype::kRotation, "rotations", Kind::Number, true},
    {"scale", propertytype::kScale, "scales", Kind::Scale, true},
    {"opacity", propertytype::kOpacity, "opacities", Kind::Number, true},
    {"frame", propertytype::kSpriteFrame, "spriteSheetName", Kind::String, false},
    // A camera's key frames make it the active camera; they hold no value.
    {"activate", propertytype::kCameraActivate, "", Kind::String, false},
};

void parseTrack(const SourceLine& line, AnimationModel& anim, SourceErrors& errors) {
  const TrackRule* rule = nullptr;
  if (line.words.size() == 1)
    for (const auto& r : kTracks)
      if (line.words[0] == r.keyword) rule = &r;
  // A line with no word or with extra words also ends here, because the table is searched only
  // when there is exactly one word.
  if (!rule) {
    std::vector<std::string> known;
    for (const auto& r : kTracks) known.push_back(r.keyword);
    errors.error(line.line, "'track' takes one of: " + joinKeywords(known));
    return;
  }
  TrackModel t;
  t.line = line.line;
  t.type = rule->type;
  t.frameKey = rule->frameKey;
  t.perUuid = rule->perUuid;
  int last = -1;
  for (const auto& k : line.children) {
    // A valued kind needs two words ("key 5 10,20"), "activate" just the frame ("key 5").
    const bool valued = *rule->frameKey != '\0';
    if (k.keyword != "key" || k.words.size() != (valued ? 2u : 1u) || !k.attributes.empty()) {
      errors.error(k.line, valued ? std::string("expected 'key FRAME VALUE' inside a track")
                                  : "'" + std::string(rule->keyword) +
                                        "' keys take only a frame: 'key FRAME'");
      continue;
    }
    auto frame = parseInteger(k.words[0]);
    if (!frame || *frame < 0) {
      errors.error(k.line, "key frame expects a whole number >= 0, got '" + k.words[0] + "'");
      continue;
    }
    // Starting from -1 lets frame 0 be the first key. A repeated frame is refused as well: after
    // 10, both 10 and 5 are errors.
    if (*frame <= last) {
      errors.error(k.line,
                   "key frames must increase; " + k.words[0] + " follows " + std::to_string(last));
      continue;
    }
    // Kinds without values get an empty Value, so words[1], which their keys do not have, is not
    // read here or in the message below.
    auto v = valued ? convert(rule->valueKind, k.words[1]) : std::optional<Value>(Value());
    if (!v) {
      errors.error(k.line, std::string("'") + rule->keyword + "' key expects " +
                               expectedText(rule->valueKind) + ", got '" + k.words[1] + "'");
      continue;
    }
    // Moves on only once the key has passed every check; a refused "key 20" does not stop a
    // following "key 10".
    last = static_cast<int>(*frame);
    t.keys.emplace_back(last, *v);
    errors.noChildren(k);
  }
  anim.tracks.push_back(std::move(t));
}

}  // namespace

void parseAnimationLine(const SourceLine& line, NodeModel& n, SourceErrors& errors) {
  if (n.kind != NodeKind::Sprite && n.kind != NodeKind::Node && n.kind != NodeKind::Asset &&
      n.kind != NodeKind::Camera && n.kind != NodeKind::Parallax) {
    errors.error(line.line, "layers carry no animations");
    return;
  }
  AnimationModel a;
  a.line = line.line;
  if (line.words.empty()) {
    errors.error(line.line, "'anim' needs a name");
    return;
  }
  a.name = line.words[0];
  for (size_t i = 1; i < line.words.size(); ++i) {
    if (line.words[i] == "active")
      a.active = true;
    else
      errors.error(line.line, "unknown anim flag '" + line.words[i] + "'; expected active");
  }
  // Attributes are read after the flag words, so "active=false" wins over a bare "active" on the
  // same line.
  for (const auto& at : line.attributes) {
    if (at.key == "fps" || at.key == "frames") {
      auto v = parseNumber(at.value);
      if (!v || *v < 0) {
        errors.error(line.line, "'" + at.key + "' expects a number >= 0, got '" + at.value + "'");
        continue;
      }
      (at.key == "fps" ? a.fps : a.totalFrames) = *v;
    } else if (at.key == "repetitions") {
      auto v = parseInteger(at.value);
      if (!v || *v < 0) {
        errors.error(line.line,
                     "'repetitions' expects a whole number >= 0 (0 repeats forever), got '" +
                         at.value + "'");
        continue;
      }
      a.repetitions = static_cast<int>(*v);
    } else if (at.key == "active") {
      auto v = parseBool(at.value);
      if (!v)
        errors.error(line.line, "'active' expects true or false, got '" + at.value + "'");
      else
        a.active = *v;
    } else {
      errors.error(line.line, "'anim' does not take '" + at.key + "'");
    }
  }
  // Compared before the append, so the animation does not meet itself. A duplicate is reported but
  // still added.
  for (const auto& other : n.animations)
    if (other.name == a.name) errors.error(line.line, "animation '" + a.name + "' defined twice");
  for (const auto& child : line.children) {
    if (child.keyword == "track") {
      if (!parseTrackForm(child, a, errors)) parseTrack(child, a, errors);
    } else
      errors.error(child.line, "unknown line '" + child.keyword + "' inside anim; expected track");
  }
  n.animations.push_back(std::move(a));
}

}  // namespace cf::content
