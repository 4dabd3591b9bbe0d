/*
 * Builds an overlay from its table and sends touches back through it. Loading comes first because
 * labels and controls are looked up by name in the loaded tree. A touch is then matched to its
 * action by the name of the touched node.
 */
#include "screens/InfoOverlayAsset.h"

#include <vector>

#include "engine/input/Event.h"
#include "game/TouchTargets.h"

namespace cf {

bool InfoOverlayAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  for (const PlacedLabel& label : table_.labels) AddPlacedLabel(this, label);
  m_touchListener = MakeControlListener(this);
  std::vector<Node*> controls;
  for (const OverlayAction& action : table_.actions)
    controls.push_back(FindNamed(this, action.control));
  AttachToControls(m_touchListener, controls.data(), int(controls.size()));
  return true;
}

bool InfoOverlayAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  return PressOverlayControl(touch, event);
}

void InfoOverlayAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  // A finger lifted away from the control cancels the press, so no action runs.
  if (!ReleasedOnControl(touch, event)) return;
  const std::string name = TargetName(event);
  for (const OverlayAction& action : table_.actions)
    if (name == action.control) action.act();
}

}  // namespace cf
