#pragma once
// Which contact reports a scene wants. The contact handler builds no record
// of a kind the scene does not ask for: a resting pile produces a post-solve
// report for every touching pair on every sub-step, and turning those into
// records nobody reads was most of the runtime's cost over bare Box2D.

namespace cf {

struct LHContactReports {
  // didBeginContact / didBeginContactBetweenNodes when two fixtures start
  // touching (impulse 0).
  bool begin = true;
  // The same callbacks again after every sub-step that solves a touching
  // pair, with that sub-step's first normal impulse (N·s).
  bool postSolve = true;
  // didEndContact / didEndContactBetweenNodes when they stop touching.
  bool end = true;
  // shouldDisableContactBetweenNodes before each contact is solved.
  bool veto = true;
};

}  // namespace cf
