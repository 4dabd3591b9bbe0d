#include "app/AppDelegate.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "game/GameUserProperties.h"
#include "runtime/LHScene.h"
#include "screens/LogoScene.h"

namespace cf {

void AppDelegate::initGLContextAttrs() {
  GLContextAttrs attrs;  // red, green, blue, alpha 8; depth 24; stencil 8
  GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
  Director* director = Director::getInstance();
  if (!director->getOpenGLView()) {
    GLView* view = GLView::create("My Game");
    if (!view) return false;
    director->setOpenGLView(view);
    if (SDL_Window* window = view->getSDLWindow()) SDL_SetWindowTitle(window, "Cairnfall");
  }
  director->setDisplayStats(false);
  director->setAnimationInterval(1.0 / 60.0);
  // Before the first document: levels and the level grid carry these.
  RegisterGameUserProperties();

  // A designer's preview: any scene document as the running scene.
  const std::string& preview = getOptions().scene;
  Scene* first = preview.empty() ? static_cast<Scene*>(LogoScene::createScene())
                                 : static_cast<Scene*>(LHScene::createWithContentOfFile(preview));
  if (!first) {
    std::fprintf(stderr, "cairnfall: the first scene could not be loaded\n");
    return false;
  }
  director->runWithScene(first);
  return true;
}

void AppDelegate::applicationDidEnterBackground() {
  Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
  Director::getInstance()->startAnimation();
}

}  // namespace cf
