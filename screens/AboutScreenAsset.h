#pragma once
// The about overlay of the main menu ("AboutScreenAsset.lhasset"): credits,
// the maker's web address, a contact control that opens a mail to support,
// the copyright line. Its texts are build settings (game/BuildSettings.h).
// Closing it posts "RemoveAboutScreen"; the menu slides it away.

#include <string>

#include "screens/InfoOverlayAsset.h"

namespace cf {

class AboutScreenAsset : public InfoOverlayAsset {
 public:
  static constexpr const char* kDocument = "AboutScreenAsset.lhasset";

  // Autoreleased and added to `parent`, or nullptr.
  static AboutScreenAsset* createWithName(const std::string& name, Node* parent);
  AboutScreenAsset();
};

}  // namespace cf
