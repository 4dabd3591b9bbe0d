/*
 * Keeps one grid of tiles and repaints it for whichever zone GameEngine holds as current. Set-up
 * collects the level nodes, gives each a tile named after its position and a listener of its own,
 * and ends with touch off. UpdateZoneProgress then fills in the zone's state and turns touch on. A
 * tap turns the node back into a level index, and a playable level is stored as current before its
 * launch is posted.
 */
#include "screens/LevelScreenAsset.h"

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Label.h"
#include "game/GameEngine.h"
#include "game/GameFactories.h"
#include "game/GameSound.h"
#include "game/LevelData.h"
#include "game/LevelPos.h"
#include "game/Notifications.h"
#include "game/SceneRoutes.h"
#include "game/SoundFiles.h"
#include "game/TouchTargets.h"
#include "game/Utility.h"
#include "runtime/LHSprite.h"
#include "screens/MenuTables.h"
#include "screens/MenuWidgets.h"
#include "screens/WatchOffer.h"

namespace cf {

namespace {

constexpr const char* kLevelTag = "TAG_LEVEL_NODE";

// Which of the three star slots a zone shows: zone 0 awards one star (the
// middle slot), the others two (the outer slots).
void ShowStars(Node* tile, bool oneStarZone, int stars) {
  auto* protocol = dynamic_cast<LHNodeProtocol*>(tile);
  if (!protocol) return;
  Node* left = protocol->getChildNodeWithName("star1");
  Node* middle = protocol->getChildNodeWithName("star2");
  Node* right = protocol->getChildNodeWithName("star3");
  for (Node* outer : {left, right})
    if (outer) outer->setVisible(!oneStarZone);
  if (middle) middle->setVisible(oneStarZone);
  if (oneStarZone) {
    ShowAnimationFrame(middle, "starState", stars == 1 ? menu::kStarWon : menu::kStarEmpty);
    return;
  }
  // One star lights the left slot and two light both. A count outside 0 to 2 shows both slots
  // empty.
  ShowAnimationFrame(left, "starState",
                     stars >= 1 && stars <= 2 ? menu::kStarWon : menu::kStarEmpty);
  ShowAnimationFrame(right, "starState", stars == 2 ? menu::kStarWon : menu::kStarEmpty);
}

// A level the player may start: open, and in the game's content.
bool Playable(int index) {
  // Indices start at 0 but level documents are numbered from 1, hence the added 1. The index is
  // not checked here, so callers must pass a valid one.
  return !LevelData::GetInstance()->levels[index].locked && LevelDocumentExists(index + 1);
}

// The tile frame of a level, or -1 to leave the tile as it is.
int TileFrame(int index, bool oneStarZone) {
  // Being locked outranks any stars on record. After that, one star means full in the one-star
  // zone but half elsewhere, and two stars mean full only outside that zone. Any other count gives
  // -1.
  if (!Playable(index)) return menu::kTileLocked;
  const LevelRecord& record = LevelData::GetInstance()->levels[index];
  if (record.starsWon == 0) return menu::kTileOpen;
  if (record.starsWon == 1) return oneStarZone ? menu::kTileFull : menu::kTileHalf;
  if (record.starsWon == 2 && !oneStarZone) return menu::kTileFull;
  return -1;
}

}  // namespace

LevelScreenAsset* LevelScreenAsset::createWithName(const std::string& name, const std::string& file,
                                                   Node* parent) {
  return CreateAssetWithName<LevelScreenAsset>(name, file, parent);
}

bool LevelScreenAsset::initWithName(const std::string& name, const std::string& file,
                                    Node* parent) {
  if (!LHAsset::initWithName(name, file, parent)) return false;
  // The order matters: InitChildrens collects the level nodes, and both later steps loop over
  // them.
  InitChildrens();
  InitLevels();
  CreateListener();
  return true;
}

void LevelScreenAsset::InitChildrens() {
  m_zoneProgressStrip = dynamic_cast<LHSprite*>(getChildNodeWithName("zoneProgressStrip"));
  m_zoneProgressLabel =
      AddLabelAt(this, "", menu::kZoneProgressSize, getChildNodeWithName("zoneProgressStripBG"));
  // Lifts the text one step above the strip, so the growing bar does not cover it.
  if (m_zoneProgressStrip)
    m_zoneProgressLabel->setLocalZOrder(m_zoneProgressStrip->getLocalZOrder() + 1);
  m_levelNodes = getChildrenWithTags({kLevelTag}, true);
}

void LevelScreenAsset::InitLevels() {
  m_levelAssets = RefPtr<RefArray>::adopt(new RefArray());
  for (int i = 0; i < levelCount(); ++i) {
    Node* levelNode = getLevelNode(i);
    const std::string number = Utility::GetInstance()->stringFromInt(i);
    // The tile is named after its grid position, and getLevelTile finds it again by that name.
    LHAsset* tile = LHAsset::createWithName(number, menu::kLevelTileDocument, levelNode);
    if (!tile) continue;
    // The tile sits on its level node's centre.
    const Size s = levelNode->getContentSize();
    tile->setPosition(s.width / 2, s.height / 2);
    Label* label =
        AddLabelAt(tile, Utility::GetInstance()->stringFromInt(i + 1), menu::kLevelNumberSize,
                   tile->getChildNodeWithName("labelLevelNumber"));
    label->enableShadow(Color4B(0, 0, 0, 255), Size(2, -2), 0);
    // Positions without a tile are skipped, so an index into this array can fall behind the grid
    // position. Use getLevelTile to go by position.
    m_levelAssets->addObject(tile);
  }
}

void LevelScreenAsset::CreateListener() {
  m_touchListener = EventListenerTouchOneByOne::create();
  m_touchListener->setSwallowTouches(true);
  m_touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onButtonTouchBegan(t, e); };
  m_touchListener->onTouchEnded = [this](Touch* t, Event* e) { onButtonTouchEnded(t, e); };
  // Every level node gets its own clone of the template. The clones share the same callbacks,
  // which tell the nodes apart by the event's current target.
  for (int i = 0; i < levelCount(); ++i) {
    Node* node = getLevelNode(i);
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_touchListener->clone(),
                                                                       node);
  }
  // The tiles have no zone state yet, so taps stay off until UpdateZoneProgress has filled them
  // in.
  SetTouch(false);
}

