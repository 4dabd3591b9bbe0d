/*
 * Runs the game from command line to exit status. Start-up goes through phases that stop at the
 * first failure; the loop then hands whole frames to the director, and teardown follows whether or
 * not start-up succeeded. Frame times are computed as frame index times interval, so script events
 * and screenshots fall on the same frames however fast the machine is. Screenshots are sorted by
 * time before the first frame, and one cursor, nextScreenshot_, moves through them as frames are
 * drawn. Failures in the loop are recorded and reported at its end rather than stopping it.
 */
#include "engine/core/Application.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/actions/Action.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/InputExcerpt.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/InputScriptPlayer.h"
#include "engine/core/ResourceRoot.h"
#include "engine/core/RunLimits.h"
#include "engine/data/FileUtils.h"
#include "engine/data/SaveFolder.h"
#include "engine/input/GameControllers.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Device.h"
#include "engine/render/Renderer.h"

namespace cf {

namespace {

// Set by the constructor, so the application constructed last is the one getInstance() gives.
Application* g_application = nullptr;

constexpr uint64_t kHeadlessDefaultSeed = 1;

std::string programName(const char* argv0) {
  if (!argv0 || !*argv0) return "cairnfall";
  return std::filesystem::path(argv0).filename().string();
}

// Seconds as a person writes them: "0.5", "10", "0.0833".
std::string formatSeconds(double seconds) {
  // Four significant digits: 1.0 prints as "1", and 12346 as "1.235e+04". The longest such text
  // fits well within the buffer.
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", seconds);
  return text;
}

// With the error code, a failed lookup answers false instead of throwing. It is handed to
// resolveResourceRoot as its folder test.
bool isDirectory(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

// Why `path` cannot be the resource folder: "no such folder", "a file, not a
// folder"; empty when it is a folder.
std::string resourceFolderProblem(const std::string& path) {
  std::error_code ec;
  // One lookup serves both questions below, so the two answers cannot disagree.
  const auto status = std::filesystem::status(path, ec);
  if (std::filesystem::is_directory(status)) return {};
  return std::filesystem::exists(status) ? "a file, not a folder" : "no such folder";
}

}  // namespace

Application::Application() {
  g_application = this;
}

Application::~Application() {
  // An application that has been replaced by a newer one must not clear the newer one's
  // registration.
  if (g_application == this) g_application = nullptr;
}

Application* Application::getInstance() {
  return g_application;
}

int Application::run(int argc, char** argv) {
  program_ = programName(argc > 0 ? argv[0] : nullptr);
  const std::string& program = program_;
  std::string error = parseCommandLine(argc, argv, options_);
  if (!error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s", program.c_str(), error.c_str(),
                 commandLineUsage(program).c_str());
    // The returns up to here skip the teardown below, since nothing has been started yet.
    return 2;
  }
  if (options_.help) {
    std::fputs(commandLineUsage(program).c_str(), stdout);
    return 0;
  }
  if (options_.version) {
    std::printf("cairnfall %s\n", CF_VERSION);
    return 0;
  }
  int status = startUp(program);
  if (status == 0) {
    status = loop();
    const int game = finishRun();
    // finishRun is called even after a failed loop, but the loop's status wins: loop 1 with game 3
    // exits with 1, loop 0 with game 3 exits with 3.
    if (status == 0) status = game;
  }
  // Also reached when a start-up phase fails, so the phases return without cleaning up after
  // themselves. SDL_Quit has to stay last.
  Director::getInstance()->reset();
  Director::getInstance()->setFrameDrawnCallback(nullptr);
  Director::getInstance()->setOpenGLView(nullptr);
  script_.reset();
  AudioEngine::end();  // closes the device while SDL is still up
  SDL_Quit();
  return status;
}

// With --frames 60 at 1/60 s the run ends at 1 s: a screenshot at 1 s is accepted, one at 1.5 s is
// refused. A negative frame count means no limit, so nothing is refused.
std::string Application::unreachableScreenshot(double frameSeconds) const {
  if (options_.frames < 0) return {};
  const double runEnd = double(options_.frames) * frameSeconds;
  for (const ScreenshotRequest& shot : options_.screenshots)
    if (shot.time > runEnd + kTimeEpsilon)
      return "--screenshot at " + formatSeconds(shot.time) + " s (" +
             inputExcerpt(shot.path, kExcerptPathChars) + ") is never reached: --frames " +
             std::to_string(options_.frames) + " ends the run at " + formatSeconds(runEnd) + " s";
  return {};
}

// Start-up runs in phases; each answers 0 to go on, or the exit status.
int Application::startUp(const std::string& program) {
  // The order matters: checkInputs needs nothing started, and setUpFiles has the resource root and
  // seed in place before createView calls the game's launch hook.
  for (int (Application::*phase)(const std::string&) :
       {&Application::checkInputs, &Application::startSdl, &Application::setUpFiles,
        &Application::createView}) {
    if (int status = (this->*phase)(program); status != 0) return status;
  }
  // Planned after the launch hook has run, so the headless frame count uses the animation interval
  // in force by then.
  planFrames();
  return 0;
}

int Application::checkInputs(const std::string& program) {
  std::string unreachable = unreachableScreenshot(Director::getInstance()->getAnimationInterval());
  if (!unreachable.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), unreachable.c_str());
    return 2;
  }
  if (std::string problem =
          options_.resources.empty() ? std::string() : resourceFolderProblem(options_.resources);
      !problem.empty()) {
    std::fprintf(stderr, "%s: --resources %s: %s\n", program.c_str(),
                 inputExcerpt(options_.resources, kExcerptPathChars).c_str(), problem.c_str());
    return 2;
  }
  if (!options_.script.empty()) {
    InputScript script;
    std::string error;
    if (!loadInputScript(options_.script, script, &error)) {
      std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
      return 2;
    }
    // script_ stays null without --script, and the frame code tests that to tell whether a script
    // is playing.
    script_ = std::make_unique<InputScriptPlayer>(std::move(script));
  }
  return 0;
}

