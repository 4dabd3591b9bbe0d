// Runs the contentbuild program over the real content/ sources into a temp
// folder and reads the result back with the engine's plist reader, as the
// game would.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>

#include "engine/base/Collections.h"
#include "engine/base/Ref.h"
#include "engine/data/Plist.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/TextFiles.h"

namespace {

namespace fs = std::filesystem;

using RunResult = cf::test::ProgramRun;  // output: stdout and stderr

// Joins stderr to stdout, so the tests can search one text for both error messages and the closing
// summary. The program's path is quoted here; callers quote the paths inside their own arguments.
RunResult run(const std::string& args) {
  return cf::test::runCommand(std::string("\"") + CF_CONTENTBUILD_EXE + "\" " + args + " 2>&1");
}

// Width and height from a PNG's IHDR chunk; zeros when it is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  unsigned char h[24] = {};
  // These 24 bytes are the 8-byte signature, the chunk's length and type (from offset 12), then
  // width at 16 and height at 20. A missing or shorter file puts the stream in a failed state,
  // which the next line turns into zeros.
  in.read(reinterpret_cast<char*>(h), 24);
  if (!in || h[1] != 'P' || h[12] != 'I') return {0, 0};
  // PNG stores numbers with the highest byte first: 00 00 04 70 becomes 4 * 256 + 112 = 1136.
  auto be = [&](int o) { return (h[o] << 24) | (h[o + 1] << 16) | (h[o + 2] << 8) | h[o + 3]; };
  return {be(16), be(20)};
}

// Each test builds into a folder named after itself, so tests do not see each other's outputs.
class ContentBuildRun : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = fs::path(CF_TEST_BINARY_DIR) / "content-test-out" /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // An interrupted run may have left files behind, and a rebuild keeps files that have not
    // changed, so each test must start from nothing. Removing a folder that does not exist is no
    // error.
    fs::remove_all(out_);
  }
  void TearDown() override {
    cf::AutoreleasePool::getInstance()->clear();
    fs::remove_all(out_);
  }
  std::string args() const {
    return std::string("--src \"") + CF_CONTENT_SOURCE + "\" --out \"" + out_.string() + "\"";
  }
  fs::path out_;
};

// A null dictionary, an absent key and a value that is not a string all read as "<missing>", so a
// failed cast further up shows as a failed comparison instead of a crash.
std::string text(cf::RefDictionary* d, const std::string& key) {
  auto* s = d ? dynamic_cast<cf::RefString*>(d->objectForKey(key)) : nullptr;
  return s ? std::string(s->getString()) : "<missing>";
}

