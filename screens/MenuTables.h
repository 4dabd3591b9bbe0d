#pragma once
// What the main menu, its zone cards and its level grid are made of: names,
// colours, fonts and timings, in one place.

#include <array>

#include "engine/math/Geometry.h"
#include "game/ProgressTables.h"

namespace cf::menu {

constexpr const char* kDocumentPath = "Publish/MainMenu.lhplist";
constexpr const char* kTitleDocument = "TitleScreenAsset.lhasset";
constexpr const char* kLevelGridDocument = "levelScreenAsset.lhasset";
constexpr const char* kLevelTileDocument = "levelNumberAsset.lhasset";
constexpr const char* kDimmingImage = "DisabledBG.png";
constexpr const char* kDimmingFolder = "Images/";
constexpr const char* kRegularFont = "fonts/Regular.ttf";

struct Zone {
  const char* assetName;
  const char* document;
  Color3B titleColour;
};
constexpr std::array<Zone, progress::kZoneCount> kZones = {{
    {"OneStar_Zone", "zone1.lhasset", {255, 2, 0}},
    {"TwoStar_Zone", "zone2.lhasset", {255, 132, 0}},
    {"UnderWater_Zone", "zone3.lhasset", {0, 38, 204}},
    {"Match3_Zone", "zone4.lhasset", {0, 120, 11}},
    {"Moon_Zone", "zone5.lhasset", {44, 2, 127}},
}};
constexpr int kPageCount = progress::kZoneCount + 1;  // the title, then one per zone
constexpr int kLastPage = kPageCount - 1;

// Font sizes, points.
constexpr float kProgressLabelSize = 28;
constexpr float kZoneNumberSize = 22;
constexpr float kZoneTitleSize = 40;
constexpr float kZoneProgressSize = 22;
constexpr float kLockTextSize = 36;
constexpr float kLevelNumberSize = 36;
constexpr Color3B kLockTextColour = {255, 237, 116};
// "Coming soon" across a zone card that has no levels yet.
constexpr float kZoneComingSize = 44;
constexpr Color3B kZoneComingColour = {255, 237, 116};
constexpr Color4B kZoneComingRim = {44, 2, 127, 255};
constexpr float kZoneComingRimWidth = 3;

constexpr float kCardAbovePageCentre = 50;  // points
constexpr int kOverlayDepth = 1000;         // local z order of the overlays

// Seconds.
constexpr float kButtonWaveEvery = 10.0f;
constexpr float kDotChange = 0.25f;
constexpr float kDimmingFade = 0.25f;
constexpr float kOverlaySlide = 0.25f;
constexpr float kLockFade = 0.5f;
constexpr uint8_t kDimmingOpacity = 150;

// "levelStates" frames of a level tile and "starState" frames of its stars.
constexpr int kTileLocked = 0;
constexpr int kTileOpen = 1;
constexpr int kTileHalf = 2;
constexpr int kTileFull = 3;
constexpr int kStarEmpty = 0;
constexpr int kStarWon = 1;

}  // namespace cf::menu
