/*
 * Scales the design rectangle to the frame, centres it and records which part of it is visible.
 * The resulting fit then converts between y-up design points and y-down pixels. Both point
 * conversions derive from worldToPixels, so they stay inverses of each other.
 */
#include "engine/core/ResolutionPolicy.h"

#include <algorithm>

namespace cf {

ResolutionFit computeResolutionFit(Size frame, Size design, ResolutionPolicy policy) {
  ResolutionFit fit;
  // Leaves before the divisions below could divide by zero.
  if (frame.width <= 0 || frame.height <= 0 || design.width <= 0 || design.height <= 0) {
    fit.viewport = Rect(0, 0, frame.width, frame.height);
    fit.visibleSize = design;
    return fit;
  }
  float sx = frame.width / design.width;
  float sy = frame.height / design.height;
  switch (policy) {
    case ResolutionPolicy::EXACT_FIT:
      break;
    case ResolutionPolicy::NO_BORDER:
      sx = sy = std::max(sx, sy);
      break;
    case ResolutionPolicy::SHOW_ALL:
      sx = sy = std::min(sx, sy);
      break;
  }
  fit.scaleX = sx;
  fit.scaleY = sy;
  float vw = design.width * sx, vh = design.height * sy;
  // The offsets go negative when the design overflows: a 1024x768 design in a 1920x1080 frame
  // under NO_BORDER scales by 1.875 to 1920x1440, so the viewport starts at y = -180 and 576
  // points of height stay visible, from y = 96.
  fit.viewport = Rect((frame.width - vw) * 0.5f, (frame.height - vh) * 0.5f, vw, vh);
  if (policy == ResolutionPolicy::NO_BORDER) {
    fit.visibleSize = Size(frame.width / sx, frame.height / sy);
  } else {
    fit.visibleSize = design;
  }
  fit.visibleOrigin = Vec2((design.width - fit.visibleSize.width) * 0.5f,
                           (design.height - fit.visibleSize.height) * 0.5f);
  return fit;
}

AffineTransform ResolutionFit::worldToPixels() const {
  // The design's bottom edge sits at the viewport's bottom pixel row.
  return {scaleX, 0, 0, -scaleY, viewport.origin.x, viewport.origin.y + viewport.size.height};
}

Vec2 ResolutionFit::pixelToWorld(Vec2 pixel) const {
  return worldToPixels().inverse().apply(pixel);
}

Vec2 ResolutionFit::worldToPixel(Vec2 world) const {
  return worldToPixels().apply(world);
}

}  // namespace cf
