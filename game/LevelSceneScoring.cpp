// Settling and scoring of shapes in play, the star count, the 3-2-1
// countdown and the win.

#include <box2d/b2_body.h>

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameEngine.h"
#include "game/GameHUDAsset.h"
#include "game/GameSound.h"
#include "game/LevelScene.h"
#include "game/LevelTuning.h"
#include "game/NodeActions.h"
#include "game/SoundFiles.h"
#include "game/Utility.h"
#include "runtime/LHAsset.h"
#include "runtime/physics/LHPhysicsProtocol.h"

namespace cf {

namespace {

const char* const kCountdownKey = "LevelScene::LevelCleared";
const char* const kResultKey = "LevelScene::ShowResultScreen";

Node* nodeAt(const RefArray* array, std::size_t i) {
  return static_cast<Node*>(array->getObjectAtIndex(i));
}

bool carries(const Node* node, const char* tag) {
  const LHNodeProtocol* protocol = LHNodeProtocol::LHGetNodeProtocol(node);
  return protocol && protocol->containsTag(tag);
}

bool isAwake(Node* node) {
  b2Body* body = LHPhysicsProtocol::LHGetBox2dBody(node);
  return !body || body->IsAwake();
}

}  // namespace

int LevelScene::zoneFactor(Node* zone) const {
  if (carries(zone, "TAG_3")) return 3;
  if (carries(zone, "TAG_5")) return 5;
  return 1;
}

Node* LevelScene::zoneForShape(Node* shape) const {
  const std::string name = Utility::GetInstance()->isShape(shape);
  if (name == "shapeBox") return boxMultiplierZone_;
  if (name == "shapeTriangle") return triangleMultiplierZone_;
  if (name == "shapePentagon") return pentagonMultiplierZone_;
  return nullptr;
}

bool LevelScene::isShapeInZone(Node* shape, Node* zone) const {
  return zone && Utility::GetInstance()->IsNodeConatainsPoint(
                     zone, toParentSpaceOf(shape, shape->getPosition(), zone));
}

bool LevelScene::hasSettled(Node* shape) const {
  return !isAwake(shape) ||
         Utility::GetInstance()->isVelocityVeryLow(shape, waterLevelNode_, false);
}

void LevelScene::ShapeSettleScore() {
  for (std::size_t i = 0; i < placedShapes_->count(); ++i) {
    Node* shape = nodeAt(placedShapes_.get(), i);
    Node* zone = zoneForShape(shape);
    const bool multiplied = isShapeInZone(shape, zone);
    const int points = pendingScores_[i] * (multiplied ? zoneFactor(zone) : 1);
    if (!hasSettled(shape) || points < 1) continue;

    Label* pop = Label::createWithTTF(std::to_string(points), std::string(level::kRegularFont),
                                      level::kScorePopFontSize);
    pop->setPosition(toParentSpaceOf(shape, shape->getPosition(), nullptr));
    // White on a pale morning sky or a bright sea reads only with a dark rim.
    pop->enableOutline(level::kTextRim, level::kScorePopRim);
    pop->enableShadow();
    addChild(pop);
    pop->runAction(Sequence::create(
        Spawn::create(FadeTo::create(level::kScorePopTime, 0),
                      MoveBy::create(level::kScorePopTime, {0, level::kScorePopRise})),
        RemoveNodeAction(pop)));
    if (hud_)
      hud_->UpdateGameScore(points);
    else
      GameEngine::GetInstance()->levelScore += points;
    pendingScores_[i] = 0;

    Node* ghost = nodeAt(shapeGhosts_.get(), i);
    ghost->setPosition(toParentSpaceOf(shape, shape->getPosition(), ghost));
    ghost->setRotation(shape->getRotation());
    ghost->setVisible(true);
    ghost->runAction(ScaleTo::create(level::kGhostPopTime, level::kGhostPopScale));
    ghost->runAction(FadeTo::create(level::kGhostPopTime, 0));
    GameSound::GetInstance()->PlaySound(sounds::kShapeSettle);
    if (multiplied) {
      zone->setCascadeOpacityEnabled(true);
      zone->runAction(FadeTo::create(level::kZoneFadeTime, level::kZoneFadedOpacity));
    }
  }
}

bool LevelScene::LevelCompleteConditions() {
  int stars = int(stars_->count());
  Utility* u = Utility::GetInstance();
  for (const RefPtr<Ref>& ref : *darkStars_) {
    auto* dark = static_cast<Node*>(ref.get());
    bool won = false;
    for (const RefPtr<Ref>& slotRef : *starSlots_) {
      auto* slot = static_cast<Node*>(slotRef.get());
      if (!u->IsNodeConatainsPoint(slot, toParentSpaceOf(dark, dark->getPosition(), slot)))
        continue;
      ++stars;
      slot->runAction(FadeTo::create(level::kSlotFadeTime, level::kSlotFadedOpacity));
      won = true;
      break;
    }
    ShowStarWon(dark, won);
  }
  GameEngine::GetInstance()->levelStars = stars;
  return true;
}

// A dark star in its slot flares and turns gold: the star it earns. One that
// leaves its slot again goes dark.
void LevelScene::ShowStarWon(Node* dark, bool won) {
  Node* gold = dark->getChildByTag(level::kGoldStarTag);
  if (!won) {
    if (gold) gold->removeFromParent();
    return;
  }
  if (gold) return;
  const Size size = dark->getContentSize();
  const Vec2 centre(size.width / 2, size.height / 2);
  auto* flare = DrawNode::create();
  flare->drawDot(centre, size.width * 0.55f, level::kGoldFlare);
  flare->setCascadeOpacityEnabled(true);
  dark->addChild(flare, -1);
  flare->setAnchorPoint({0.5f, 0.5f});
  flare->setContentSize(size);
  flare->setPosition(centre);
  flare->runAction(Sequence::create(Spawn::create(ScaleTo::create(level::kGoldFlareTime, 2.2f),
                                                  FadeTo::create(level::kGoldFlareTime, 0)),
                                    RemoveNodeAction(flare)));
  Sprite* star = Sprite::createWithSpriteFrameName(std::string(level::kGoldStarFrame));
  if (!star) return;
  star->setTag(level::kGoldStarTag);
  star->setPosition(centre);
  star->setScale(size.width / std::max(1.0f, star->getContentSize().width));
  star->setOpacity(0);
  dark->addChild(star);
  star->runAction(FadeIn::create(level::kGoldFlareTime / 2));
}

void LevelScene::isLevelComplete() {
  if (ending_ || hudShapes_->count() > 0) return;
  for (const RefPtr<Ref>& ref : *placedShapes_)
    if (isAwake(static_cast<Node*>(ref.get()))) return;
  schedule([this](float dt) { LevelCleared(dt); }, level::kCountdownTick, level::kCountdownRepeats,
           0.0f, kCountdownKey);
  LevelCompleteConditions();
  ending_ = true;
}

void LevelScene::LevelCleared(float) {
  if (paused_ && failed_) return;
  LevelCompleteConditions();
  if (countdown_ < 1) {
    if (!failed_ && GameEngine::GetInstance()->levelStars > 0) {
      LevelCompleteSequence();
    } else {
      Fail(LevelFailure::NoStar);
      StopFrameLoop();
      EndPlay();
      LevelFailed(0);
    }
  } else {
    const Size win = Director::getInstance()->getWinSize();
    Label* digit = Label::createWithTTF(std::to_string(countdown_), std::string(level::kBoldFont),
                                        level::kCountdownFontSize);
    digit->setColor(
        Utility::GetInstance()->Get321ColorCode(GameEngine::GetInstance()->currentZone));
    // The zone's colour alone vanishes into its own sky (indigo on the teal sea).
    digit->enableOutline(level::kCountdownRim, level::kCountdownRimWidth);
    digit->enableShadow();
    digit->setPosition(win.width / 2, win.height / 2);
    addChild(digit);
    digit->runAction(
        Sequence::create(ScaleTo::create(level::kCountdownShrink, 0), RemoveNodeAction(digit)));
  }
  if (countdown_ == 2 && hud_) hud_->SetTimerState(GameHUDAsset::kTimerFreeze);
  if (countdown_ == 1) GameSound::GetInstance()->StopAllMusic();
  --countdown_;
  ending_ = true;
}

void LevelScene::LevelCompleteSequence() {
  StopFrameLoop();
  EndPlay();
  scheduleOnce([this](float dt) { ShowResultScreen(dt); }, level::kResultDelay, kResultKey);
  const Size win = Director::getInstance()->getWinSize();
  Utility::GetInstance()->EmittParticleEffect(Vec2(win.width / 2, win.height / 2), gameWorld());
  GameSound::GetInstance()->PlaySound(sounds::kLevelComplete);
  const int percent = hud_ ? hud_->TimeBonus() : 0;
  if (!timeBonusAsset_) return;
  timeBonusLabel_->setString("Time Bonus = " + std::to_string(percent) + "%");
  timeBonusAsset_->setVisible(true);
  timeBonusAsset_->runAction(EaseBackOut::create(ScaleTo::create(level::kTimeBonusGrow, 1)));
}

}  // namespace cf
