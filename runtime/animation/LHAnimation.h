#pragma once
// One named animation of a document node: a timeline of `totalFrames` frames
// at `fps`, played `repetitions` times (0: forever), made of animated
// properties (LHAnimationProperty). Setting the time applies every property
// at that time: the key frames on either side are found and their values
// interpolated linearly (rotations the shorter way round, sprite frames not
// at all). Passing the end counts a repetition and either starts the next
// pass or, with the repetitions used up, stops on the last pose, clears the
// node's active animation and tells the scene.
//
// Game code also poses nodes with it: setCurrentFrame on an animation that
// is not running applies that frame at once, sprite frames included.

#include <string>

#include "engine/base/Collections.h"
#include "engine/math/Geometry.h"

namespace cf {

class LHAnimationProperty;
class LHDictionary;
class LHFrame;
class LHNodeAnimationProtocol;
class LHScene;
class Node;

class LHAnimation : public Ref {
 public:
  // From one element of a node's "animations"; autoreleased, or nullptr
  // without a dictionary.
  static LHAnimation* createWithDictionary(LHDictionary* dictionary, LHNodeAnimationProtocol* node);

  LHAnimation();
  ~LHAnimation() override;
  virtual bool initWithDictionary(LHDictionary* dictionary, LHNodeAnimationProtocol* node);

  LHNodeAnimationProtocol* node() const { return node_; }
  const std::string& name() const { return name_; }
  bool isActive() const { return active_; }
  int repetitions() const { return repetitions_; }
  // Completed passes (stays at 1 for an endless animation).
  int currentRepetition() const { return currentRepetition_; }
  float totalFrames() const { return totalFrames_; }
  float fps() const { return fps_; }
  // Seconds on the timeline.
  float currentTime() const { return currentTime_; }
  bool animating() const { return animating_; }
  // totalFrames × frame duration.
  float totalTime() const;
  // 1 / fps (infinite without fps: such an animation applies nothing).
  float frameDuration() const;
  RefArray* properties() const { return properties_.get(); }

  // true makes this the node's active animation (which starts it
  // animating); false clears the node's active animation.
  void setActive(bool active);
  void setAnimating(bool animating) { animating_ = animating; }
  // Re-arms the sprite-frame keys; back to time 0 and repetition 0.
  void restart();

  // Advances by `seconds` when animating; otherwise nothing.
  void updateTimeWithDelta(float seconds);
  // Jumps to `seconds`, animating or not.
  void updateTimeWithValue(float seconds);
  void setCurrentFrame(float frame);
  float currentFrame() const;
  // False for endless animations; otherwise animating with every pass played.
  bool didFinishAllRepetitions() const;

  void resetOneShotFrames() { resetOneShotFramesStartingFromFrameNumber(0); }
  // Clears the shot flag of every key frame at or after `frame`, the
  // subproperties' frames included.
  void resetOneShotFramesStartingFromFrameNumber(int frame);

  // The node's engine scene when it is an LHScene, remembered once found.
  LHScene* scene();

  // A frame position (points, document orientation, y already negated)
  // turned into a position for `node`: cameras measure from the scene's
  // centre, nested nodes from their parent's centre, top-level nodes from
  // the top left of the design area.
  static Vec2 convertFramePosition(Vec2 position, Node* node, LHScene* scene);
  // The shorter way from a to b, as a fraction f of the way (degrees).
  static float interpolateAngle(float a, float b, float f);

 private:
  void setCurrentTime(float seconds);
  void animateNodeToTime(float seconds);
  void applyProperty(LHAnimationProperty* property, float seconds);
  // Whether a one-shot key (sprite frame, camera activation) acts now; marks
  // it shot when the animation is running.
  bool shouldFire(LHFrame* key) const;

  LHNodeAnimationProtocol* node_ = nullptr;  // not owned; the node owns the animation
  int repetitions_ = 0;
  float totalFrames_ = 0;
  std::string name_;
  bool active_ = false;
  float fps_ = 0;
  RefPtr<RefArray> properties_;
  int currentRepetition_ = 0;
  float currentTime_ = 0;
  bool animating_ = false;
  LHScene* scene_ = nullptr;  // not owned
};

}  // namespace cf