TEST_F(ContentBuildRun, LogoDocumentAsTheLogoSceneReadsIt) {
  RunResult r = run(args());
  ASSERT_EQ(r.status, 0) << r.output;
  std::string error;
  cf::RefPtr<cf::RefDictionary> doc =
      cf::plist::readDictionaryFromFile((out_ / "Publish/logoScreen.lhplist").string(), &error);
  ASSERT_TRUE(doc) << error;
  EXPECT_EQ(text(doc.get(), "designResolution"), "{1136,640}");
  EXPECT_EQ(text(doc.get(), "aspect"), "2");
  auto* devices = dynamic_cast<cf::RefArray*>(doc->objectForKey("devices"));
  ASSERT_TRUE(devices);
  ASSERT_EQ(devices->count(), 2u);
  auto* dev0 = dynamic_cast<cf::RefDictionary*>(devices->getObjectAtIndex(0));
  auto* dev1 = dynamic_cast<cf::RefDictionary*>(devices->getObjectAtIndex(1));
  EXPECT_EQ(text(dev0, "size"), "{1136,640}");
  EXPECT_EQ(text(dev0, "suffix"), "normal");
  EXPECT_EQ(text(dev1, "ratio"), "2");
  EXPECT_EQ(text(dev1, "suffix"), "hd");

  // Both logos, wherever they sit in the tree, centred, the publisher's
  // transparent so the cross-fade shows it.
  std::map<std::string, cf::RefDictionary*> sprites;
  // A std::function because the lambda calls itself. The map keeps plain pointers into the tree,
  // so doc must outlive it, and a later sprite of the same name replaces an earlier one.
  std::function<void(cf::RefDictionary*)> walk = [&](cf::RefDictionary* node) {
    auto* children = dynamic_cast<cf::RefArray*>(node->objectForKey("children"));
    if (!children) return;
    for (size_t i = 0; i < children->count(); ++i) {
      auto* child = dynamic_cast<cf::RefDictionary*>(children->getObjectAtIndex(i));
      if (!child) continue;
      if (text(child, "nodeType") == "LHSprite") sprites[text(child, "name")] = child;
      walk(child);
    }
  };
  walk(doc.get());
  ASSERT_EQ(sprites.count("OrvaneLogo"), 1u);
  ASSERT_EQ(sprites.count("ZelkovaLogo"), 1u);
  // This goes over every sprite in the document, not only the two logos, so any sprite added to
  // the logo screen must meet the same expectations.
  for (auto& [name, s] : sprites) {
    EXPECT_EQ(text(s, "imageFileName"), name + ".png");
    EXPECT_EQ(text(s, "relativeImagePath"), "Images/");
    EXPECT_EQ(text(s, "generalPosition"), "{0.5,0.5}");
    EXPECT_NE(text(s, "uuid"), "<missing>");
    for (const char* suffix : {"normal", "hd"}) {
      // The image path the runtime forms: relative path + suffix + "/" + file.
      fs::path image =
          out_ / (text(s, "relativeImagePath") + suffix + "/" + text(s, "imageFileName"));
      auto [w, h] = pngSize(image);
      // The document's size is in points and the hd picture has two pixels to a point: 1120 x 640
      // pixels in hd and 560 x 320 in normal both give "{560,320}".
      int ratio = std::string(suffix) == "hd" ? 2 : 1;
      EXPECT_EQ(text(s, "size"),
                "{" + std::to_string(w / ratio) + "," + std::to_string(h / ratio) + "}")
          << image;
      // An unreadable picture measures 0 by 0, which a document size of "{0,0}" would match; this
      // catches that case.
      EXPECT_GT(w, 0) << image;
    }
  }
  EXPECT_EQ(text(sprites["ZelkovaLogo"], "alpha"), "0");
  EXPECT_EQ(text(sprites["OrvaneLogo"], "alpha"), "255");
  // file_size throws when the file does not exist, so a font that was not written fails the test
  // as well as an empty one.
  EXPECT_TRUE(fs::file_size(out_ / "fonts/Bold.ttf") > 0);
  EXPECT_TRUE(fs::file_size(out_ / "fonts/Regular.ttf") > 0);
}

// Every texture stays narrower than SDL's software renderer takes (about
// 1000 pixels); pictures the game names by a fixed path are written once
// there; the contact sheet is written where asked.
TEST_F(ContentBuildRun, TexturesStayNarrowFixedPathsOnceAndTheContactSheet) {
  // The sheet lies inside the output folder, so the walk below has to skip it by its path.
  fs::path sheet = out_ / "contact.png";
  RunResult r = run(args() + " --contact-sheet \"" + sheet.string() + "\"");
  ASSERT_EQ(r.status, 0) << r.output;
  int textures = 0;
  for (const auto& e : fs::recursive_directory_iterator(out_)) {
    if (e.path().extension() != ".png" || e.path() == sheet) continue;
    // The logo screen shows its logos unrotated and unscaled, drawn as plain
    // quads, which the renderer takes at any width.
    std::string file = e.path().filename().string();
    if (file == "OrvaneLogo.png" || file == "ZelkovaLogo.png") continue;
    EXPECT_LT(pngSize(e.path()).first, 1000) << e.path();
    ++textures;
  }
  EXPECT_GT(textures, 0);
  EXPECT_EQ(pngSize(out_ / "Particles/star.png"), std::make_pair(64, 64));
  EXPECT_FALSE(fs::exists(out_ / "Particles/hd"));
  EXPECT_GT(pngSize(sheet).first, 0);
}

