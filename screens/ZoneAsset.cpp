/*
 * Builds one zone's card for the menu from its document and the player's progress. Creation checks
 * the zone index and loads the document, then adds the title and, by the zone's state, a
 * coming-soon line, or star progress with a lock. The card is filled once, so later changes in
 * progress do not reach it.
 */
#include "screens/ZoneAsset.h"

#include "engine/scene/Label.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/Utility.h"
#include "runtime/LHSprite.h"
#include "screens/MenuTables.h"
#include "screens/MenuWidgets.h"

namespace cf {

ZoneAsset* ZoneAsset::createWithName(const std::string& name, const std::string& file, Node* parent,
                                     int zoneIndex) {
  // The RefPtr holds the creating reference, so a failed set-up releases the card on return.
  RefPtr<ZoneAsset> asset = RefPtr<ZoneAsset>::adopt(new ZoneAsset());
  if (!asset->initWithZone(name, file, parent, zoneIndex)) return nullptr;
  return asset.autorelease();
}

bool ZoneAsset::initWithZone(const std::string& name, const std::string& file, Node* parent,
                             int zoneIndex) {
  // Checked first because the index is later used unchecked on the name and colour tables.
  if (zoneIndex < 0 || zoneIndex >= progress::kZoneCount) return false;
  if (!LHAsset::initWithName(name, file, parent)) return false;
  m_zoneIndex = zoneIndex;
  ZoneTitle();
  ZoneProgress();
  return true;
}

void ZoneAsset::ZoneTitle() {
  m_titleLabel = AddLabelAt(this, progress::kZoneNames[m_zoneIndex], menu::kZoneTitleSize,
                            getChildNodeWithName("labelTitle"));
  m_titleLabel->setColor(menu::kZones[m_zoneIndex].titleColour);
}

LHSprite* ZoneAsset::getLock() const {
  return dynamic_cast<LHSprite*>(getChildNodeWithName("zoneLock"));
}

// A zone that is not playable gets only the coming-soon line: the strip and progress label stay
// unset and the lock is not touched.
void ZoneAsset::ZoneProgress() {
  if (!progress::isPlayableZone(m_zoneIndex)) {
    // A card without levels yet says so, instead of nothing on a tap.
    m_comingLabel = AddLabelAt(this, "Coming soon", menu::kZoneComingSize, nullptr);
    m_comingLabel->setColor(menu::kZoneComingColour);
    m_comingLabel->enableOutline(menu::kZoneComingRim, menu::kZoneComingRimWidth);
    return;
  }
  GameEngine* engine = GameEngine::GetInstance();
  m_progressStrip = dynamic_cast<LHSprite*>(getChildNodeWithName("zoneProgressStrip"));
  const int won = engine->GetTotalZoneStarsWon(m_zoneIndex);
  const int max = engine->zoneMaxStars[m_zoneIndex];
  m_progressLabel = AddLabelAt(this, StarsOutOf(won, max), menu::kZoneProgressSize,
                               getChildNodeWithName("labelProgressNode"));
  if (m_progressStrip) {
    // 10 stars won of 40 fill a quarter of the strip.
    ShowFraction(m_progressStrip, won, max);
    m_progressLabel->setLocalZOrder(m_progressStrip->getLocalZOrder());
  }
  LHSprite* lock = getLock();
  if (!lock) return;
  if (!GameData::GetInstance()->isZoneLocked(m_zoneIndex)) {
    lock->setVisible(false);
    return;
  }
  const std::string stars =
      Utility::GetInstance()->stringFromInt(progress::kZoneStarThreshold[m_zoneIndex]) + " Stars";
  // Both lock texts are children of the lock, so they show and hide with it.
  for (auto [text, place] : {std::pair<std::string, const char*>{"Unlock", "labelUnlock"},
                             std::pair<std::string, const char*>{stars, "labelStars"}}) {
    Node* spot = lock->getChildNodeWithName(place);
    Label* label = AddLabelAt(lock, text, menu::kLockTextSize, spot);
    label->setColor(menu::kLockTextColour);
    // This AddLabelAt takes only the position from the spot, so the anchor point is copied here.
    if (spot) label->setAnchorPoint(spot->getAnchorPoint());
  }
  lock->setVisible(true);
}

}  // namespace cf
