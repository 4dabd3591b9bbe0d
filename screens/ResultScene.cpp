/*
 * Builds the screen after a won level from its document, filling it with the score, stars and
 * level that GameEngine holds. Set-up runs once: InitChilds finds or makes the nodes and caches
 * them in members, then CreateListeners hands those members to the touch listener and key focus,
 * so the order matters. A touch on a button is checked in onButtonTouchBegan and acted on in
 * onButtonTouchEnded, which picks the action by the target's name. Opening the score board sets
 * m_touchDisabled and m_leaderboardShown together; the back key or a notification clears both.
 */
#include "screens/ResultScene.h"

#include <array>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "game/BuildSettings.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/HintTuning.h"
#include "game/KeyFocus.h"
#include "game/LevelData.h"
#include "game/Notifications.h"
#include "game/PillButton.h"
#include "game/ProgressTables.h"
#include "game/ReplayWatch.h"
#include "game/SceneRoutes.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "runtime/LHAsset.h"
#include "runtime/LHSprite.h"
#include "runtime/LHUINode.h"
#include "runtime/animation/LHAnimation.h"
#include "runtime/physics/LHGameWorldNode.h"
#include "screens/LeaderboardScreenAsset.h"
#include "screens/OverlayControls.h"
#include "screens/ScreenTimings.h"
#include "screens/ShareService.h"
#include "screens/WatchOffer.h"

