/*
 * Plays one document animation on a node. Loading builds a list of tracks, each with key frames; a
 * time update then finds the keys around the current time in each track, mixes their values and
 * sets the result on the target node or its descendants. Times are in seconds, and key frame
 * numbers are turned into seconds through fps_. While the animation is running, passing the end
 * either starts another pass or finishes it, and the scene is told which. Sprite-frame and camera
 * keys are not mixed but fire once per pass, so their flags must be cleared before each new pass.
 */
#include "runtime/animation/LHAnimation.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/Scene.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"
#include "runtime/LHNodeProtocol.h"
#include "runtime/LHScene.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimationProperty.h"
#include "runtime/animation/LHBoneFrame.h"
#include "runtime/animation/LHCameraActivateProperty.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"
#include "runtime/animation/LHOpacityFrame.h"
#include "runtime/animation/LHPositionFrame.h"
#include "runtime/animation/LHRootBoneProperty.h"
#include "runtime/animation/LHRotationFrame.h"
#include "runtime/animation/LHScaleFrame.h"
#include "runtime/animation/LHSpriteFrame.h"
#include "runtime/animation/LHTrackProperties.h"
#include "runtime/camera/LHCamera.h"

namespace cf {

namespace {

// The key frames on either side of a time: begin is the last at or before
// it, end the first after it; f is the way from begin to end.
struct FrameSpan {
  LHFrame* begin = nullptr;
  LHFrame* end = nullptr;
  // Stays 0 when either side is missing, so the last key's value is simply held.
  float f = 0;
};

// The key frames must be in ascending order, because the search stops at the first one after t.
// With keys at frames 0 and 10 and 0.1 s a frame, t = 0.25 gives f = 0.25. Before the first key
// begin stays null, and of two keys with the same number the later one becomes begin.
FrameSpan spanAt(const LHAnimationProperty* property, float t, float frameDuration) {
  FrameSpan span;
  float beginTime = 0;
  for (const auto& object : *property->keyFrames()) {
    auto* frame = static_cast<LHFrame*>(object.get());
    float time = float(frame->frameNumber()) * frameDuration;
    if (time <= t) {
      span.begin = frame;
      beginTime = time;
    } else {
      span.end = frame;
      // The divisor is above zero, since time > t and t >= beginTime.
      if (span.begin) span.f = (t - beginTime) / (time - beginTime);
      break;
    }
  }
  return span;
}

// Every runtime node below `node`, depth-first in child order.
void collectDescendants(Node* node, std::vector<Node*>& out) {
  for (Node* child : node->getChildren()) {
    // A child that is not a runtime node is skipped together with everything below it.
    if (!LHNodeProtocol::LHGetNodeProtocol(child)) continue;
    out.push_back(child);
    collectDescendants(child, out);
  }
}

std::string uuidOf(Node* node) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol ? protocol->getUuid() : std::string();
}

double lerp(double a, double b, double f) {
  return a + f * (b - a);
}

uint8_t opacityByte(float value) {
  // Converting a NaN or an infinity to an integer is undefined, so those are caught before the
  // cast. 127.9 gives 127, and 300 wraps to 44.
  if (!std::isfinite(value)) return 0;
  // Truncation towards zero, kept to the low 8 bits like any byte store.
  return static_cast<uint8_t>(static_cast<long long>(value) & 0xff);
}

// One kind of value: how a frame's entry for a node is read, mixed and set.
struct PositionKind {
  using Frame = LHPositionFrame;
  // Mixes in document coordinates and flips y only afterwards, because convertFramePosition
  // expects y already negated. Without a second key the first key's position is held.
  static void apply(Node* target, const std::string& uuid, Frame* a, Frame* b, float f,
                    LHScene* scene) {
    Vec2 va = a->positionForUUID(uuid);
    double x = va.x, y = va.y;
    if (b) {
      Vec2 vb = b->positionForUUID(uuid);
      x = lerp(va.x, vb.x, f);
      y = lerp(va.y, vb.y, f);
    }
    target->setPosition(
        LHAnimation::convertFramePosition(Vec2(float(x), float(-y)), target, scene));
  }
};

struct RotationKind {
  using Frame = LHRotationFrame;
  static void apply(Node* target, const std::string& uuid, Frame* a, Frame* b, float f, LHScene*) {
    float va = a->rotationForUUID(uuid);
    // Angles do not use a plain mix: from 350 to 10 that would turn almost all the way back round.
    target->setRotation(b ? LHAnimation::interpolateAngle(va, b->rotationForUUID(uuid), f) : va);
  }
};

struct ScaleKind {
  using Frame = LHScaleFrame;
  static void apply(Node* target, const std::string& uuid, Frame* a, Frame* b, float f, LHScene*) {
    Size va = a->scaleForUUID(uuid);
    float sx = va.width, sy = va.height;
    if (b) {
      Size vb = b->scaleForUUID(uuid);
      sx = va.width + f * (vb.width - va.width);
      sy = va.height + f * (vb.height - va.height);
    }
    target->setScaleX(sx);
    target->setScaleY(sy);
  }
};

struct OpacityKind {
  using Frame = LHOpacityFrame;
  static void apply(Node* target, const std::string& uuid, Frame* a, Frame* b, float f, LHScene*) {
    float va = a->opacityForUUID(uuid);
    float v = b ? va + f * (b->opacityForUUID(uuid) - va) : va;
    target->setOpacity(opacityByte(v));
  }
};

template <class Kind>
void applySingle(Node* target, const FrameSpan& span, LHScene* scene) {
  auto* a = dynamic_cast<typename Kind::Frame*>(span.begin);
  // A missing or differently typed begin key leaves the node as it is; a missing end key makes the
  // kind hold the first value.
  if (!a) return;
  Kind::apply(target, uuidOf(target), a, dynamic_cast<typename Kind::Frame*>(span.end), span.f,
              scene);
}

// One key frame here carries values for many nodes, looked up by uuid. Nodes with a track of their
// own must be skipped: animateNodeToTime applies those tracks first, and this pass would overwrite
// them.
template <class Kind>
void applyDescendants(LHAnimationProperty* property, Node* target, const FrameSpan& span,
                      LHScene* scene) {
  auto* a = dynamic_cast<typename Kind::Frame*>(span.begin);
  if (!a) return;
  auto* b = dynamic_cast<typename Kind::Frame*>(span.end);
  std::vector<Node*> descendants;
  collectDescendants(target, descendants);
  for (Node* d : descendants) {
    std::string uuid = uuidOf(d);
    if (property->subpropertyForUUID(uuid)) continue;  // it has a track of its own
    Kind::apply(d, uuid, a, b, span.f, scene);
  }
}

}  // namespace

