#pragma once
// A menu overlay that is a document with labels put at its placeholders and
// a few controls, each doing one thing when released on it: the about and
// share overlays (AboutScreenAsset.h, ShareScreenAsset.h) are this class
// with their own table.

#include <span>
#include <string>

#include "runtime/LHAsset.h"
#include "screens/OverlayControls.h"

namespace cf {

class Event;
class EventListenerTouchOneByOne;
class Touch;

// A control of the overlay (a document node name) and what its release does.
struct OverlayAction {
  std::string_view control;
  void (*act)();
};

// What an overlay is made of.
struct InfoOverlay {
  const char* document;
  std::span<const PlacedLabel> labels;
  std::span<const OverlayAction> actions;
};

class InfoOverlayAsset : public LHAsset {
 public:
  // Loads the document, puts the labels in and listens to the controls.
  bool initWithName(const std::string& name, const std::string& file, Node* parent) override;

  bool onButtonTouchBegan(Touch* touch, Event* event);
  void onButtonTouchEnded(Touch* touch, Event* event);

 protected:
  // `table` outlives the overlay (a constant of its class).
  explicit InfoOverlayAsset(const InfoOverlay& table) : table_(table) {}

 private:
  const InfoOverlay& table_;
  EventListenerTouchOneByOne* m_touchListener = nullptr;  // owned by the dispatcher
};

}  // namespace cf
