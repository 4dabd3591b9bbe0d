#pragma once
// The share overlay of the main menu ("ShareScreenAsset.lhasset"): share the
// game on Facebook ("facebook") or Twitter ("tweeter") with a fixed message.
// Sharing leaves it open; closing it posts "RemoveShareScreen".

#include <string>

#include "runtime/LHAsset.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class ShareScreenAsset : public LHAsset {
 public:
  static constexpr const char* kDocument = "ShareScreenAsset.lhasset";
  static constexpr const char* kShareMessage =
      "Hey, Can you beat my score in this challenging physics game !";

  // Autoreleased and added to `parent`, or nullptr.
  static ShareScreenAsset* createWithName(const std::string& name, Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

 private:
  EventListenerTouchOneByOne* m_touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace cf
