/*
 * Puts the shared director into a known state on an offscreen frame: SDL is started, the director
 * reset, then the view kept or replaced, in that order.
 */
#include "engine/core/Headless.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/platform/Device.h"

namespace cf {

bool initHeadlessDirector(int widthPx, int heightPx) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setOpenURLLogOnly(true);  // a test never opens a browser
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    logFormat("Headless", "SDL video failed: %s", SDL_GetError());
    return false;
  }
  Director* d = Director::getInstance();
  d->reset();
  GLView* view = d->getOpenGLView();
  // Headless frames keep the size they were made with, so 640x480 after 1136x640 needs a new view;
  // a reused one only drops its design resolution.
  bool reuse = view && view->isHeadless() && view->isOpenGLReady() &&
               view->getFrameSize() == Size(float(widthPx), float(heightPx));
  if (reuse) {
    view->clearDesignResolution();
  } else {
    view = GLView::createHeadless(widthPx, heightPx);
    if (!view) return false;
    d->setOpenGLView(view);
  }
  AutoreleasePool::getInstance()->clear();
  return true;
}

}  // namespace cf
