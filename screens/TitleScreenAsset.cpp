/*
 * Creates the title page from the menu's title document through the shared asset factory.
 */
#include "screens/TitleScreenAsset.h"

#include "game/GameFactories.h"
#include "screens/MenuTables.h"

namespace cf {

TitleScreenAsset* TitleScreenAsset::createWithName(const std::string& name, Node* parent) {
  return CreateAssetWithName<TitleScreenAsset>(name, menu::kTitleDocument, parent);
}

}  // namespace cf
