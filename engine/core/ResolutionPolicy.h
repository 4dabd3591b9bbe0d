#pragma once
// How the design resolution (points) is fitted into the frame (pixels).

#include "engine/math/Geometry.h"

namespace cf {

enum class ResolutionPolicy {
  EXACT_FIT,  // x and y scaled independently: the design fills the frame, distorted
  NO_BORDER,  // one scale, the larger: fills the frame, the overflow is cropped
  SHOW_ALL,   // one scale, the smaller: all of the design shows, letterboxed
};

// The outcome of fitting a design size into a frame size. The design
// rectangle is centred in the frame.
struct ResolutionFit {
  float scaleX = 1, scaleY = 1;  // pixels per point
  Rect viewport;                 // the design rectangle in frame pixels, origin top-left
  Size visibleSize;              // points of the design that are on screen
  Vec2 visibleOrigin;            // lower-left visible point of the design
  // World points (y up) → frame pixels (y down).
  AffineTransform worldToPixels() const;
  Vec2 pixelToWorld(Vec2 pixel) const;
  Vec2 worldToPixel(Vec2 world) const;
};

// Zero or negative sizes give the identity fit (scale 1, nothing visible).
ResolutionFit computeResolutionFit(Size framePixels, Size designPoints, ResolutionPolicy policy);

}  // namespace cf
