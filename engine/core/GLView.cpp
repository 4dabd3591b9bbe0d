/*
 * Owns the SDL objects a frame is drawn into: a window with its renderer, or an offscreen surface
 * with a software renderer. The create functions build one kind or the other and return null on
 * failure. From then on the frame size, design size and policy feed applyPolicy, which recomputes
 * the fit between them after a change. end() releases the SDL objects, and both failed setups and
 * the destructor rely on it.
 */
#include "engine/core/GLView.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"

namespace cf {

namespace {
// Settings shared by later windows. They are read while a window is being created, so changing
// them does not affect one that already exists.
GLContextAttrs g_attrs;
int g_defaultWidth = GLView::kDefaultWidth;
int g_defaultHeight = GLView::kDefaultHeight;
bool g_defaultFullscreen = false;

bool ensureVideo() {
  // SDL counts subsystem starts, so video that is already running is not started a second time.
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    logFormat("GLView", "cannot start SDL video: %s", SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

GLView* GLView::create(const std::string& name) {
  return createWindowed(name, g_defaultWidth, g_defaultHeight, g_defaultFullscreen);
}

GLView* GLView::createWindowed(const std::string& name, int widthPx, int heightPx,
                               bool fullscreen) {
  RefPtr<GLView> v = RefPtr<GLView>::adopt(new GLView());
  // On failure the RefPtr drops the half-built view, whose destructor releases whatever had been
  // created.
  if (!v->initWindowed(name, widthPx, heightPx, fullscreen)) return nullptr;
  // The view is handed to the autorelease pool, so a caller that keeps it needs a reference of its
  // own, as Director::setOpenGLView takes.
  return v.autorelease();
}

GLView* GLView::createHeadless(int widthPx, int heightPx) {
  RefPtr<GLView> v = RefPtr<GLView>::adopt(new GLView());
  if (!v->initHeadless(widthPx, heightPx)) return nullptr;
  return v.autorelease();
}

void GLView::setDefaultWindow(int widthPx, int heightPx, bool fullscreen) {
  // A size that is not positive on both sides keeps the current default, but the fullscreen choice
  // is taken regardless: (0, 0, true) changes only the mode.
  if (widthPx > 0 && heightPx > 0) {
    g_defaultWidth = widthPx;
    g_defaultHeight = heightPx;
  }
  g_defaultFullscreen = fullscreen;
}

void GLView::setGLContextAttrs(const GLContextAttrs& attrs) {
  g_attrs = attrs;
}

GLContextAttrs GLView::getGLContextAttrs() {
  return g_attrs;
}

GLView::GLView() = default;

GLView::~GLView() {
  end();
}

bool GLView::initWindowed(const std::string& name, int w, int h, bool fullscreen) {
  if (w <= 0 || h <= 0 || !ensureVideo()) return false;
  name_ = name;
  // SDL applies these attributes when it creates a window, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, g_attrs.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, g_attrs.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, g_attrs.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, g_attrs.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, g_attrs.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, g_attrs.stencilBits);
  // The game steps by its own fixed dt; vsync would only add latency.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    logFormat("GLView", "cannot create the window: %s", SDL_GetError());
    return false;
  }
  sdlRenderer_ = SDL_CreateRenderer(window_, -1, 0);
  // The first call lets SDL choose a driver; software rendering is the fallback.
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    logFormat("GLView", "cannot create a renderer: %s", SDL_GetError());
    end();
    return false;
  }
  int pw = w, ph = h;
  // The output size is in pixels, the window size in screen units: a 1136x640 window on a display
  // scaled by two can report 2272x1280. The fit must use the pixels.
  SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  frameSize_ = Size(float(pw), float(ph));
  applyPolicy();
  return true;
}

bool GLView::initHeadless(int w, int h) {
  if (w <= 0 || h <= 0) return false;
  name_ = "headless";
  headless_ = true;
  // The software renderer draws into this surface, so no window and no ensureVideo call is needed.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    logFormat("GLView", "cannot create a %dx%d surface: %s", w, h, SDL_GetError());
    return false;
  }
  sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdlRenderer_) {
    logFormat("GLView", "cannot create the software renderer: %s", SDL_GetError());
    end();
    return false;
  }
  frameSize_ = Size(float(w), float(h));
  applyPolicy();
  return true;
}

void GLView::setFrameSize(float widthPx, float heightPx) {
  if (widthPx <= 0 || heightPx <= 0) return;
  if (window_) {
    SDL_SetWindowSize(window_, int(widthPx), int(heightPx));
    int pw = int(widthPx), ph = int(heightPx);
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
    frameSize_ = Size(float(pw), float(ph));
  } else if (!headless_) {
    // A headless view never gets here: its frame size has to stay that of the surface made in
    // initHeadless.
    frameSize_ = Size(widthPx, heightPx);
  }
  applyPolicy();
}

void GLView::onWindowResized(int widthPx, int heightPx) {
  int pw = widthPx, ph = heightPx;
  // With high-DPI windows the renderer's pixels differ from window units.
  if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
  // An empty output keeps the last usable size and fit.
  if (pw <= 0 || ph <= 0) return;
  frameSize_ = Size(float(pw), float(ph));
  applyPolicy();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
  if (width <= 0 || height <= 0) return;
  designSize_ = Size(width, height);
  policy_ = policy;
  applyPolicy();
}

Size GLView::getDesignResolutionSize() const {
  // Until a design size is set the frame size stands in for it, so the fit is computed from two
  // equal sizes.
  return hasDesignResolution() ? designSize_ : frameSize_;
}

void GLView::applyPolicy() {
  // fit_ is derived, so this must run after any change to frameSize_, designSize_ or policy_.
  fit_ = computeResolutionFit(frameSize_, getDesignResolutionSize(), policy_);
}

bool GLView::setFullscreen(bool on) {
  if (!window_) return false;
  return SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool GLView::isFullscreen() const {
  // SDL's desktop fullscreen flag includes this bit, so the test covers both fullscreen modes.
  return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool GLView::setWindowIcon(const std::string& imagePath) {
  if (!window_ || imagePath.empty()) return false;
  SDL_Surface* icon = IMG_Load(imagePath.c_str());
  if (!icon) return false;
  SDL_SetWindowIcon(window_, icon);
  // SDL keeps its own copy of the icon, so the loaded surface can go.
  SDL_FreeSurface(icon);
  return true;
}

void GLView::swapBuffers() {
  if (sdlRenderer_) SDL_RenderPresent(sdlRenderer_);
}

// May be called repeatedly, since each pointer is cleared once released. The renderer goes first
// because it draws into the window or the surface.
void GLView::end() {
  if (sdlRenderer_) {
    // SDL frees every texture of the renderer with it; textures that outlive
    // the view must forget theirs first.
    Texture2D::rendererWillBeDestroyed(sdlRenderer_);
    SDL_DestroyRenderer(sdlRenderer_);
  }
  sdlRenderer_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
}

}  // namespace cf
