#pragma once
// The nodes a level document must provide for its level to be played (the
// optional ones switch a feature off and are not listed): without them the
// level cannot take a drop, show its buttons or its ground. The level scene
// names each one it cannot find in one line, "Level: FILE: no "NAME"", so a
// document's author, and the content check, see what is wrong.

#include <string>
#include <vector>

namespace cf {

class LHScene;

// The required names `scene` lacks, in the order a reader looks for them:
// "touchNode", "GameHudBottomAsset" and its "restartButtonBG" and
// "pauseButton", the zone's "Room1BottomAnim" … "Room4BottomAnim" (zones 0
// to 3), and for the first level (index 0) "TutorialNode" with its
// "TutorialSeq" animation.
std::vector<std::string> MissingLevelNodes(const LHScene& scene, int levelIndex, int zone);

}  // namespace cf
