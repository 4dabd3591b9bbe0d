#include "screens/ShareScreenAsset.h"

#include "engine/base/NotificationCenter.h"
#include "engine/input/Event.h"
#include "game/BuildSettings.h"
#include "game/GameFactories.h"
#include "game/Notifications.h"
#include "game/TouchTargets.h"
#include "screens/OverlayControls.h"
#include "screens/ShareService.h"

namespace cf {

namespace {

constexpr PlacedLabel kLabels[] = {
    {"labelShare", "Share", 28, {19, 50, 124}},
    {"labelTweet", "Tweet", 28, {2, 101, 184}},
};

}  // namespace

ShareScreenAsset* ShareScreenAsset::createWithName(const std::string& name, Node* parent) {
  return CreateAssetWithName<ShareScreenAsset>(name, kDocument, parent);
}

bool ShareScreenAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  for (const PlacedLabel& label : kLabels) AddPlacedLabel(this, label);
  m_touchListener = MakeControlListener(this);
  Node* const controls[] = {FindNamed(this, "facebook"), FindNamed(this, "tweeter"),
                            FindNamed(this, "popBackButton")};
  AttachToControls(m_touchListener, controls, 3);
  return true;
}

bool ShareScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressOverlayControl(touch, event);
}

void ShareScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!ReleasedOnControl(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "facebook")
    ShareOnFacebook(settings::kGameTitle, settings::kStorePageURL, kShareMessage, "", "");
  if (name == "tweeter") ShareOnTwitter(kShareMessage, settings::kGameTitle, "gameIcon.png");
  if (name == "popBackButton")
    NotificationCenter::getInstance()->postNotification(notification::kRemoveShareScreen);
}

}  // namespace cf
