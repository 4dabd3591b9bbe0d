#pragma once
// The title page of the main menu: the game's name and the play button
// ("playButton"), which the menu itself listens to.

#include <string>

#include "runtime/LHAsset.h"

namespace cf {

class TitleScreenAsset : public LHAsset {
 public:
  // Autoreleased; from "TitleScreenAsset.lhasset".
  static TitleScreenAsset* createWithName(const std::string& name, Node* parent);
};

}  // namespace cf