namespace cf {

namespace {

constexpr Color3B kScoreTitleColour{151, 110, 117};
constexpr Color3B kScoreColour{255, 250, 91};
constexpr float kScoreTitleSize = 40, kScoreSize = 64;
constexpr Color3B kComingSoonColour{200, 225, 255};
constexpr float kComingSoonSize = 26;
constexpr float kComingSoonBelowScore = 58;  // points below the score's centre
// Keeps the board in front of its siblings in the UI node, the dimming layer among them.
constexpr int kLeaderboardZ = 1000;
constexpr const char* kNotSavedText = "Progress could not be saved";
constexpr Color3B kNotSavedColour{255, 96, 80};
// The height is a fraction of the window's, measured from the bottom: 0.285 of 640 points is about
// 182.
constexpr float kNotSavedSize = 28, kNotSavedHeight = 0.285f;
constexpr const char* kStarAnimation = "starState";

// Endings of the share text by zone; other zones add nothing.
constexpr std::array<const char*, progress::kPlayableZoneCount> kShareEndings = {
    "Morning Star !", "Double Trouble !", "Inside the Blue !", "Match Three !"};

// Gives null both when the name is not found and when the node is no LHSprite, so callers test the
// result before use.
LHSprite* spriteNamed(const Node* root, const char* name) {
  return dynamic_cast<LHSprite*>(FindNamed(root, name));
}

// Shows a result star at frame 0 (empty) or 1 (won).
void poseStar(LHSprite* star, bool won) {
  if (!star) return;
  star->setVisible(true);
  LHAnimation* animation = star->getAnimationWithName(kStarAnimation);
  if (!animation) return;
  // The restart comes first; done after setCurrentFrame it would take the animation back from the
  // chosen frame.
  animation->restart();
  animation->setCurrentFrame(won ? 1.0f : 0.0f);
}

// Where the score board rests while closed: centred along x and two window heights below the
// bottom edge. For a 960 by 640 window that is (480, -1280).
Vec2 offScreen() {
  const Size win = Director::getInstance()->getWinSize();
  return Vec2(win.width / 2, -2 * win.height);
}

}  // namespace

ResultScene* ResultScene::createScene() {
  return CreateSceneFromDocument<ResultScene>(kDocument);
}

// The sounds stop on construction, before the document is loaded, so the level's music does not
// run on through the loading.
ResultScene::ResultScene() {
  GameSound::GetInstance()->StopAllMusic();
  GameSound::GetInstance()->StopAllSounds();
}

ResultScene::~ResultScene() {
  // The observer's lambda captures this scene; left registered, a later post of the notification
  // would call into a destroyed object.
  NotificationCenter::getInstance()->removeAllObservers(this);
}

// The base class must load the document first, since InitChilds looks its nodes up by name. If
// loading fails, nothing is built and no observer is registered.
bool ResultScene::initWithContentOfFile(const std::string& path) {
  if (!LHScene::initWithContentOfFile(path)) return false;
  InitChilds();
  CreateListeners();
  NotificationCenter::getInstance()->addObserver(
      this, [this] { RemoveLeaderboardScreen(); }, notification::kRemoveLeaderboard);
  return true;
}

// Makes a hidden ripple for one button, to be shown by onButtonTouchBegan. It is added to the HUD
// and takes the button's position unchanged, so the two line up only if the button's position is
// in the HUD's space too. Null without a HUD, button or picture, and RippleOf then returns that
// null.
LHSprite* ResultScene::AddRipple(const char* frame, LHSprite* button) {
  if (!m_resultButtonsHud || !button) return nullptr;
  LHSprite* ripple =
      LHSprite::createWithSpriteName(frame, "gameElements.png", "Publish/", m_resultButtonsHud);
  if (!ripple) return nullptr;
  ripple->setPosition(button->getPosition());
  ripple->setVisible(false);
  return ripple;
}

void ResultScene::ShowZoneSky() {
  const int zone = GameEngine::GetInstance()->currentZone;
  // Zone 0 keeps the document's sky, and zones outside the playable range have none to load.
  if (zone <= 0 || zone >= progress::kPlayableZoneCount) return;
  Node* sky = getChildNodeWithName("Sky");
  Node* layer = sky ? sky->getParent() : nullptr;
  if (!layer) return;
  // File names count from 1 and zones from 0: zone 1 loads ZoneSky2.lhasset.
  const std::string file = "ZoneSky" + std::to_string(zone + 1) + ".lhasset";
  LHAsset* own = LHAsset::createWithName("Sky", file, layer);
  // The document's sky is still in place here, so a failed load leaves the screen with that one.
  if (!own) return;
  own->setPosition(sky->getPosition());
  own->setScale(sky->getScaleX(), sky->getScaleY());
  // Behind the panel, as the document's sky was (it came first at the same depth).
  own->setLocalZOrder(sky->getLocalZOrder() - 1);
  // Removed only now, because the new sky's position, scale and depth are read from it above, and
  // removal may free the node.
  sky->removeFromParent();
  m_sky = own;
}

// Finds the document's nodes and adds the ones made in code. The steps build on each other:
// ripples need their buttons, the notes under the score need the score label, and the choice of
// notes needs the outcome of UpdateStars.
void ResultScene::InitChilds() {
  ShowZoneSky();
  m_resultButtonsHud = dynamic_cast<LHAsset*>(getChildNodeWithName("resultButtonsHUD"));
  m_exitButton = spriteNamed(m_resultButtonsHud, "exitButton");
  m_restartButton = spriteNamed(m_resultButtonsHud, "restartButtonBG");
  m_nextButton = spriteNamed(m_resultButtonsHud, "nextButton");
  m_exitRipple = AddRipple("exit-ripple", m_exitButton);
  m_replayRipple = AddRipple("replay-ripple", m_restartButton);
  m_nextRipple = AddRipple("next-ripple", m_nextButton);

  Node* world = getGameWorldNode();
  m_scoreTitleLabel = AddLabelAt(world, FindNamed(this, "labelScore"), "LEVEL SCORE",
                                 kScoreTitleSize, kScoreTitleColour);
  m_scoreLabel =
      AddLabelAt(world, FindNamed(this, "labelGameScore"),
                 std::to_string(GameEngine::GetInstance()->levelScore), kScoreSize, kScoreColour);
  // Must come before the two notes below: it may set m_notSavedLabel, which takes the place under
  // the score that they would otherwise use.
  UpdateStars();
  // Next after the last level made so far leads to the menu: say why first,
  // unless the place under the score says the progress was not saved.
  const int next = CurrentLevelNumber() + 1;
  if (m_scoreLabel && !m_notSavedLabel && next <= progress::kLevelCount &&
      !LevelDocumentExists(next)) {
    m_comingSoonLabel = AddLabelAt(world, nullptr, "More levels are coming soon!", kComingSoonSize,
                                   kComingSoonColour);
    // With the score's anchor point copied, the note lines up with the score however that label is
    // aligned. The offset is subtracted because y grows upwards: a score at y 300 puts the note at
    // 242.
    m_comingSoonLabel->setAnchorPoint(m_scoreLabel->getAnchorPoint());
    m_comingSoonLabel->setPosition(m_scoreLabel->getPosition() - Vec2(0, kComingSoonBelowScore));
  }
  // Saved as any win; only the screen says a hint helped: under the score,
  // or over its title when that place says more.
  if (GameEngine::GetInstance()->levelHinted && m_scoreLabel && m_scoreTitleLabel) {
    m_hintNote =
        AddLabelAt(world, nullptr, "with a hint", hint::kResultNoteSize, hint::kResultNoteColour);
    m_hintNote->setAnchorPoint(m_scoreLabel->getAnchorPoint());
    // At most one of these two labels exists, as the coming-soon line is skipped when the save
    // failed. Either one moves the hint note above the title.
    const bool taken = m_comingSoonLabel || m_notSavedLabel;
    m_hintNote->setPosition(taken ? m_scoreTitleLabel->getPosition() +
                                        Vec2(0, hint::kResultNoteAboveTitle)
                                  : m_scoreLabel->getPosition() - Vec2(0, kComingSoonBelowScore));
  }

  // Null when the level has no kept run.
  m_watchButton = AddResultWatchButton(getUINode(), CurrentLevelNumber());
  m_facebookButton = spriteNamed(this, "facebookButton");
  m_tweetButton = spriteNamed(this, "tweeterButton");
  m_leaderButton = spriteNamed(this, "leaderButton");

  Node* ui = getUINode();
  const Size win = Director::getInstance()->getWinSize();
  m_disableLayer = ui ? LHSprite::createWithFile("DisabledBG.png", "Images/", ui) : nullptr;
  if (m_disableLayer) {
    m_disableLayer->setPosition(win.width / 2, win.height / 2);
    // The picture is small and plain: stretched, it covers the whole screen.
    const Size picture = m_disableLayer->getContentSize();
    // An empty picture would mean dividing by zero. Otherwise each axis is stretched on its own: a
    // 64 by 64 picture in a 960 by 640 window is scaled by 15 and 10.
    if (picture.width > 0 && picture.height > 0)
      m_disableLayer->setScale(win.width / picture.width, win.height / picture.height);
    m_disableLayer->setOpacity(timing::kDimOpacity);
    m_disableLayer->setVisible(false);
  }
  m_leaderboardScreen = ui ? LeaderboardScreenAsset::createWithName("Leaderboard", ui) : nullptr;
  if (m_leaderboardScreen) {
    // Parked out of view from the start, so that the first SlideOverlayTo has a way to travel.
    m_leaderboardScreen->setPosition(offScreen());
    m_leaderboardScreen->setLocalZOrder(kLeaderboardZ);
    m_leaderboardScreen->setVisible(false);  // until it slides in
  }
}

// Chooses the star layout by the most stars the level can give. A one-star level shows only star2;
// other levels hide star2 and use star1 and star3, so one star won lights star1 and two light
// both.
void ResultScene::UpdateStars() {
  GameEngine* engine = GameEngine::GetInstance();
  const int index = engine->currentLevel;
  const int stars = engine->levelStars;
  LHSprite* star1 = getStar(1);
  LHSprite* star2 = getStar(2);
  LHSprite* star3 = getStar(3);
  // An index outside the level table is replaced by 0 so that the lookup stays in range.
  const bool oneStar = progress::maxStarsOfLevel(progress::isLevelIndex(index) ? index : 0) == 1;
  if (oneStar) {
    if (star1) star1->setVisible(false);
    if (star3) star3->setVisible(false);
    poseStar(star2, stars >= 1);
  } else {
    if (star2) star2->setVisible(false);
    poseStar(star1, stars == 1 || stars == 2);
    poseStar(star3, stars == 2);
  }
  // A non-empty failure text is the sign that saving went wrong; the text itself is not shown.
  if (!LevelData::GetInstance()->saveFailure().empty()) ShowNotSaved();
}

void ResultScene::ShowNotSaved() {
  // In the panel under the score, where the player looks.
  const Size win = Director::getInstance()->getWinSize();
  // Beside the score labels, so the dimming and the score board cover it too.
  Node* world = getGameWorldNode();
  Node* owner = world ? world : static_cast<Node*>(this);
  m_notSavedLabel = AddLabelAt(owner, nullptr, kNotSavedText, kNotSavedSize, kNotSavedColour);
  // The spot is worked out in window coordinates and converted, since the owner may be moved or
  // scaled against the window.
  m_notSavedLabel->setPosition(
      owner->convertToNodeSpace(Vec2(win.width / 2, win.height * kNotSavedHeight)));
  m_notSavedLabel->enableShadow();
}

// Level numbers are shown from 1 while currentLevel counts from 0. With score 1200, currentLevel 4
// and currentZone 1 the text ends "my score of 1200 in Level 5 of Double Trouble !". The zone is
// checked before it indexes kShareEndings.
std::string ResultScene::ShareText() {
  const GameEngine* engine = GameEngine::GetInstance();
  const int zone = engine->currentZone;
  return "Hey, Can you beat my score of " + std::to_string(engine->levelScore) + " in Level " +
         std::to_string(engine->currentLevel + 1) + " of " +
         (progress::isPlayableZone(zone) ? kShareEndings[zone] : "");
}

// Needs the button members that InitChilds sets. One touch listener serves the whole row, so the
// handlers tell the buttons apart by the event's target.
void ResultScene::CreateListeners() {
  m_touchListener = MakeControlListener(this);
  Node* const buttons[] = {m_exitButton,  m_restartButton, m_nextButton, m_facebookButton,
                           m_tweetButton, m_leaderButton,  m_watchButton};
  // The count is written by hand and must be changed together with the array above.
  AttachToControls(m_touchListener, buttons, 7);
  // With the score board up only its own controls; else the buttons.
  m_keyFocus = KeyFocus::create([this](const Node* n) {
    // The comparison works both ways: with the board up a node must lie within it, with the board
    // down it must lie outside. The dimming layer is never a choice.
    return n != m_disableLayer && m_leaderboardShown == IsWithin(n, m_leaderboardScreen);
  });
  addChild(m_keyFocus, kKeyFocusZ);
  m_keyListener = EventListenerKeyboard::create();
  m_keyListener->onKeyPressed = [this](EventKeyboard::KeyCode code, Event*) {
    // The key focus is told of both press and release; the scene's own back-key handling follows
    // on release only.
    m_keyFocus->onKey(code, true);
  };
  m_keyListener->onKeyReleased = [this](EventKeyboard::KeyCode code, Event* event) {
    m_keyFocus->onKey(code, false);
    onKeyReleased(code, event);
  };
  getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener, this);
}