int Application::startSdl(const std::string& program) {
  if (options_.headless) {
    // Headless runs are the reproducible ones: no window, and sound on the
    // silent dummy device unless SDL_AUDIODRIVER names another (a missing
    // one shows how the game runs without sound).
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // The 0 keeps a value already in the environment, where the 1 above replaces it. Both are set
    // before SDL picks its drivers.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setOpenURLLogOnly(true);
  }
  InputSystem::setPlatformHints();
  // Audio is not among the subsystems asked for, so a machine without a sound device does not fail
  // here.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "%s: cannot start SDL: %s\n", program.c_str(), SDL_GetError());
    return 1;
  }
  // Headless runs take their input from scripts only.
  if (!options_.headless) GameControllers::start();
  return 0;
}

int Application::setUpFiles(const std::string& program) {
  std::string basePath;
  // SDL allocates this string and the caller frees it. On failure it is null and basePath stays
  // empty.
  if (char* base = SDL_GetBasePath()) {
    basePath = base;
    SDL_free(base);
  }
  FileUtils::getInstance()->setResourceRoot(
      resolveResourceRoot(options_.resources, basePath, isDirectory));
  // Must come before the check below, which reads the writable path back.
  if (!options_.saveDir.empty()) FileUtils::getInstance()->setWritablePath(options_.saveDir);
  // Checked now, not at the first save, so progress is never lost silently. A
  // folder the player asked for must work; the default one only warns, as the
  // game is still playable without saves.
  if (std::string problem =
          savefolder::checkWritableFolder(FileUtils::getInstance()->getWritablePath());
      !problem.empty()) {
    if (!options_.saveDir.empty()) {
      std::fprintf(stderr, "%s: --save-dir: %s\n", program.c_str(), problem.c_str());
      return 2;
    }
    std::fprintf(stderr, "%s: %s; progress will not be saved\n", program.c_str(), problem.c_str());
  }
  // A given seed wins. Windowed runs without one are not seeded here, so only headless runs repeat
  // by default.
  if (options_.hasSeed) {
    setRandomSeed(options_.seed);
  } else if (options_.headless) {
    setRandomSeed(kHeadlessDefaultSeed);
  }
  const std::string optionError = checkOptions();
  if (!optionError.empty()) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), optionError.c_str());
    return 2;
  }
  return 0;
}

int Application::createView(const std::string& program) {
  initGLContextAttrs();
  // Width and height fall back separately, each when it is not positive.
  int w = options_.windowWidth > 0 ? options_.windowWidth : GLView::kDefaultWidth;
  int h = options_.windowHeight > 0 ? options_.windowHeight : GLView::kDefaultHeight;
  Director* director = Director::getInstance();
  if (options_.headless) {
    GLView* view = GLView::createHeadless(w, h);
    if (!view) return 1;
    director->setOpenGLView(view);
  } else {
    GLView::setDefaultWindow(w, h, options_.fullscreen);
  }
  if (!applicationDidFinishLaunching()) {
    std::fprintf(stderr, "%s: the game did not start\n", program.c_str());
    return 1;
  }
  // A view may already be set, by the headless branch above or by the game in its launch hook.
  // Only otherwise is a window made here.
  if (!director->getOpenGLView()) {
    GLView* view = GLView::create(program);
    if (!view) return 1;
    director->setOpenGLView(view);
  }
  return 0;
}

