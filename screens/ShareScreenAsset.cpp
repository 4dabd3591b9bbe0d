/*
 * Supplies the share overlay's content to InfoOverlayAsset as constant tables: the labels to place
 * and what its controls do. Sharing passes a fixed message to the share service, while the closing
 * control only posts a notification, leaving the removal to its observer.
 */
#include "screens/ShareScreenAsset.h"

#include "engine/base/NotificationCenter.h"
#include "game/BuildSettings.h"
#include "game/GameFactories.h"
#include "game/Notifications.h"
#include "screens/ShareService.h"

namespace cf {

namespace {

constexpr PlacedLabel kLabels[] = {
    {"labelShare", "Share", 28, {19, 50, 124}},
    {"labelTweet", "Tweet", 28, {2, 101, 184}},
};

// Each entry pairs a control's name with its action; the lambdas capture nothing, which lets the
// table be constexpr.
constexpr OverlayAction kActions[] = {
    {"facebook",
     [] {
       ShareOnFacebook(settings::kGameTitle, settings::kStorePageURL,
                       ShareScreenAsset::kShareMessage, "", "");
     }},
    {"tweeter",
     [] { ShareOnTwitter(ShareScreenAsset::kShareMessage, settings::kGameTitle, "gameIcon.png"); }},
    {"popBackButton",
     [] { NotificationCenter::getInstance()->postNotification(notification::kRemoveShareScreen); }},
};

constexpr InfoOverlay kShare{ShareScreenAsset::kDocument, kLabels, kActions};

}  // namespace

ShareScreenAsset* ShareScreenAsset::createWithName(const std::string& name, Node* parent) {
  return CreateAssetWithName<ShareScreenAsset>(name, kDocument, parent);
}

ShareScreenAsset::ShareScreenAsset() : InfoOverlayAsset(kShare) {}

}  // namespace cf
