#pragma once
// One zone card of the main menu: the zone's name in its colour, a bar and a
// count of the zone's stars, and while the zone is locked a lock naming the
// stars that open it; a zone without levels yet says "Coming soon". "zone" is the card's tap area,
// which the menu listens to. The card reads the saved progress once; a new menu builds it afresh.

#include <string>

#include "runtime/LHAsset.h"

namespace cf {

class Label;
class LHSprite;

class ZoneAsset : public LHAsset {
 public:
  // Autoreleased; `zoneIndex` 0-4 picks the name, colour and progress.
  static ZoneAsset* createWithName(const std::string& name, const std::string& file, Node* parent,
                                   int zoneIndex);
  bool initWithZone(const std::string& name, const std::string& file, Node* parent, int zoneIndex);

  void ZoneTitle();
  void ZoneProgress();

  int getZoneIndex() const { return m_zoneIndex; }
  Label* getTitleLabel() const { return m_titleLabel; }
  Label* getProgressLabel() const { return m_progressLabel; }
  LHSprite* getProgressStrip() const { return m_progressStrip; }
  // "Coming soon" on a card whose zone has no levels yet; null on the others.
  Label* getComingLabel() const { return m_comingLabel; }
  // The lock, or null for a card without one.
  LHSprite* getLock() const;

 private:
  int m_zoneIndex = 0;
  // Non-owning: the asset's tree owns them.
  Label* m_titleLabel = nullptr;
  Label* m_progressLabel = nullptr;
  LHSprite* m_progressStrip = nullptr;
  Label* m_comingLabel = nullptr;
};

}  // namespace cf
