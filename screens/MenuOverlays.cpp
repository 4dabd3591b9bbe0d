#include "screens/MenuOverlays.h"

namespace cf {

Node* CreateMenuOverlay(MenuOverlay, Node*) {
  return nullptr;
}

}  // namespace cf
