#pragma once
// One finger (or the held left mouse button) from press to release. Every
// location is in world points, y up.

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace cf {

class Touch : public Ref {
 public:
  Touch() = default;

  int getID() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  // Movement since the previous location.
  Vec2 getDelta() const { return location_ - previous_; }

  // The first call fixes the start; later calls move the touch.
  void setTouchInfo(int id, const Vec2& worldPoint) {
    id_ = id;
    if (!started_) {
      start_ = previous_ = location_ = worldPoint;
      started_ = true;
    } else {
      previous_ = location_;
      location_ = worldPoint;
    }
  }

 private:
  int id_ = 0;
  bool started_ = false;
  Vec2 location_, previous_, start_;
};

}  // namespace cf