void Application::planFrames() {
  // The cursor in runFrame and the use of back() below both need ascending times. The stable sort
  // keeps requests for the same time in command-line order.
  std::stable_sort(
      options_.screenshots.begin(), options_.screenshots.end(),
      [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.time < b.time; });
  frameLimit_ = options_.frames;
  if (frameLimit_ < 0 && options_.headless) {
    const double dt = Director::getInstance()->getAnimationInterval();
    double until = script_ ? script_->getScript().endTime() + kHeadlessScriptTailSeconds : 0;
    // A script ending at 2 s plus the 1 s tail gives 180 frames at 1/60 s. Subtracting the epsilon
    // keeps a rounding error just above 180 from becoming 181.
    long frames = script_ ? long(std::ceil(until / dt - kTimeEpsilon)) : kHeadlessDefaultFrames;
    if (!options_.screenshots.empty())
      frames =
          std::max(frames, long(std::ceil(options_.screenshots.back().time / dt - kTimeEpsilon)));
    frameLimit_ = std::max(1L, frames);
    if (endsRunItself()) frameLimit_ = std::max(frameLimit_, kHeadlessSelfEndingFrames);
  }
}

bool Application::runFrame(long frameIndex, double dt, bool shown) {
  Director* director = Director::getInstance();
  SDL_Event event;
  // Script events travel in batches that SDL's queue can hold; all of those
  // due are delivered before the frame runs.
  bool moreDue = false;
  // Polling empties the queue between batches, making room for the next one. The body runs at
  // least once, so events are handled without a script too.
  do {
    if (script_)
      moreDue = script_->pushDueEvents(double(frameIndex) * dt, runlimits::kScriptEventsPerBatch);
    while (SDL_PollEvent(&event)) handleEvent(&event);
  } while (moreDue && !quit_);
  if (quit_) return false;

  // Screenshots due at this frame's end are taken from its drawing, before
  // it is presented. Headless frames that none takes are not rasterised.
  const double frameEnd = double(frameIndex + 1) * dt;
  auto& shots = options_.screenshots;
  // Testing the cursor's entry is enough, as later entries are never earlier in time.
  const bool shotDue =
      nextScreenshot_ < shots.size() && shots[nextScreenshot_].time <= frameEnd + kTimeEpsilon;
  director->setRasterizing(options_.headless ? shotDue : shown || shotDue);
  // The cursor moves only in this callback, so a screenshot whose frame does not call it is still
  // due at the next frame.
  director->setFrameDrawnCallback([this, frameEnd, &shots, director] {
    // One frame can serve several requests: at 1/60 s, those at 0.505 s and 0.51 s both go to the
    // frame ending at 0.5167 s.
    while (nextScreenshot_ < shots.size() &&
           shots[nextScreenshot_].time <= frameEnd + kTimeEpsilon) {
      Renderer* renderer = director->getRenderer();
      const std::string& path = shots[nextScreenshot_].path;
      if (!renderer || !renderer->saveScreenshot(path)) {
        std::fprintf(stderr, "%s: cannot save the screenshot %s\n", program_.c_str(),
                     inputExcerpt(path, kExcerptPathChars).c_str());
        // The cursor still moves on after a failure, so the save is not retried and the run
        // continues; loop() turns the flag into status 1.
        screenshotFailed_ = true;
      }
      ++nextScreenshot_;
    }
  });
  director->mainLoop(float(dt));
  // The callback holds this frame's end time, so it must not outlive the frame.
  director->setFrameDrawnCallback(nullptr);
  return true;
}

bool Application::scriptPlayedOut(long frame, double dt) const {
  return options_.headless && script_ &&
         double(frame) * dt >= script_->getScript().endTime() + kHeadlessScriptTailSeconds;
}

