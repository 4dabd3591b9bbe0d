/*
 * Looks up by name the nodes a level needs and gathers every name that is not found, so that one
 * pass reports them all.
 */
#include "game/LevelContract.h"

#include "runtime/LHScene.h"
#include "runtime/animation/LHNodeAnimationProtocol.h"

namespace cf {

std::vector<std::string> MissingLevelNodes(const LHScene& scene, int levelIndex, int zone) {
  std::vector<std::string> missing;
  auto need = [&](const std::string& name) {
    Node* node = scene.getChildNodeWithName(name);
    if (!node) missing.push_back(name);
    return node;
  };
  need("touchNode");
  if (Node* bottom = need("GameHudBottomAsset")) {
    // Without the bottom asset only its own name is reported, not its two buttons.
    if (auto* protocol = LHNodeProtocol::LHGetNodeProtocol(bottom)) {
      for (const char* button : {"restartButtonBG", "pauseButton"})
        if (!protocol->getChildNodeWithName(button)) missing.push_back(button);
    }
  }
  if (zone >= 0 && zone <= 3) need("Room" + std::to_string(zone + 1) + "BottomAnim");
  if (levelIndex == 0) {
    auto* tutorial = dynamic_cast<LHNodeAnimationProtocol*>(need("TutorialNode"));
    // The second lookup keeps a missing node, already reported, from adding its animation's name
    // as well.
    if (scene.getChildNodeWithName("TutorialNode") &&
        (!tutorial || !tutorial->getAnimationWithName("TutorialSeq")))
      missing.push_back("TutorialSeq");
  }
  return missing;
}

}  // namespace cf
