#pragma once
// The drawing surface: a resizable SDL window with its renderer, or (for
// tests and --headless) an ARGB8888 surface with SDL's software renderer.
// It fits the design resolution (points) into the frame (pixels) by a
// resolution policy and gives the director the world → pixel transform.

#include <string>

#include "engine/base/Ref.h"
#include "engine/core/ResolutionPolicy.h"
#include "engine/math/Geometry.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace cf {

// Bits per channel asked of a GL context. SDL_RenderGeometry needs none of
// them, but they are recorded and passed to SDL so that a GL-backed renderer
// gets what the game asked for.
struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8;
};

class GLView : public Ref {
 public:
  static constexpr int kDefaultWidth = 1136;
  static constexpr int kDefaultHeight = 640;

  // A window of the default size (or the size set by setDefaultWindow).
  // Null with one log line when SDL cannot make it.
  static GLView* create(const std::string& name);
  static GLView* createWindowed(const std::string& name, int widthPx, int heightPx,
                                bool fullscreen);
  // An offscreen frame of the given pixels (software renderer).
  static GLView* createHeadless(int widthPx, int heightPx);

  // Size and mode used by create(name); the application sets them from the
  // command line before the game asks for its view.
  static void setDefaultWindow(int widthPx, int heightPx, bool fullscreen);

  // Applied to the SDL GL attributes before any window is made.
  static void setGLContextAttrs(const GLContextAttrs& attrs);
  static GLContextAttrs getGLContextAttrs();

  GLView();
  ~GLView() override;

  const std::string& getViewName() const { return name_; }
  bool isHeadless() const { return headless_; }
  bool isOpenGLReady() const { return sdlRenderer_ != nullptr; }

  // Frame in pixels. Setting it resizes the window (headless frames keep the
  // size they were made with) and re-applies the policy.
  Size getFrameSize() const { return frameSize_; }
  void setFrameSize(float widthPx, float heightPx);
  // Called by the application when the window reports a new size.
  void onWindowResized(int widthPx, int heightPx);

  void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
  // The frame size (as points) until a design resolution is set.
  Size getDesignResolutionSize() const;
  // Back to "design = frame".
  void clearDesignResolution() {
    designSize_ = Size();
    applyPolicy();
  }
  bool hasDesignResolution() const { return designSize_.width > 0 && designSize_.height > 0; }
  ResolutionPolicy getResolutionPolicy() const { return policy_; }
  Size getVisibleSize() const { return fit_.visibleSize; }
  Vec2 getVisibleOrigin() const { return fit_.visibleOrigin; }
  float getScaleX() const { return fit_.scaleX; }
  float getScaleY() const { return fit_.scaleY; }
  // The design rectangle in frame pixels (origin top-left).
  const Rect& getViewPortRect() const { return fit_.viewport; }
  const ResolutionFit& getResolutionFit() const { return fit_; }
  AffineTransform getWorldToPixelTransform() const { return fit_.worldToPixels(); }
  // Frame pixels (y down) ↔ world points (y up).
  Vec2 pixelToWorld(Vec2 pixel) const { return fit_.pixelToWorld(pixel); }
  Vec2 worldToPixel(Vec2 world) const { return fit_.worldToPixel(world); }

  SDL_Renderer* getSDLRenderer() const { return sdlRenderer_; }
  SDL_Window* getSDLWindow() const { return window_; }     // null when headless
  SDL_Surface* getSDLSurface() const { return surface_; }  // null when windowed

  // Windowed views only (false headless, or when SDL refuses): full screen
  // at the desktop's resolution, or back to the window. The window then
  // reports its new size, and onWindowResized re-applies the policy.
  bool setFullscreen(bool on);
  bool isFullscreen() const;
  bool toggleFullscreen() { return setFullscreen(!isFullscreen()); }
  // The window's icon from an image file (a full path); false headless or
  // when the image cannot be read.
  bool setWindowIcon(const std::string& imagePath);

  // Presents the frame (a no-op for the offscreen surface).
  void swapBuffers();
  // Destroys the window or surface; the view is unusable afterwards.
  void end();

 private:
  bool initWindowed(const std::string& name, int w, int h, bool fullscreen);
  bool initHeadless(int w, int h);
  void applyPolicy();

  std::string name_;
  bool headless_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  Size frameSize_;
  Size designSize_;
  ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
  ResolutionFit fit_;
};

}  // namespace cf
