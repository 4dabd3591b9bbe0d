#pragma once
// One animated track of an animation: its key frames (ascending frame
// numbers, each frame held once) and, for the descendants' kinds, the
// tracks of their own that some descendants have (subproperties, keyed by
// the descendant's unique id). The "type" of a property dictionary names
// the class; the classes are in this folder, one per kind.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Collections.h"
#include "runtime/LHArray.h"
#include "runtime/LHDictionary.h"

namespace cf {

class LHAnimation;
class LHFrame;
class LHNodeAnimationProtocol;

class LHAnimationProperty : public Ref {
 public:
  // The class named by "type", initialised; autoreleased, or nullptr when
  // initialisation fails. An unknown type logs "COULD NOT FIND ANIMATION
  // PROPETY <type>" and gives a plain property that animates nothing.
  static LHAnimationProperty* createWithDictionary(LHDictionary* dictionary,
                                                   LHAnimation* animation);

  LHAnimationProperty();
  ~LHAnimationProperty() override;

  // The part every class shares: remembers the animation and builds the
  // subproperties. Classes with frames then read "Frames"; without a
  // dictionary they succeed with an empty track (the base fails).
  virtual bool initWithDictionary(LHDictionary* dictionary, LHAnimation* animation);
  // An empty track for a descendant; only the descendants' kinds make one.
  virtual LHAnimationProperty* newSubpropertyForNode(LHNodeAnimationProtocol* node);

  RefArray* keyFrames() const { return keyFrames_.get(); }
  // Ignores nullptr and a frame already held.
  void addKeyFrame(LHFrame* frame);
  LHAnimation* animation() const { return animation_; }

  bool isSubproperty() const { return parentProperty_ != nullptr; }
  LHAnimationProperty* parentProperty() const { return parentProperty_; }
  void setParentProperty(LHAnimationProperty* property) { parentProperty_ = property; }
  LHNodeAnimationProtocol* subpropertyNode() const { return subpropertyNode_; }
  void setSubpropertyNode(LHNodeAnimationProtocol* node) { subpropertyNode_ = node; }

  // The subproperty for a descendant's unique id, or nullptr.
  LHAnimationProperty* subpropertyForUUID(const std::string& uuid) const;
  // New autoreleased array of the subproperties, in the order they were added.
  RefArray* allSubproperties() const;
  // The subproperties by position, in the order added (no array is made).
  std::size_t subpropertyCount() const { return subproperties_.size(); }
  LHAnimationProperty* subpropertyAtIndex(std::size_t i) const {
    return i < subproperties_.size() ? subproperties_[i].second.get() : nullptr;
  }
  // Stored under its node's unique id (replacing one stored there), with this
  // as its parent; ignored when the node has no unique id.
  void addSubproperty(LHAnimationProperty* property);
  void removeSubproperty(LHAnimationProperty* property);

 protected:
  void setAnimation(LHAnimation* animation) { animation_ = animation; }
  // Appends one frame of class F per element of "Frames", in order.
  template <class F>
  void readFramesOfClass(LHDictionary* dictionary) {
    LHArray* frames = dictionary ? dictionary->arrayForKey("Frames") : nullptr;
    if (!frames) return;
    for (std::size_t i = 0; i < frames->count(); ++i)
      if (LHDictionary* frame = frames->dictAtIndex(i))
        addKeyFrame(F::createWithDictionary(frame, this));
  }

 private:
  bool loadSubproperties(LHDictionary* subproperties);

  LHAnimationProperty* parentProperty_ = nullptr;       // not owned
  LHNodeAnimationProtocol* subpropertyNode_ = nullptr;  // not owned
  LHAnimation* animation_ = nullptr;                    // not owned
  RefPtr<RefArray> keyFrames_;
  // Unique id to subproperty, in the order added (lookups are few and the
  // lists short).
  std::vector<std::pair<std::string, RefPtr<LHAnimationProperty>>> subproperties_;
};

// The creator pattern of property classes: a T initialised with the
// dictionary (nullptr for an empty track), autoreleased, or nullptr.
template <class T>
T* LHCreateProperty(LHDictionary* dictionary, LHAnimation* animation) {
  RefPtr<T> property = RefPtr<T>::adopt(new T());
  if (!property->initWithDictionary(dictionary, animation)) return nullptr;
  return property.autorelease();
}

}  // namespace cf
