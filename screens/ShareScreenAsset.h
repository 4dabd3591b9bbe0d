#pragma once
// The share overlay of the main menu ("ShareScreenAsset.lhasset"): share the
// game on Facebook ("facebook") or Twitter ("tweeter") with a fixed message.
// Sharing leaves it open; closing it posts "RemoveShareScreen".

#include <string>

#include "screens/InfoOverlayAsset.h"

namespace cf {

class ShareScreenAsset : public InfoOverlayAsset {
 public:
  static constexpr const char* kDocument = "ShareScreenAsset.lhasset";
  static constexpr const char* kShareMessage =
      "Hey, Can you beat my score in this challenging physics game !";

  // Autoreleased and added to `parent`, or nullptr.
  static ShareScreenAsset* createWithName(const std::string& name, Node* parent);
  ShareScreenAsset();
};

}  // namespace cf