LHAnimation* LHAnimation::createWithDictionary(LHDictionary* dictionary,
                                               LHNodeAnimationProtocol* node) {
  RefPtr<LHAnimation> animation = RefPtr<LHAnimation>::adopt(new LHAnimation());
  if (!animation->initWithDictionary(dictionary, node)) return nullptr;
  return animation.autorelease();
}

LHAnimation::LHAnimation() : properties_(RefPtr<RefArray>::adopt(new RefArray())) {}

LHAnimation::~LHAnimation() = default;

bool LHAnimation::initWithDictionary(LHDictionary* dictionary, LHNodeAnimationProtocol* node) {
  if (!dictionary) return false;
  node_ = node;
  repetitions_ = dictionary->intForKey("repetitions");
  totalFrames_ = dictionary->floatForKey("totalFrames");
  name_ = dictionary->stringForKey("name");
  active_ = dictionary->boolForKey("active");
  fps_ = dictionary->floatForKey("fps");
  if (LHDictionary* properties = dictionary->dictForKey("properties")) {
    // Entries that are not dictionaries, or from which no track can be made, are left out without
    // failing the load.
    for (const auto& entry : *properties) {
      LHDictionary* description = LHDictionary::fromObject(entry.second.get());
      if (!description) continue;
      if (LHAnimationProperty* property =
              LHAnimationProperty::createWithDictionary(description, this))
        properties_->addObject(property);
    }
  }
  // Comes after the tracks are loaded, because restart() clears the fired flags on their keys. The
  // node itself is not told here; setActive does that.
  if (active_) {
    restart();
    animating_ = true;
  }
  currentRepetition_ = 0;
  return true;
}

float LHAnimation::frameDuration() const {
  return 1.0f / fps_;
}

float LHAnimation::totalTime() const {
  // 60 frames at 30 fps last 2 seconds.
  return totalFrames_ * frameDuration();
}

// Changes neither the time nor animating_ itself; restart() is what rewinds.
void LHAnimation::setActive(bool active) {
  active_ = active;
  if (!node_) return;
  node_->setActiveAnimation(active ? this : nullptr);
}

