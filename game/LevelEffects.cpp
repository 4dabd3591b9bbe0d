/*
 * Builds short-lived nodes and actions that show what the level's rules decided; no rule is
 * decided here. Most effects hang a label or drawing on the scene and end their action sequence by
 * removing it, so callers need not track them. The boundary flash pulses without end and is
 * returned to the caller instead. The multiplier labels stay in their outlines, and the time bonus
 * works in two steps: one function makes it hidden at scale zero, another fills in its text and
 * grows it.
 */
#include "game/LevelEffects.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameSound.h"
#include "game/LevelRules.h"
#include "game/LevelSpace.h"
#include "game/LevelTuning.h"
#include "game/NodeActions.h"
#include "game/SoundFiles.h"
#include "game/Utility.h"
#include "runtime/LHAsset.h"

namespace cf {

void ShowShapeScored(Node* scene, const ScoredShape& scored) {
  Node* shape = scored.shape->node.get();
  Label* pop = Label::createWithTTF(std::to_string(scored.points), std::string(level::kRegularFont),
                                    level::kScorePopFontSize);
  // The shape's position is in its parent's space while the label hangs on the scene, so it has to
  // be converted.
  pop->setPosition(toParentSpaceOf(shape, shape->getPosition(), nullptr));
  // White on a pale morning sky or a bright sea reads only with a dark rim.
  pop->enableOutline(level::kTextRim, level::kScorePopRim);
  pop->enableShadow();
  scene->addChild(pop);
  pop->runAction(Sequence::create(
      Spawn::create(FadeTo::create(level::kScorePopTime, 0),
                    MoveBy::create(level::kScorePopTime, {0, level::kScorePopRise})),
      RemoveNodeAction(pop)));

  if (Node* ghost = scored.shape->ghost.get()) {
    // The ghost may have another parent than the shape, so the point is converted for the ghost.
    ghost->setPosition(toParentSpaceOf(shape, shape->getPosition(), ghost));
    ghost->setRotation(shape->getRotation());
    ghost->setVisible(true);
    ghost->runAction(ScaleTo::create(level::kGhostPopTime, level::kGhostPopScale));
    ghost->runAction(FadeTo::create(level::kGhostPopTime, 0));
  }
  GameSound::GetInstance()->PlaySound(sounds::kShapeSettle);
  if (Node* zone = scored.zone) {
    // Lets the children fade too, among them the label that AddMultiplierLabels put there.
    zone->setCascadeOpacityEnabled(true);
    zone->runAction(FadeTo::create(level::kZoneFadeTime, level::kZoneFadedOpacity));
  }
}

// A dark star in its slot flares and turns gold: the star it earns. One that
// leaves its slot again goes dark.
void ShowStarWon(Node* dark, bool won) {
  // The tagged child is the record of whether the star is gold, so repeated calls with the same
  // answer neither flare again nor stack a second star.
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
  // The middle anchor and the star's size make the flare grow around the star's centre. For a star
  // 40 wide the dot's radius is 22, and it ends at 48.4 as it fades out.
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
  // Fits the gold frame to the dark star's width: 40 over a frame 80 wide gives 0.5. The lower
  // bound of 1 prevents a division by zero.
  star->setScale(size.width / std::max(1.0f, star->getContentSize().width));
  star->setOpacity(0);
  dark->addChild(star);
  star->runAction(FadeIn::create(level::kGoldFlareTime / 2));
}

// The player sees which shape was lost and where. The ring is drawn over the
// ground and the HUD, and kept whole on screen: edges lie at the window's
// borders.
Node* FlashBoundary(Node* scene, Node* gameWorld, Vec2 where) {
  const Size win = Director::getInstance()->getWinSize();
  const float r = level::kBoundaryFlashRadius;
  const Vec2 scenePoint = gameWorld->convertToWorldSpace(where);
  auto* flash = DrawNode::create();
  // Later dots cover earlier ones, so these three discs read as a white rim, a red band and a
  // yellow middle.
  flash->drawDot({}, r, {1.0f, 1.0f, 1.0f, 0.9f});
  flash->drawDot({}, r * 0.85f, {0.95f, 0.2f, 0.15f, 0.95f});
  flash->drawDot({}, r * 0.45f, {1.0f, 0.85f, 0.3f, 1.0f});
  // With a radius of 30 in a window 320 wide, x = 5 moves to 30 and x = 318 to 290. The inner max
  // keeps the upper limit from falling below the lower one, which std::clamp requires.
  flash->setPosition(std::clamp(scenePoint.x, r, std::max(r, win.width - r)),
                     std::clamp(scenePoint.y, r, std::max(r, win.height - r)));
  flash->setCascadeOpacityEnabled(true);
  scene->addChild(flash, level::kBoundaryFlashZ);
  // One pulse is a swell and a shrink, hence the factor of two: a delay of 1.2 seconds with 3
  // beats gives 0.2 seconds for each half.
  const float beat = level::kFailureDelay / float(level::kBoundaryFlashBeats * 2);
  flash->runAction(RepeatForever::create(
      Sequence::create(Spawn::create(ScaleTo::create(beat, 1.3f), FadeTo::create(beat, 150)),
                       Spawn::create(ScaleTo::create(beat, 0.8f), FadeTo::create(beat, 255)))));
  return flash;
}

void ShowBanner(Node* scene, const std::string& text, std::function<void()> done) {
  const Size win = Director::getInstance()->getWinSize();
  Label* banner =
      Label::createWithTTF(text, std::string(level::kRegularFont), level::kBannerFontSize);
  banner->setPosition(win.width / 2, win.height / 2);
  banner->enableShadow();  // white text over a pale morning sky
  banner->setScale(0);
  scene->addChild(banner);
  // The callback runs once the banner has shrunk to nothing but before it is removed from the
  // scene.
  banner->runAction(Sequence::create(ScaleTo::create(level::kBannerGrow, 1),
                                     DelayTime::create(level::kBannerHold),
                                     ScaleTo::create(level::kBannerShrink, 0),
                                     CallFunc::create(std::move(done)), RemoveNodeAction(banner)));
}

void ShowCountdownDigit(Node* scene, int digit, int zone) {
  const Size win = Director::getInstance()->getWinSize();
  Label* label = Label::createWithTTF(std::to_string(digit), std::string(level::kBoldFont),
                                      level::kCountdownFontSize);
  label->setColor(Utility::GetInstance()->Get321ColorCode(zone));
  // The zone's colour alone vanishes into its own sky (indigo on the teal sea).
  label->enableOutline(level::kCountdownRim, level::kCountdownRimWidth);
  label->enableShadow();
  label->setPosition(win.width / 2, win.height / 2);
  scene->addChild(label);
  label->runAction(
      Sequence::create(ScaleTo::create(level::kCountdownShrink, 0), RemoveNodeAction(label)));
}

void AddMultiplierLabels(const MultiplierZones& zones) {
  const std::pair<Node*, const char*> places[] = {
      {zones.box, "labelNode2"}, {zones.triangle, "labelNode"}, {zones.pentagon, "labelNode1"}};
  for (auto [zone, place] : places) {
    if (!zone) continue;
    Label* label =
        Label::createWithTTF("", std::string(level::kRegularFont), level::kMultiplierFontSize);
    // Without its place node the label stays at the outline's origin.
    if (Node* at = LHNodeProtocol::LHGetNodeProtocol(zone)->getChildNodeWithName(place))
      label->setPosition(at->getPosition());
    zone->addChild(label);
    const int factor = LevelRules::zoneFactor(zone);
    // With a factor of 1 the label is still added but stays empty; a factor of 3 reads "3X".
    if (factor > 1) label->setString(std::to_string(factor) + "X");
  }
}

LHAsset* CreateTimeBonus(Node* ui, const Node* hud, Label*& label) {
  // Cleared first, so that a failed load leaves both the result and the label null.
  label = nullptr;
  LHAsset* asset = LHAsset::createWithName("TimeBonus", "TimeBonusAsset.lhasset", ui);
  if (!asset) return nullptr;
  asset->setVisible(false);
  asset->setPosition(toParentSpaceOf(nullptr, hudPoint(hud, "timeBonusNode"), asset));
  label = Label::createWithTTF("Time Bonus (100%) ", std::string(level::kRegularFont),
                               level::kTimeBonusFontSize);
  if (Node* at = asset->getChildNodeWithName("smallPopUp")) label->setPosition(at->getPosition());
  asset->addChild(label);
  asset->setScale(0);
  return asset;
}

void ShowTimeBonus(LHAsset* asset, Label* label, int percent) {
  // A null asset from CreateTimeBonus is accepted here; otherwise the label made with it must be
  // passed along.
  if (!asset) return;
  label->setString("Time Bonus = " + std::to_string(percent) + "%");
  asset->setVisible(true);
  // The easing overshoots full size a little before it settles at 1.
  asset->runAction(EaseBackOut::create(ScaleTo::create(level::kTimeBonusGrow, 1)));
}

}  // namespace cf
