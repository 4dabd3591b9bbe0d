#pragma once
// What a level shows when its rules decide something: the score pop-up and
// the ghost of a shape that came to rest, a dark star turning gold, the mark
// where a shape left the world, the banners, the countdown's digits, the
// multiplier labels and the time-bonus pop-up. Points are scene points
// unless a function says otherwise. Every node made is added to the tree
// and owned there.

#include <functional>
#include <string>

#include "engine/math/Geometry.h"

namespace cf {

class Label;
class LHAsset;
class Node;
struct MultiplierZones;
struct ScoredShape;

// The points over the shape, fading as they rise; the ghost popping where
// the shape rests; the outline that multiplied them fading for good.
void ShowShapeScored(Node* scene, const ScoredShape& scored);
// Gold over a dark star while it rests in its slot (a flare the first
// time); dark again when not.
void ShowStarWon(Node* dark, bool won);
// A ring that pulses at `where` (game-world points, in `gameWorld`) until the
// failure screen comes, kept whole in the window; returns it.
Node* FlashBoundary(Node* scene, Node* gameWorld, Vec2 where);
// `text` grows, holds and shrinks in the window's middle; then `done` runs.
void ShowBanner(Node* scene, const std::string& text, std::function<void()> done);
// One digit of the 3-2-1 countdown in the zone's colour.
void ShowCountdownDigit(Node* scene, int digit, int zone);
// The "3X" / "5X" label in each multiplier outline with a factor above 1.
void AddMultiplierLabels(const MultiplierZones& zones);
// The time-bonus pop-up, hidden, at the HUD's "timeBonusNode"; null when its
// asset cannot be read. `label` gets its text line.
LHAsset* CreateTimeBonus(Node* ui, const Node* hud, Label*& label);
// The pop-up grows in saying "Time Bonus = P%".
void ShowTimeBonus(LHAsset* asset, Label* label, int percent);

}  // namespace cf