// The flag is set before the null check, so the buttons are blocked or freed even if the dimming
// picture could not be made.
void ResultScene::ShowDisableLayer(bool on) {
  m_touchDisabled = on;
  if (!m_disableLayer) return;
  m_disableLayer->setOpacity(timing::kDimOpacity);
  m_disableLayer->setVisible(on);
}

void ResultScene::ShowLeaderboardScreen() {
  ShowDisableLayer(true);
  if (m_leaderboardScreen) {
    const Size win = Director::getInstance()->getWinSize();
    SlideOverlayTo(m_leaderboardScreen, Vec2(win.width / 2, win.height / 2), true,
                   timing::kOverlaySlide);
  }
  // Set even without a board: the dimming is already on and the buttons refuse touches, and this
  // flag lets the back key undo that.
  m_leaderboardShown = true;
}

// Reached from the back key and from the kRemoveLeaderboard notification. The flags change at
// once, so the buttons take touches again while the board is still sliding out.
void ResultScene::RemoveLeaderboardScreen() {
  ShowDisableLayer(false);
  if (m_leaderboardScreen) {
    SlideOverlayTo(m_leaderboardScreen, offScreen(), false, timing::kOverlaySlide);
  }
  m_leaderboardShown = false;
}

LHSprite* ResultScene::getStar(int i) const {
  const std::string name = "star" + std::to_string(i);
  return dynamic_cast<LHSprite*>(getChildNodeWithName(name));
}

