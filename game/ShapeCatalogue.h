#pragma once
// The canonical shape names in the order names are matched, with their
// families, and the scoring rules in the order they are tested. A name that
// holds two canonical names resolves to the earlier row.

#include <array>
#include <string_view>

#include "runtime/LHNodeTypeNames.h"

namespace cf::shapes {

enum class Family { None, Box, Plus, Triangle, Pentagon, Circle, Extra };

struct CatalogueEntry {
  std::string_view name;
  Family family;
};

inline constexpr std::string_view kNoShape = "NULL";

inline constexpr std::array<CatalogueEntry, 23> kCatalogue = {{
    {"shapeBox", Family::Box},
    {"shapePlus", Family::Plus},
    {"shapeTriangle", Family::Triangle},
    {"shapeStarFilled", Family::None},
    {"shapePentagon", Family::Pentagon},
    {"barSmall", Family::None},
    {"barMedium", Family::None},
    {"shapeCircle", Family::Circle},
    {"shapeStarGrey", Family::None},
    {"pentagan_gray", Family::Pentagon},
    {"square_gray", Family::Box},
    {"trangle_gray", Family::Triangle},
    {"circle_gray", Family::Circle},
    {"plus_gray", Family::Plus},
    {"extraShape", Family::Extra},
    {"extra_shape_grey", Family::Extra},
    {"trangle_yellow", Family::Triangle},
    {"square_yellow", Family::Box},
    {"plus_yellow", Family::Plus},
    {"pentagan_yellow", Family::Pentagon},
    {"circle_yellow", Family::Circle},
    {"extra_shape_yellow", Family::Extra},
    {"star_gray", Family::None},
}};

struct ScoreRule {
  std::string_view contains;
  int points;
};

// First rule whose text the node name contains wins. Grey shapes other than
// the grey stars have no rule and score nothing.
inline constexpr std::array<ScoreRule, 17> kScoreRules = {{
    {"shapeStarFilled", 10000},
    {"shapePlus", 1400},
    {"shapeTriangle", 1500},
    {"shapeBox", 1000},
    {"shapePentagon", 1250},
    {"barSmall", 1100},
    {"barMedium", 1100},
    {"shapeCircle", 1500},
    {"shapeStarGrey", 10000},
    {"extraShape", 1200},
    {"extra_shape_yellow", 1200},
    {"trangle_yellow", 1500},
    {"square_yellow", 1000},
    {"plus_yellow", 1400},
    {"pentagan_yellow", 1250},
    {"circle_yellow", 1500},
    {"star_gray", 10000},
}};

inline constexpr int kNoScore = -1;

inline constexpr std::array<std::string_view, 4> kBoundaryNames = {
    nodetype::kTopBoundary, nodetype::kRightBoundary, nodetype::kBottomBoundary,
    nodetype::kLeftBoundary};

// A velocity component counts as still below this, metres per second.
inline constexpr float kRestSpeed = 0.01f;

}  // namespace cf::shapes