Node* LevelScreenAsset::getLevelNode(int position) const {
  return m_levelNodes ? dynamic_cast<Node*>(m_levelNodes->getObjectAtIndex(position)) : nullptr;
}

LHAsset* LevelScreenAsset::getLevelTile(int position) const {
  Node* node = getLevelNode(position);
  return node ? dynamic_cast<LHAsset*>(
                    node->getChildByName(Utility::GetInstance()->stringFromInt(position)))
              : nullptr;
}

// Adds the node's place in the zone to the zone's first index: with 15 levels to a zone, zone 2
// and levelNo 4 give 34. A node without a LevelPos counts as place 0. The result can lie outside
// the level table, so callers test it with isLevelIndex.
int LevelScreenAsset::LevelIndexOf(const Node* levelNode) {
  const auto* protocol = dynamic_cast<const LHNodeProtocol*>(levelNode);
  const auto* pos = protocol ? dynamic_cast<const LevelPos*>(protocol->getUserProperty()) : nullptr;
  const int within = pos ? int(pos->levelNo) : 0;
  return GameEngine::GetInstance()->currentZone * progress::kLevelsPerZone + within;
}

void LevelScreenAsset::UpdateZoneProgress() {
  GameEngine* engine = GameEngine::GetInstance();
  const int zone = engine->currentZone;
  // For a zone that cannot be played, the grid keeps its earlier contents and touch setting.
  if (!progress::isPlayableZone(zone)) return;
  const int won = engine->GetTotalZoneStarsWon(zone);
  const int max = engine->zoneMaxStars[zone];
  ShowFraction(m_zoneProgressStrip, won, max);
  m_zoneProgressLabel->setString(StarsOutOf(won, max));
  for (int i = 0; i < levelCount(); ++i) {
    LHAsset* tile = getLevelTile(i);
    if (!tile) continue;
    UpdateLevelProgress(i);
    const int index = LevelIndexOf(getLevelNode(i));
    // Guards the levels lookups below, which do no range check of their own.
    if (!progress::isLevelIndex(index)) continue;
    ShowStars(tile, zone == 0, LevelData::GetInstance()->levels[index].starsWon);
    ShowTileWatchBadge(getLevelNode(i), index + 1, Playable(index));
  }
  SetTouch(true);
}

void LevelScreenAsset::UpdateLevelProgress(int position) {
  LHAsset* tile = getLevelTile(position);
  const int index = LevelIndexOf(getLevelNode(position));
  if (!tile || !progress::isLevelIndex(index)) return;
  const int frame = TileFrame(index, GameEngine::GetInstance()->currentZone == 0);
  // A frame of -1 means that no frame fits, and the tile keeps the one it has.
  if (frame >= 0) ShowAnimationFrame(tile->getChildNodeWithName("levelBG"), "levelStates", frame);
}

// Pauses or resumes the listeners rather than removing them, so they are attached only once. The
// watch badges are switched along with their level nodes.
void LevelScreenAsset::SetTouch(bool on) {
  m_touchOn = on;
  for (int i = 0; i < levelCount(); ++i) {
    Node* node = getLevelNode(i);
    if (on)
      node->getEventDispatcher()->resumeEventListenersForTarget(node);
    else
      node->getEventDispatcher()->pauseEventListenersForTarget(node);
    SetTileWatchTouch(node, on);
  }
}

bool LevelScreenAsset::onButtonTouchBegan(Touch* touch, Event* event) {
  // Refusing a touch that misses the target also keeps the click sound from playing for it.
  if (!TouchIsOnTarget(touch, event)) return false;
  GameSound::GetInstance()->PlaySound(sounds::kButtonPressed);
  return true;
}

void LevelScreenAsset::onButtonTouchEnded(Touch* touch, Event* event) {
  // Tested again on release, so sliding off a tile before lifting the finger cancels the choice.
  if (!TouchIsOnTarget(touch, event)) return;
  const Node* node = event->getCurrentTarget();
  const auto* protocol = dynamic_cast<const LHNodeProtocol*>(node);
  if (!protocol || !protocol->containsTag(kLevelTag)) return;
  GameEngine* engine = GameEngine::GetInstance();
  const int index = LevelIndexOf(node);
  logFormat("Menu", "Zone %d - Level %d", engine->currentZone, index + 1);
  // Must come before Playable, which indexes the level table directly.
  if (!progress::isLevelIndex(index)) return;
  if (!Playable(index)) {
    logFormat("Menu", "This level is locked");
    return;
  }
  GameSound::GetInstance()->StopAllMusic();
  // Set before the notification is posted, so whoever handles it finds the chosen level in place.
  engine->currentLevel = index;
  logFormat("Menu", "GAMEENGINE: CURR LEVEL ID: %d", index + 1);
  NotificationCenter::getInstance()->postNotification(notification::kLaunchLevel);
}

}  // namespace cf
