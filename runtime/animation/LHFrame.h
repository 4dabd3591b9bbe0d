#pragma once
// One key frame of an animated property: where it sits on the timeline and
// whether it has already fired in the current pass (sprite-frame keys fire
// once per pass). Subclasses add the values the frame holds.

#include "engine/base/Ref.h"

namespace cf {

class LHAnimationProperty;
class LHDictionary;

class LHFrame : public Ref {
 public:
  // "frameIndex" only; autoreleased, or nullptr without a dictionary.
  static LHFrame* createWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property);

  LHFrame() = default;
  virtual bool initWithDictionary(LHDictionary* dictionary, LHAnimationProperty* property);

  int frameNumber() const { return frameNumber_; }
  void setFrameNumber(int frame) { frameNumber_ = frame; }
  bool wasShot() const { return wasShot_; }
  void setWasShot(bool shot) { wasShot_ = shot; }
  LHAnimationProperty* property() const { return property_; }

 private:
  int frameNumber_ = 0;
  bool wasShot_ = false;
  LHAnimationProperty* property_ = nullptr;  // not owned; the property owns the frame
};

// The creator pattern of frame classes: a T initialised from the dictionary,
// autoreleased, or nullptr when its initialisation fails.
template <class T>
T* LHCreateFrame(LHDictionary* dictionary, LHAnimationProperty* property) {
  RefPtr<T> frame = RefPtr<T>::adopt(new T());
  if (!frame->initWithDictionary(dictionary, property)) return nullptr;
  return frame.autorelease();
}

}  // namespace cf