// Sets no pose: the node keeps its look until the next time update.
void LHAnimation::restart() {
  resetOneShotFrames();
  currentTime_ = 0;
  currentRepetition_ = 0;
}

void LHAnimation::updateTimeWithDelta(float seconds) {
  if (animating_) setCurrentTime(currentTime_ + seconds);
}

// Works while the animation is paused too. In that case setCurrentTime only poses the node and
// skips the end-of-pass handling.
void LHAnimation::updateTimeWithValue(float seconds) {
  setCurrentTime(seconds);
}

void LHAnimation::setCurrentFrame(float frame) {
  updateTimeWithValue(frame * frameDuration());
}

float LHAnimation::currentFrame() const {
  return currentTime_ / frameDuration();
}

bool LHAnimation::didFinishAllRepetitions() const {
  // 0 repetitions means looping without end.
  if (repetitions_ == 0) return false;
  return animating_ && currentRepetition_ >= repetitions_;
}

// Keys before `frame` keep their flags. With 10, the keys at 0 and 5 stay as they are, while those
// at 10 and 20 can fire again.
void LHAnimation::resetOneShotFramesStartingFromFrameNumber(int frame) {
  auto rearm = [frame](LHAnimationProperty* property) {
    for (const auto& object : *property->keyFrames()) {
      auto* key = static_cast<LHFrame*>(object.get());
      if (key->frameNumber() >= frame) key->setWasShot(false);
    }
  };
  for (const auto& object : *properties_) {
    auto* property = static_cast<LHAnimationProperty*>(object.get());
    rearm(property);
    // Descendants' sprite-frame tracks loop with the animation too.
    for (std::size_t i = 0; i < property->subpropertyCount(); ++i)
      rearm(property->subpropertyAtIndex(i));
  }
}

LHScene* LHAnimation::scene() {
  // A found scene is remembered; while the node is in no scene yet, the lookup is repeated on each
  // call.
  if (!scene_)
    if (auto* node = dynamic_cast<Node*>(node_)) scene_ = dynamic_cast<LHScene*>(node->getScene());
  return scene_;
}

void LHAnimation::setCurrentTime(float seconds) {
  // A scene callback may drop the node and with it this animation.
  RefPtr<LHAnimation> keepAlive(this);
  currentTime_ = seconds;
  animateNodeToTime(seconds);
  // A time exactly at the end still belongs to the pass.
  if (!(currentTime_ > totalTime()) || !animating_) return;
  // With 2 repetitions the first overrun counts to 1 and loops, the second counts to 2 and
  // finishes. When looping without end, the test stops the count at 1, so it cannot grow for ever.
  if (repetitions_ >= currentRepetition_) ++currentRepetition_;
  LHScene* owner = scene();
  if (didFinishAllRepetitions()) {
    // Done before the scene is told, so an animation that the callback activates on this node is
    // not cleared again.
    if (node_) node_->setActiveAnimation(nullptr);
    if (owner) owner->didFinishedPlayingAnimation(this);
  } else {
    // The overshoot is dropped: with a total of 2 s, a time of 2.05 goes on from 0, not from 0.05.
    currentTime_ = 0;
    resetOneShotFrames();
    if (owner) owner->didFinishedRepetitionOnAnimation(this);
  }
}

void LHAnimation::animateNodeToTime(float seconds) {
  if (didFinishAllRepetitions() || !node_) return;
  float total = totalTime();
  // An update that runs past the end still shows the final pose.
  if (seconds > total) seconds = total;
  // Runs from the last track to the first, so where two tracks set the same value, the one earlier
  // in the list wins. The test before the decrement lets the unsigned index reach 0 without
  // wrapping.
  for (std::size_t i = properties_->count(); i-- > 0;) {
    auto* property = static_cast<LHAnimationProperty*>(properties_->getObjectAtIndex(i));
    for (std::size_t s = 0; s < property->subpropertyCount(); ++s)
      applyProperty(property->subpropertyAtIndex(s), seconds);
    applyProperty(property, seconds);
  }
}

