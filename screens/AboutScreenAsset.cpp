/*
 * Supplies the about overlay as data: one table of labels and one of controls, each row tied to a
 * document node by name. The base class does the work of placing the labels and running the
 * actions, so adding a text or control means adding a row.
 */
#include "screens/AboutScreenAsset.h"

#include "engine/base/NotificationCenter.h"
#include "game/BuildSettings.h"
#include "game/GameFactories.h"
#include "game/Notifications.h"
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

constexpr OverlayAction kActions[] = {
    {"contactUsButton", [] { OpenSupportMail(); }},
    {"popBackButton",
     [] { NotificationCenter::getInstance()->postNotification(notification::kRemoveAboutScreen); }},
};

// Namespace-scope storage matters: the base keeps a reference to this table, and the table refers
// to the two arrays above.
constexpr InfoOverlay kAbout{AboutScreenAsset::kDocument, kLabels, kActions};

}  // namespace

AboutScreenAsset* AboutScreenAsset::createWithName(const std::string& name, Node* parent) {
  return CreateAssetWithName<AboutScreenAsset>(name, kDocument, parent);
}

AboutScreenAsset::AboutScreenAsset() : InfoOverlayAsset(kAbout) {}

}  // namespace cf
