// The look-ahead of a following LHCamera. The followed node sits off the
// screen centre by the look-ahead offset, at one side of the important area.
// When it turns round, the offset travels with it across the area (the view
// stands still meanwhile) to the other side, so that more of the world shows
// ahead of it than behind. Split from LHCamera.cpp.
#include "runtime/camera/LHCamera.h"
#include "runtime/camera/LHCameraTuning.h"

namespace cf {

namespace {

// One axis of the look-ahead. `sign` says which side the offset starts on
// and which way the area is crossed: x starts with the node right of centre,
// y below it.
struct Axis {
  float& offset;
  float& target;
  float& direction;
  bool& moving;
  float sign;
  float halfArea;  // scene points
};

void stepAxis(Axis a, float movement, float previousMovement, bool smooth) {
  if (a.moving) {
    const float old = a.offset;
    a.offset += movement;
    if (smooth) a.offset = a.offset * camera::kSmoothShare + old * (1.0f - camera::kSmoothShare);
    // Past the target along the way it travels: it stays there.
    if (a.direction * a.sign * (a.target - a.offset) < 0) {
      a.offset = a.target;
      a.moving = false;
    }
  }
  if (movement == 0 && previousMovement == 0) {
    a.direction = a.sign;
    a.target = a.halfArea;
    a.moving = true;
  } else if (movement * previousMovement <= 0) {
    // Turned round (or started or stopped on this axis).
    a.direction = movement >= 0 ? a.sign : -a.sign;
    a.target = a.halfArea * a.direction * a.sign;
    a.moving = true;
  }
}

}  // namespace

void LHCamera::updateLookAhead(Vec2 followed) {
  const Size size = sceneSize();
  const float halfW = importantAreaUnit_.width * size.width * 0.5f;
  const float halfH = importantAreaUnit_.height * size.height * 0.5f;
  Axis x{lookAheadOffset_.x, lookAheadTarget_.x, direction_.x, movingX_, -1.0f, halfW};
  Axis y{lookAheadOffset_.y, lookAheadTarget_.y, direction_.y, movingY_, 1.0f, halfH};
  if (previousFollowedPosition_ == Vec2(0, 0)) {
    previousFollowedPosition_ = followed;
    lookAheadOffset_ = Vec2(x.sign * halfW, y.sign * halfH);
  }
  if (followed == previousFollowedPosition_) return;
  const Vec2 movement = followed - previousFollowedPosition_;
  if (previousMovement_ == Vec2(0, 0)) previousMovement_ = movement;
  stepAxis(x, movement.x, previousMovement_.x, smoothMovement_);
  stepAxis(y, movement.y, previousMovement_.y, smoothMovement_);
  previousMovement_ = movement;
  previousFollowedPosition_ = followed;
}

}  // namespace cf