void LHAnimation::applyProperty(LHAnimationProperty* property, float seconds) {
  if (!property) return;
  FrameSpan span = spanAt(property, seconds, frameDuration());
  LHNodeAnimationProtocol* targetProtocol =
      property->isSubproperty() ? property->subpropertyNode() : node_;
  auto* target = dynamic_cast<Node*>(targetProtocol);
  // Before its first key a track changes nothing.
  if (!target || !span.begin) return;
  LHScene* owner = scene();

  // The descendants' classes derive from the single ones: test them first.
  if (dynamic_cast<LHChildrenPositionsProperty*>(property))
    applyDescendants<PositionKind>(property, target, span, owner);
  else if (dynamic_cast<LHPositionProperty*>(property))
    applySingle<PositionKind>(target, span, owner);
  else if (auto* bones = dynamic_cast<LHRootBoneProperty*>(property))
    bones->applyPose(target, dynamic_cast<LHBoneFrame*>(span.begin),
                     dynamic_cast<LHBoneFrame*>(span.end), span.f, owner);
  else if (dynamic_cast<LHChildrenRotationsProperty*>(property))
    applyDescendants<RotationKind>(property, target, span, owner);
  else if (dynamic_cast<LHRotationProperty*>(property))
    applySingle<RotationKind>(target, span, owner);
  else if (dynamic_cast<LHChildrenScalesProperty*>(property))
    applyDescendants<ScaleKind>(property, target, span, owner);
  else if (dynamic_cast<LHScaleProperty*>(property))
    applySingle<ScaleKind>(target, span, owner);
  else if (dynamic_cast<LHChildrenOpacitiesProperty*>(property))
    applyDescendants<OpacityKind>(property, target, span, owner);
  else if (dynamic_cast<LHOpacityProperty*>(property))
    applySingle<OpacityKind>(target, span, owner);
  else if (dynamic_cast<LHSpriteFrameProperty*>(property)) {
    // Only the begin key counts, as pictures cannot be mixed. If one long update jumps over
    // several keys, just the latest of them fires.
    auto* sprite = dynamic_cast<LHSprite*>(target);
    auto* key = dynamic_cast<LHSpriteFrame*>(span.begin);
    if (!sprite || !key) return;
    if (shouldFire(key)) sprite->setSpriteFrame(key->spriteFrameName());
  } else if (dynamic_cast<LHCameraActivateProperty*>(property)) {
    // A key frame hands the view to the animated camera.
    auto* camera = dynamic_cast<LHCamera*>(target);
    // The camera is tested first, so a key is not marked as fired when its target is no camera.
    if (camera && shouldFire(span.begin)) camera->setActive(true);
  }
}

// Marks the key as a side effect, so ask only when about to act on the answer.
bool LHAnimation::shouldFire(LHFrame* key) const {
  // A pose applies its key every time; a running animation once per pass.
  if (!animating_) return true;
  if (key->wasShot()) return false;
  key->setWasShot(true);
  return true;
}

// Takes a point whose y is already negated. A camera gets the opposite sign: in a 480x320 scene
// (100,-50) gives (140,-110). Under an ordinary parent the point is relative to the parent's
// centre: (10,-20) in a 100x60 parent gives (60,10).
Vec2 LHAnimation::convertFramePosition(Vec2 p, Node* node, LHScene* scene) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  if (protocol && protocol->isCamera()) {
    Size s = scene ? scene->getContentSize() : Size();
    return {s.width * 0.5f - p.x, -s.height * 0.5f - p.y};
  }
  Node* parent = node ? node->getParent() : nullptr;
  if (parent) {
    const LHNodeProtocol* pp = LHNodeProtocol::LHGetNodeProtocol(parent);
    bool topLevel =
        dynamic_cast<Scene*>(parent) != nullptr ||
        (pp && (pp->isScene() || pp->isGameWorldNode() || pp->isUINode() || pp->isBackUINode()));
    if (!topLevel) {
      Size s = parent->getContentSize();
      return {p.x + s.width * 0.5f, p.y + s.height * 0.5f};
    }
  }
  Vec2 offset = scene ? scene->getDesignOffset() : Vec2(0, 0);
  Vec2 r(p.x + offset.x, p.y + offset.y);
  // At the top level, document y runs down from the top edge: a document y of 50 arrives as -50,
  // and with a design height of 320 and no offset becomes 270.
  if (parent && scene) r.y += scene->getDesignResolutionSize().height;
  return r;
}

float LHAnimation::interpolateAngle(float a, float b, float f) {
  // Brings the difference into [-180, 180), so the turn takes the shorter way. From 350 to 10 the
  // steps are -340, 200, then 20, and halfway is 360; the result is not wrapped back. Full turns
  // between two keys are lost: 0 to 720 does not move.
  float d = std::fmod(std::fmod(b - a, 360.0f) + 540.0f, 360.0f) - 180.0f;
  return a + d * f;
}

}  // namespace cf