// Null for the share, score board and watch buttons, which have no ripple; the caller then plays
// only the press sound.
LHSprite* ResultScene::RippleOf(const std::string& button) const {
  if (button == "restartButtonBG") return m_replayRipple;
  if (button == "exitButton") return m_exitRipple;
  if (button == "nextButton") return m_nextRipple;
  return nullptr;
}

// Returning false leaves the touch unclaimed, so onButtonTouchEnded is not called for it.
bool ResultScene::onButtonTouchBegan(Touch* touch, Event* event) {
  if (m_touchDisabled || !TouchIsOnTarget(touch, event)) return false;
  const std::string name = TargetName(event);
  if (LHSprite* ripple = RippleOf(name)) {
    const float grow = name == "nextButton" ? timing::kNextRippleScale : timing::kRippleScale;
    // A quick second press can find the ripple still growing or already faded out, so its actions,
    // scale and opacity are reset before it is shown again.
    ripple->stopAllActions();
    ripple->setScale(1.0f);
    ripple->setOpacity(255);
    ripple->setVisible(true);
    // Both actions run side by side: the growth ends after 0.25 s, the fade after 0.5 s. The
    // ripple then stays visible at opacity 0.
    ripple->runAction(ScaleTo::create(timing::kRippleGrow, grow));
    ripple->runAction(FadeTo::create(timing::kRippleFade, 0));
  }
  GameSound::GetInstance()->PlaySound(sounds::kButtonPressed);
  return true;
}