TEST_F(ContentBuildRun, UnchangedRebuildWritesNothing) {
  ASSERT_EQ(run(args()).status, 0);
  fs::path doc = out_ / "Publish/logoScreen.lhplist";
  fs::path image = out_ / "Images/hd/OrvaneLogo.png";
  // Taken after the first build and compared after the second: a file rewritten with the same
  // bytes would still show a newer time.
  auto docTime = fs::last_write_time(doc);
  auto imageTime = fs::last_write_time(image);
  const std::string before = cf::test::readText(doc);

  RunResult again = run(args());
  ASSERT_EQ(again.status, 0) << again.output;
  // The leading space matters: without it "10 files written" would match too.
  EXPECT_NE(again.output.find(" 0 files written"), std::string::npos) << again.output;
  EXPECT_EQ(fs::last_write_time(doc), docTime);
  EXPECT_EQ(fs::last_write_time(image), imageTime);
  EXPECT_EQ(cf::test::readText(doc), before);
}

TEST_F(ContentBuildRun, BrokenSourceReportsFileLineAndWritesNothing) {
  fs::path src = out_ / "src";
  fs::create_directories(src / "documents");
  // The unnamed stream closes at the end of its statement, so the text is on disk before the
  // program runs.
  std::ofstream(src / "documents/good.scene") << "scene good\nui\n";
  std::ofstream(src / "documents/bad.scene") << "scene bad\nui\n  sprite A image=Missing.png\n";
  // A level's solution ships for its hints: one the game could not read fails too.
  fs::create_directories(src / "solutions");
  std::ofstream(src / "solutions/3.script") << "1.0 down 1 2\n1.5 jump 1 2\n";
  fs::path res = out_ / "res";
  // Both broken files are expected in the output of this one run, so the build must go on
  // collecting errors after the first.
  RunResult r = run("--src \"" + src.string() + "\" --out \"" + res.string() + "\"");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.output.find((src / "documents/bad.scene").string() +
                          ":3: sprite 'A': no image 'Missing.png' under Images/"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find((src / "solutions/3.script").string() + ":2: unknown command 'jump'"),
            std::string::npos)
      << r.output;
  // The sound document is held back too: an error in any source keeps the whole build from
  // writing.
  EXPECT_FALSE(fs::exists(res / "Publish/good.lhplist"));

  // Exit statuses are told apart: 1 for faulty sources, 2 for a bad command line, 0 for success
  // and for help.
  EXPECT_EQ(run("--bogus").status, 2);
  RunResult help = run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("usage: contentbuild"), std::string::npos);
}

TEST_F(ContentBuildRun, RemovedSourcesTakeTheirOutputsAlong) {
  fs::path src = out_ / "src";
  fs::path res = out_ / "res";
  fs::create_directories(src / "documents");
  fs::create_directories(res);
  fs::copy(fs::path(CF_CONTENT_SOURCE) / "art", src / "art");  // the sheets' outlines
  // A file the program did not make, placed before the first build; it must survive the clean-up
  // of old outputs.
  std::ofstream(res / "keep.txt") << "not ours";
  std::ofstream(src / "documents/first.scene") << "scene first\n";
  std::string a = "--src \"" + src.string() + "\" --out \"" + res.string() + "\"";
  ASSERT_EQ(run(a).status, 0);
  ASSERT_TRUE(fs::exists(res / "Publish/first.lhplist"));

  fs::rename(src / "documents/first.scene", src / "documents/second.scene");
  // Opening the renamed file truncates it, so the scene name inside agrees with the new file name.
  std::ofstream(src / "documents/second.scene") << "scene second\n";
  RunResult r = run(a);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_FALSE(fs::exists(res / "Publish/first.lhplist"));
  EXPECT_TRUE(fs::exists(res / "Publish/second.lhplist"));
  EXPECT_TRUE(fs::exists(res / "keep.txt"));
  // The art is still among the sources, so its pictures must stay when the old document goes.
  EXPECT_TRUE(fs::exists(res / "Images/normal/OrvaneLogo.png"));
  // The comma and space pin the count to exactly one; "11 removed" would not match.
  EXPECT_NE(r.output.find(", 1 removed"), std::string::npos) << r.output;
}

}  // namespace
