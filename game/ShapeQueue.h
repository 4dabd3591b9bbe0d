#pragma once
// Feeding and dropping: the queue of shapes in the HUD (last = next to
// drop), the shape held under the finger or the keys, its blinking over a
// platform or a shape, the refusal that sends it back, and the exchange of
// a queued sprite for a physics twin in the game world, which joins the
// level's placed shapes. Points are scene points unless a function says
// otherwise.

#include <functional>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class LevelRules;
class Node;

class ShapeQueue {
 public:
  // Where the queue lives and what it works on; the nodes are not owned.
  struct Context {
    Node* host = nullptr;       // the level scene: runs the blinking
    Node* hud = nullptr;        // its "nextShapePos" and "shapeRefPos"
    Node* gameWorld = nullptr;  // the parent of dropped shapes
    LevelRules* rules = nullptr;
    RefPtr<RefArray> platforms;  // nothing is dropped with its centre on them
    // Called once the last queued shape was dropped.
    std::function<void()> onEmptied;
  };

  // Takes the queue (first in the document = first to drop).
  ShapeQueue(Context context, RefPtr<RefArray> queued);

  // The queue: the last one is the next to drop. For the HUD and tests.
  RefArray* getHudShapes() const { return shapes_.get(); }
  // The held shape, or null.
  Node* getCurrentShape() const { return currentShape_; }
  bool isBlinking() const { return blinking_; }

  // Moves the next shape to "nextShapePos" and the others in a row to the
  // left of "shapeRefPos".
  void AdjustHUDShapes();
  // Lifts the next shape and flies it to `point`, raised to the water.
  void PickShape(Vec2 point);
  // Moves the held shape by `delta`; blinks it while it cannot be dropped.
  void MoveShape(Vec2 delta);
  // The held shape's centre lies on a visible placed shape or a platform.
  bool isCurrShapeOverlapping();
  void BlinkShape();
  // Sends the held shape back to the queue.
  void MoveBackShapeToPos();
  // Drops the held shape at `point`, or sends it back when it overlaps.
  void ReleaseShape(Vec2 point);
  // The queued sprite leaves the queue for a physics twin at `point`.
  void ExchangeWithPhysicsShape(Vec2 point);
  // `scenePoint` raised to the water level: where a drop there lands.
  Vec2 RaisedToWaterLevel(Vec2 scenePoint) const;

 private:
  // `point` (in the held shape's parent space) raised to the water level.
  Vec2 AboveWater(Vec2 point) const;
  float QueueSpacing(Vec2 ref, std::size_t waiting) const;
  bool OverlapsAt(Vec2 c) const;
  // Flies the held shape to `target` in its parent space.
  void FlyHeldShapeTo(Vec2 target, float seconds);
  // Unschedules the blinking and restores the held shape's full opacity at once.
  void StopBlinking();

  Context context_;
  RefPtr<RefArray> shapes_;
  Node* currentShape_ = nullptr;  // non-owning: a member of the queue
  Vec2 heldTarget_;               // where the held shape's flight from the queue ends
  bool blinking_ = false;
};

}  // namespace cf