void ResultScene::onButtonTouchEnded(Touch* touch, Event* event) {
  // Sliding off the button before letting go cancels the press.
  if (!TouchIsOnTarget(touch, event)) return;
  const std::string name = TargetName(event);
  if (name == "restartButtonBG") Replay();
  if (name == "exitButton") Exit();
  if (name == "nextButton") NextLevel();
  if (name == "facebookButton")
    ShareOnFacebook(settings::kGameTitle, settings::kStorePageURL, ShareText(), "", "");
  if (name == "tweeterButton") ShareOnTwitter(ShareText(), settings::kGameTitle, "gameIcon.png");
  if (name == "leaderButton") ShowLeaderboardScreen();
  if (name == kWatchButtonName) replay::WatchKeptRun(CurrentLevelNumber());
}

// Back closes one layer at a time: first the score board, then the screen.
void ResultScene::onKeyReleased(EventKeyboard::KeyCode code, Event*) {
  if (code != EventKeyboard::KeyCode::KEY_BACK) return;
  if (m_leaderboardShown) {
    RemoveLeaderboardScreen();
  } else {
    Exit();
  }
}

// Moves the engine on to the following level before deciding where to go. From currentLevel 4 it
// becomes 5, and the document asked for is level 6.
void ResultScene::NextLevel() {
  GameEngine* engine = GameEngine::GetInstance();
  engine->currentLevel += 1;
  const int number = engine->currentLevel + 1;
  logFormat("Result", "GAMEENGINE: CURR LEVEL ID: %d", number);
  // Tested before zoneOfLevel, which is thus not asked about an index past the last level.
  if (number > progress::kLevelCount) {
    logFormat("Result", "All Levels Are Cleared");
    Exit();
    return;
  }
  engine->currentZone = progress::zoneOfLevel(engine->currentLevel);
  // Comes before the document check, so a zone is unlocked by reaching it even while its first
  // level does not exist yet.
  engine->SetZoneUnlocked(engine->currentZone);
  if (!LevelDocumentExists(number)) {
    // Until this level exists the menu follows.
    logFormat("Result", "no document for level %d yet", number);
    Exit();
    return;
  }
  ReplaceWithLevel(number, timing::kSceneFade);
}

// Leaves currentLevel and currentZone as they are, so the same level is loaded again.
void ResultScene::Replay() {
  ReplaceWithLevel(CurrentLevelNumber(), timing::kSceneFade);
}

void ResultScene::Exit() {
  ReplaceWithMainMenu(timing::kSceneFade);
}

}  // namespace cf
