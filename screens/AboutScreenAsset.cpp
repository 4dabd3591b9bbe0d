#include "screens/AboutScreenAsset.h"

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

constexpr Color3B kCreditGreen{77, 164, 0};
constexpr Color3B kDeepGreen{27, 105, 0};

constexpr PlacedLabel kLabels[] = {
    {"labelCreditOne", settings::kCreditOne, 28, kCreditGreen},
    {"labelCreditTwo", settings::kCreditTwo, 28, kCreditGreen},
    {"labelOrvaneGames", settings::kMakerWebAddress, 36, kDeepGreen},
    {"contactUsButton", "CONTACT US", 28, kDeepGreen},
    {"labelCopyright", settings::kCopyright, 22, kCreditGreen},
};

}  // namespace

AboutScreenAsset* AboutScreenAsset::createWithName(const std::string& name, Node* parent) {
  return CreateAssetWithName<AboutScreenAsset>(name, kDocument, parent);
}

bool AboutScreenAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  for (const PlacedLabel& label : kLabels) AddPlacedLabel(this, label);
  m_touchListener = MakeControlListener(this);
  Node* const controls[] = {FindNamed(this, "contactUsButton"), FindNamed(this, "popBackButton")};
  AttachToControls(m_touchListener, controls, 2);
  return true;
}

bool AboutScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressOverlayControl(touch, event);
}

void AboutScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  if (!ReleasedOnControl(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "contactUsButton") OpenSupportMail();
  if (name == "popBackButton")
    NotificationCenter::getInstance()->postNotification(notification::kRemoveAboutScreen);
}

}  // namespace cf
