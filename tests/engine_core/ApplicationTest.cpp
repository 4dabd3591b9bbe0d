/*
 * Runs a small application through runApp with different command lines and checks the exit status,
 * the printed text, the number of frames run and the screenshots written. The probe application
 * shows nothing but a clear colour and keeps a frame count and an input log, which the tests read
 * once the run has returned. Expected numbers follow from 60 frames per second, so a time in
 * seconds times 60 gives the frame. Scripts and pictures share one folder under the test build
 * directory, so tests that check for a picture remove leftovers first.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/engine_core/RunApp.h"
#include "tests/support/CapturedOutput.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TextFiles.h"

namespace cf {
namespace {

namespace fs = std::filesystem;

// A 480x320 design shown in the frame; the clear colour turns from red to
// blue on the 30th frame, and every touch and key release is recorded.
class ProbeApp : public Application {
 public:
  bool applicationDidFinishLaunching() override {
    Director* d = Director::getInstance();
    // Touches are logged in this 480x320 space, so a script point of 100 50 is expected back as
    // 100,50 although the frame is 960x640 pixels.
    d->getOpenGLView()->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    d->runWithScene(scene);
    // Interval 0 makes the timer tick once a frame, so the counter equals the number of frames run
    // and can be compared with exact values.
    scene->schedule(
        [this, d](float) {
          ++frames;
          // The count goes up before the frame is drawn, so the 30th picture is already blue while
          // the 29th is still red.
          d->setClearColor(frames >= 30 ? Color4F(0, 0, 1, 1) : Color4F(1, 0, 0, 1));
        },
        0, "probe");
    auto* touches = EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](Touch* t, Event*) {
      log.push_back("began " + point(t->getLocation()));
      // Returning true claims the touch; the moved and ended callbacks depend on it.
      return true;
    };
    touches->onTouchMoved = [this](Touch* t, Event*) {
      log.push_back("moved " + point(t->getLocation()));
    };
    touches->onTouchEnded = [this](Touch* t, Event*) {
      // The frame count records when the release was delivered relative to the frames, which the
      // position alone can't show.
      log.push_back("ended " + point(t->getLocation()) + " at frame " + std::to_string(frames));
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [this](EventKeyboard::KeyCode k, Event*) {
      // Only releases are listened for, so pressing and releasing escape adds a single entry,
      // "back".
      log.push_back(k == EventKeyboard::KeyCode::KEY_BACK ? "back" : "key");
    };
    d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    return true;
  }
  static std::string point(Vec2 p) {
    // Converting pixels to design points may leave a tiny fraction, and a bare cast would turn
    // 99.9999 into 99, so the value is rounded first.
    return std::to_string(int(std::lround(p.x))) + "," + std::to_string(int(std::lround(p.y)));
  }
  int frames = 0;
  std::vector<std::string> log;
};

using test::runApp;

fs::path tempDir() {
  fs::path dir = fs::path(CF_TEST_BINARY_DIR) / "engine_core_app";
  fs::create_directories(dir);
  return dir;
}

// Gives the middle pixel as 0xAARRGGBB, converting first because a PNG may load in another pixel
// layout. A file that can't be loaded gives 0, which differs from the opaque red and blue the
// tests expect, so a missing picture fails the comparison.
uint32_t centrePixel(const std::string& png) {
  SDL_Surface* loaded = IMG_Load(png.c_str());
  if (!loaded) return 0;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  const uint32_t p = test::surfacePixel(s, s->w / 2, s->h / 2);
  SDL_FreeSurface(s);
  return p;
}

TEST(Application, BadCommandLineExitsWithTwo) {
  ProbeApp app;
  test::CapturedOutput captured(test::Stream::Stderr);
  EXPECT_EQ(runApp(app, {"--frames", "ten"}), 2);
  std::string err = captured.text();
  // With start position 0, rfind can match only at the beginning, so this is a prefix test and
  // leaves the rest of the message free.
  EXPECT_EQ(err.rfind("cairnfall: bad value 'ten' for --frames", 0), 0u) << err;
  EXPECT_NE(err.find("usage: cairnfall"), std::string::npos);
  EXPECT_EQ(app.frames, 0);
}

TEST(Application, VersionAndHelp) {
  ProbeApp app;
  // The inner check covers the exit status and the outer one the exact text.
  EXPECT_EQ(test::captureStdout([&] { EXPECT_EQ(runApp(app, {"--version"}), 0); }),
            std::string("cairnfall ") + CF_VERSION + "\n");
  EXPECT_EQ(test::captureStdout([&] {
              EXPECT_EQ(runApp(app, {"--help"}), 0);
            }).rfind("usage: cairnfall", 0),
            0u);
}

TEST(Application, BadScriptNamesFileAndLine) {
  // The first line is valid, so the expected ":2:" also shows that script lines are counted from
  // 1.
  std::string script = test::writeText(tempDir() / "bad.txt", "0 down 1 2\n1 wiggle\n");
  ProbeApp app;
  test::CapturedOutput captured(test::Stream::Stderr);
  EXPECT_EQ(runApp(app, {"--headless", "--script", script}), 2);
  EXPECT_EQ(captured.text(), "cairnfall: " + script + ":2: unknown command 'wiggle'\n");
}

TEST(Application, HeadlessScriptReachesListenersInDesignPoints) {
  // 960x640 frame: the 480x320 design at scale 2, so pixels round cleanly.
  std::string script = test::writeText(tempDir() / "touch.txt",
                                       "# press, drag, release, then the back key\n"
                                       "0.1 down 100 50\n"
                                       "0.2 move 120 60\n"
                                       "0.5 up 120 60\n"
                                       "0.6 key down escape\n"
                                       "0.6 key up escape\n");
  ProbeApp app;
  EXPECT_EQ(runApp(app, {"--headless", "--window", "960x640", "--script", script}), 0);
  // The release at 0.5 s arrives before the frame starting at 0.5 s, after
  // 30 frames have run.
  EXPECT_EQ(app.log, (std::vector<std::string>{"began 100,50", "moved 120,60",
                                               "ended 120,60 at frame 30", "back"}));
  // No --frames: the script's last event plus one second.
  EXPECT_EQ(app.frames, 96);
}

TEST(Application, QuitInTheScriptStopsTheRun) {
  std::string script = test::writeText(tempDir() / "quit.txt", "0.2 quit\n");
  ProbeApp app;
  EXPECT_EQ(runApp(app, {"--headless", "--frames", "1000", "--script", script}), 0);
  // 0.2 * 60 is 12, so the quit takes effect before a 13th frame and overrides the 1000 frames
  // asked for.
  EXPECT_EQ(app.frames, 12);
}

TEST(Application, ScreenshotsComeFromTheFrameThatReachesTheirTime) {
  fs::path dir = tempDir();
  auto shot = [&](const char* name) { return (dir / name).string(); };
  // A picture left by an earlier run could satisfy the checks below without a new one being
  // written.
  for (const char* n : {"a.png", "b.png", "c.png", "d.png"}) fs::remove(dir / n);
  std::vector<std::string> args = {"--headless",
                                   "--window",
                                   "96x64",
                                   "--frames",
                                   "40",
                                   "--screenshot",
                                   "0.48:" + shot("a.png"),
                                   "--screenshot",
                                   "0.49:" + shot("b.png"),
                                   "--screenshot",
                                   "0.5:" + shot("c.png")};
  ProbeApp first;
  ASSERT_EQ(runApp(first, args), 0);
  EXPECT_EQ(first.frames, 40);
  EXPECT_EQ(centrePixel(shot("a.png")), 0xffff0000u);  // frame 29 ends at 0.483 s
  EXPECT_EQ(centrePixel(shot("b.png")), 0xff0000ffu);  // frame 30 ends at 0.5 s
  EXPECT_EQ(centrePixel(shot("c.png")), 0xff0000ffu);
  // Moving the first picture aside makes the second run write its own c.png. The two are then
  // compared byte for byte, so equal arguments must give equal files.
  fs::rename(dir / "c.png", dir / "d.png");
  ProbeApp second;
  ASSERT_EQ(runApp(second, args), 0);
  EXPECT_EQ(test::readText(shot("c.png")), test::readText(shot("d.png")));
  // Two empty reads would compare equal too, so the content has to be checked separately.
  EXPECT_FALSE(test::readText(shot("c.png")).empty());
}

TEST(Application, ScreenshotPastTheDefaultLengthExtendsTheRun) {
  fs::path png = tempDir() / "late.png";
  fs::remove(png);
  ProbeApp app;
  ASSERT_EQ(runApp(app, {"--headless", "--window", "32x32", "--screenshot", "12:" + png.string()}),
            0);
  // The last screenshot sets the length here: 12 s * 60 is 720 frames.
  EXPECT_EQ(app.frames, 720);
  EXPECT_TRUE(fs::exists(png));
}

// Runs that cannot do what was asked say so in one line and fail.
TEST(Application, RequestsTheRunCannotMeetFailInOneLine) {
  fs::path dir = tempDir();
  std::string never = (dir / "never.png").string();
  fs::remove(never);
  std::string quitEarly = test::writeText(dir / "quit-early.txt", "0.2 quit\n");
  std::string farFuture = test::writeText(dir / "far.txt", "1e18 tap 1 2\n");
  struct Case {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string line;  // the whole of stderr begins with it
    int framesRun;
  };
  // Status 2 goes with requests refused before the first frame, hence 0 frames run. Status 1 is
  // for the run that started but ended too soon, after 0.2 * 60 = 12 frames. In the first case 5
  // frames last 5 / 60 = 0.08333 s, well short of the 10 s asked for.
  const Case cases[] = {
      {"screenshot past --frames",
       {"--headless", "--window", "32x32", "--frames", "5", "--screenshot", "10:" + never},
       2,
       "cairnfall: --screenshot at 10 s (" + never +
           ") is never reached: --frames 5 ends the run at 0.08333 s\n",
       0},
      {"screenshot at 1e308",
       {"--headless", "--screenshot", "1e308:" + never},
       2,
       "cairnfall: bad value '1e308:" + never + "' for --screenshot",
       0},
      {"run quits before the screenshot",
       {"--headless", "--window", "32x32", "--script", quitEarly, "--screenshot", "1:" + never},
       1,
       "cairnfall: the run ended at 0.2 s, before the screenshot at 1 s (" + never + ")\n",
       12},
      {"script time past one day",
       {"--headless", "--script", farFuture},
       2,
       "cairnfall: " + farFuture + ":1: time '1e18' is past the latest",
       0},
      {"script is a folder",
       {"--headless", "--script", dir.string()},
       2,
       "cairnfall: " + dir.string() + ": cannot read the script: a folder",
       0},
      {"missing resource folder",
       {"--headless", "--resources", (dir / "none").string()},
       2,
       "cairnfall: --resources " + (dir / "none").string() + ": no such folder\n",
       0},
      {"resource folder is a file",
       {"--headless", "--resources", farFuture},
       2,
       "cairnfall: --resources " + farFuture + ": a file, not a folder\n",
       0},
  };
  for (const Case& c : cases) {
    // A new application and a new capture for each case keep frame counts and messages from
    // carrying over.
    ProbeApp app;
    test::CapturedOutput captured(test::Stream::Stderr);
    EXPECT_EQ(runApp(app, c.args), c.status) << c.what;
    std::string err = captured.text();
    EXPECT_EQ(err.rfind(c.line, 0), 0u) << c.what << ": " << err;
    EXPECT_EQ(app.frames, c.framesRun) << c.what;
    // The cases that ask for a picture share this path, so a file written by one would also fail
    // those after it.
    EXPECT_FALSE(fs::exists(never)) << c.what;
  }
}

TEST(Application, ScriptEventsBeyondSdlsQueueAllArriveBeforeTheirFrame) {
  // SDL's queue holds 65535 events; these 70,000 are due before frame 2.
  std::string text = "0 down 10 10\n";
  // Even steps go to 20,20 and odd ones to 10,10, starting from a press at 10,10, so each move
  // really changes the position. With the press and the release this makes 1 + 69,998 + 1 = 70,000
  // events.
  for (int i = 0; i < 69998; ++i) text += i % 2 ? "0.02 move 10 10\n" : "0.02 move 20 20\n";
  text += "0.03 up 20 20\n";
  std::string script = test::writeText(tempDir() / "flood.txt", text);
  ProbeApp app;
  test::CapturedOutput captured(test::Stream::Stderr);
  EXPECT_EQ(runApp(app, {"--headless", "--window", "960x640", "--frames", "3", "--script", script}),
            0);
  EXPECT_EQ(captured.text(), "");
  ASSERT_EQ(app.log.size(), 70000u);
  // Frames start at 0, 0.0167 and 0.0333 s, so events at 0.02 and 0.03 s arrive when two frames
  // have run and the third has not begun.
  EXPECT_EQ(app.log.back(), "ended 20,20 at frame 2");
}

}  // namespace
}  // namespace cf
