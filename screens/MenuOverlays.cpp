/*
 * Maps each kind of menu overlay to the asset class that builds it under the given parent; a value
 * outside the enumeration falls past the switch and yields nullptr.
 */
#include "screens/MenuOverlays.h"

#include "screens/AboutScreenAsset.h"
#include "screens/LeaderboardScreenAsset.h"
#include "screens/ShareScreenAsset.h"

namespace cf {

Node* CreateMenuOverlay(MenuOverlay which, Node* parent) {
  switch (which) {
    case MenuOverlay::About:
      return AboutScreenAsset::createWithName("AboutScreen", parent);
    case MenuOverlay::Share:
      return ShareScreenAsset::createWithName("ShareScreen", parent);
    case MenuOverlay::Leaderboard:
      return LeaderboardScreenAsset::createWithName("Leaderboard", parent);
  }
  return nullptr;
}

}  // namespace cf
