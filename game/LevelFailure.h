#pragma once
// Why a level was lost, first cause first: the level scene decides it, the
// failure screen says it.

namespace cf {

enum class LevelFailure { None, Boundary, Time, NoStar };

}  // namespace cf
