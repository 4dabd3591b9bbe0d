#pragma once
// The about overlay of the main menu ("AboutScreenAsset.lhasset"): credits,
// the maker's web address, a contact control that opens a mail to support,
// the copyright line. Its texts are build settings (game/BuildSettings.h).
// Closing it posts "RemoveAboutScreen"; the menu slides it away.

#include <string>

#include "runtime/LHAsset.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Touch;

class AboutScreenAsset : public LHAsset {
 public:
  static constexpr const char* kDocument = "AboutScreenAsset.lhasset";

  // Autoreleased and added to `parent`, or nullptr.
  static AboutScreenAsset* createWithName(const std::string& name, Node* parent);
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

 private:
  EventListenerTouchOneByOne* m_touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace cf
