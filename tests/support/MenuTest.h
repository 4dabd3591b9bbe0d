#pragma once
// The main menu on the built content, in a window of the design size, with
// progress set up by the test and saves in a scratch folder. For the
// programs that link the game (screens, app).

#include <string>

#include "engine/base/Collections.h"
#include "engine/core/Headless.h"
#include "engine/data/Plist.h"
#include "engine/scene/Label.h"
#include "game/GameData.h"
#include "game/GameUserProperties.h"
#include "game/LevelData.h"
#include "game/LevelRecord.h"
#include "runtime/LHSprite.h"
#include "runtime/animation/LHAnimation.h"
#include "screens/MainMenuScene.h"
#include "tests/support/LevelPlay.h"

namespace cf::test {

class MenuTest : public LevelPlay {
 protected:
  void SetUp() override {
    LevelPlay::SetUp();
    ASSERT_TRUE(initHeadlessDirector(1136, 640));
    RegisterGameUserProperties();  // the grid's LevelPos
    // Save files in the scratch folder, which later saves rewrite.
    GameData::GetInstance()->LoadData();
    LevelData::GetInstance()->LoadData();
    resetProgress();
  }
  // Fresh progress: only the first zone and level open, sound on.
  static void resetProgress() {
    LevelData* data = LevelData::GetInstance();
    for (int i = 0; i < progress::kLevelCount; ++i) data->levels[i] = LevelRecord::defaultsFor(i);
    GameData::GetInstance()->soundOn = true;
    GameData::GetInstance()->zoneLocked = {false, true, true, true};
    GameEngine::GetInstance()->currentZone = 0;
  }
  void TearDown() override {
    menu_ = nullptr;
    LevelPlay::TearDown();
  }

  MainMenuScene* openMenu() {
    menu_ = MainMenuScene::createScene();
    if (!menu_) return nullptr;
    if (running())
      Director::getInstance()->replaceScene(menu_.get());
    else
      Director::getInstance()->runWithScene(menu_.get());
    step();
    return menu_.get();
  }
  // Stars won: level after level from the first, each with all it can award
  // until `stars` is reached.
  static void winStars(int stars) {
    LevelData* data = LevelData::GetInstance();
    for (int i = 0; i < progress::kLevelCount && stars > 0; ++i) {
      const int won = std::min(stars, progress::maxStarsOfLevel(i));
      data->levels[i].starsWon = won;
      data->levels[i].locked = false;
      stars -= won;
    }
  }
  void tapNode(const Node* node) {
    ASSERT_NE(node, nullptr);
    tap(centreOf(node));
    runFor(0.4);  // a page turn or a fade comes to rest
  }
  // Turns the pages forwards (play button, then the right arrow) until `page`
  // shows; fails when a tap does not turn.
  void goToPage(int page) {
    while (menu_->getCurrentPage() < page) {
      const int before = menu_->getCurrentPage();
      tapNode(before == 0 ? static_cast<Node*>(menu_->nodes().playButton)
                          : menu_->nodes().arrowRight);
      ASSERT_GT(menu_->getCurrentPage(), before) << "the page did not turn";
    }
  }
  ValueMap savedSettings() const { return readSaveFile(saves_ / GameData::kFileName); }
  static float frameOf(Node* node, const char* animation) {
    auto* a = dynamic_cast<LHNodeAnimationProtocol*>(node);
    LHAnimation* anim = a ? a->getAnimationWithName(animation) : nullptr;
    return anim ? anim->currentFrame() : -1;
  }
  static std::string activeAnimation(Node* node) {
    auto* a = dynamic_cast<LHNodeAnimationProtocol*>(node);
    return a && a->getActiveAnimation() ? a->getActiveAnimation()->name() : "";
  }
  static Node* child(Node* parent, const char* name) {
    auto* p = dynamic_cast<LHNodeProtocol*>(parent);
    return p ? p->getChildNodeWithName(name) : nullptr;
  }

  RefPtr<MainMenuScene> menu_;
};

}  // namespace cf::test
