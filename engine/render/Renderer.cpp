#include "engine/render/Renderer.h"

#include <SDL.h>

#include "engine/render/Texture2D.h"

namespace cf {

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
const BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

int sdlBlendModeFor(const BlendFunc&) {
  return SDL_BLENDMODE_BLEND;
}

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdl_(sdlRenderer) {}
Renderer::~Renderer() = default;
void Renderer::clear(const Color4F&) {}
void Renderer::addTriangles(Texture2D*, const V2F_C4B_T2F*, size_t, const uint16_t*, size_t,
                            const BlendFunc&, const AffineTransform&, float) {}
void Renderer::addCustomCommand(float, std::function<void(SDL_Renderer*)>) {}
void Renderer::pushClipRect(const Rect&) {}
void Renderer::popClipRect() {}
void Renderer::render() {}
bool Renderer::saveScreenshot(const std::string&) {
  return false;
}

}  // namespace cf