int Application::loop() {
  Director* director = Director::getInstance();
  long frame = 0;
  // The order of tests matters: goesOnAfterScript is asked only when nothing else ends the run and
  // the script's tail has passed.
  auto done = [&] {
    return quit_ || director->isEndRequested() || (frameLimit_ >= 0 && frame >= frameLimit_) ||
           (scriptPlayedOut(frame, director->getAnimationInterval()) && !goesOnAfterScript());
  };
  if (options_.headless) {
    while (!done()) {
      // A false result means quit_ is set, so done() ends the loop at its next test and the frame
      // is not counted.
      if (runFrame(frame, director->getAnimationInterval())) ++frame;
    }
  } else {
    uint64_t last = SDL_GetTicks64();
    double pending = 0;
    while (!done()) {
      // The clamp keeps a zero or tiny interval from giving steps that make no progress, and a
      // huge one from freezing the window between frames.
      const double dt = std::clamp(director->getAnimationInterval(), 1.0 / 240, 1.0 / 10);
      // At k frames per shown frame, game time runs k times as fast: a
      // batch of k whole frames per interval, only the last one drawn.
      const int speed = director->getFramesPerShownFrame();
      const double batch = dt * speed;
      uint64_t now = SDL_GetTicks64();
      // Time beyond four batches is dropped: after a 1 s stall at 1/60 s and speed 1, four frames
      // are run to catch up, not sixty.
      pending = std::min(pending + double(now - last) / 1000.0 * speed, batch * kMaxStepsPerLoop);
      last = now;
      if (!director->isAnimating()) {
        // In the background: only wait for the event that brings us back.
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, 100)) handleEvent(&event);
        // Time spent in the background is thrown away, so the game does not race ahead on return.
        pending = 0;
        continue;
      }
      int steps = 0;
      // The first step waits for a whole batch, later ones for a single frame. At speed 3 with 7
      // frames pending, all seven run and only the last is drawn, the one that leaves less than
      // dt.
      while (pending >= (steps == 0 ? batch : dt) && steps < kMaxStepsPerLoop * speed && !done()) {
        // Subtracted before the frame runs, so the test in the call sees whether another frame
        // follows.
        pending -= dt;
        if (runFrame(frame, dt, speed == 1 || pending < dt)) ++frame;
        ++steps;
      }
      // No frame ran, so events are polled here instead of in runFrame, which keeps the window
      // responsive while waiting.
      if (steps == 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleEvent(&event);
        // Game time runs `speed` times as fast as the clock.
        uint32_t wait = uint32_t((batch - pending) / speed * 1000.0);
        // The wait is rounded down to whole milliseconds: with 5 ms pending of a 16.7 ms batch it
        // is 11 ms. The minimum of 1 ms keeps the loop from spinning.
        SDL_Delay(std::max(1u, wait));
      }
    }
  }
  int status = screenshotFailed_ ? 1 : 0;
  for (const std::string& line : director->getRunFailures()) {
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), line.c_str());
    status = 1;
  }
  // A cursor short of the end marks the first request not taken. With three requests and one
  // taken, the line names the second and adds "and 1 later ones".
  if (nextScreenshot_ < options_.screenshots.size()) {
    const ScreenshotRequest& shot = options_.screenshots[nextScreenshot_];
    const std::size_t missed = options_.screenshots.size() - nextScreenshot_;
    std::fprintf(
        stderr, "%s: the run ended at %s s, before the screenshot at %s s (%s)%s\n",
        program_.c_str(), formatSeconds(double(frame) * director->getAnimationInterval()).c_str(),
        formatSeconds(shot.time).c_str(), inputExcerpt(shot.path, kExcerptPathChars).c_str(),
        missed > 1 ? (" and " + std::to_string(missed - 1) + " later ones").c_str() : "");
    return 1;
  }
  return status;
}

// Cases that return keep the event from InputSystem; those that break pass it on as well.
void Application::handleEvent(const void* sdlEvent) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      enterBackground();
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      enterForeground();
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // F11 is the desktop's full-screen switch, never a game key; Escape
      // stays the back key.
      if (e.key.keysym.sym == SDLK_F11) {
        GLView* view = Director::getInstance()->getOpenGLView();
        // The repeat test keeps a held key from switching back and forth. The release is swallowed
        // too, so input never sees half a key press.
        if (view && e.type == SDL_KEYDOWN && !e.key.repeat) view->toggleFullscreen();
        return;
      }
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
          enterBackground();
          return;
        case SDL_WINDOWEVENT_RESTORED:
          enterForeground();
          return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (GLView* view = Director::getInstance()->getOpenGLView())
            view->onWindowResized(e.window.data1, e.window.data2);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  InputSystem::handleSDLEvent(e);
}

void Application::enterBackground() {
  // Minimising and the mobile background event both lead here; the flag makes the hook run once
  // per trip to the background.
  if (inBackground_) return;
  inBackground_ = true;
  // Touches under way are cancelled before the game's hook runs.
  InputSystem::cancelAllTouches();
  applicationDidEnterBackground();
}

void Application::enterForeground() {
  // A restore with no earlier background event, such as leaving a maximised window, does not reach
  // the game.
  if (!inBackground_) return;
  inBackground_ = false;
  applicationWillEnterForeground();
}

}  // namespace cf
