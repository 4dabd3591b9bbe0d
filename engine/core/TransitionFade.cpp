/*
 * Draws one of two scenes and lays a coloured quad over it whose opacity rises and then falls with
 * the transition's progress. Timing and scene hand-over come from the base class; this code only
 * reads getProgress, so drawing changes no state of the fade.
 */
#include "engine/core/TransitionFade.h"

#include <cmath>
#include <limits>

#include "engine/core/Director.h"
#include "engine/render/Renderer.h"

namespace cf {

TransitionFade* TransitionFade::create(float seconds, Scene* scene) {
  return create(seconds, scene, Color3B::BLACK());
}

TransitionFade* TransitionFade::create(float seconds, Scene* scene, const Color3B& color) {
  return createAutoreleased<TransitionFade>(seconds, scene, color);
}

bool TransitionFade::init(float seconds, Scene* scene, const Color3B& color) {
  color_ = color;
  return initWithDuration(seconds, scene);
}

uint8_t TransitionFade::getOverlayOpacity() const {
  float p = getProgress();
  // A triangle wave peaking at p = 0.5: p = 0.25 gives a = 0.5, and 127.5 rounds to opacity 128.
  float a = p < 0.5f ? p * 2.0f : (1.0f - p) * 2.0f;
  return uint8_t(std::lround(std::fmin(std::fmax(a, 0.0f), 1.0f) * 255.0f));
}

void TransitionFade::visit(Renderer* renderer, const AffineTransform& parentTransform,
                           uint32_t parentFlags) {
  // Uses the same midpoint as getOverlayOpacity, so the scenes swap where the overlay is fully
  // opaque.
  Scene* shown = getProgress() < 0.5f ? getOutScene() : getInScene();
  if (shown) shown->visit(renderer, parentTransform, parentFlags);
  uint8_t alpha = getOverlayOpacity();
  if (!renderer || alpha == 0) return;
  // Cover everything the view shows, borders included.
  Director* d = Director::getInstance();
  Vec2 o = d->getVisibleOrigin();
  Size s = d->getVisibleSize();
  Size w = d->getWinSize();
  // The quad is the union of the visible area and the design area, whichever reaches further on
  // each side.
  float x0 = std::fmin(o.x, 0.0f), y0 = std::fmin(o.y, 0.0f);
  float x1 = std::fmax(o.x + s.width, w.width), y1 = std::fmax(o.y + s.height, w.height);
  Color4B c(color_, alpha);
  V2F_C4B_T2F quad[4] = {
      {{x0, y0}, c, {}}, {{x1, y0}, c, {}}, {{x0, y1}, c, {}}, {{x1, y1}, c, {}}};
  const uint16_t idx[6] = {0, 1, 2, 2, 1, 3};
  renderer->addTriangles(nullptr, quad, 4, idx, 6, BlendFunc::ALPHA_NON_PREMULTIPLIED,
                         parentTransform, std::numeric_limits<float>::max());
}

}  // namespace cf
