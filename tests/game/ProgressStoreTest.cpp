// The progress store and its two save files, through the operations the
// menus and the result screen use, checked on disk.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "engine/data/Plist.h"
#include "game/GameData.h"
#include "game/GameEngine.h"
#include "game/LevelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedSaveFolder.h"
#include "tests/support/TextFiles.h"

// Lets a test stop the process where a save would rename its finished
// temporary file over the old one: the moment a power cut or a kill hurts most.
static std::atomic<bool> g_dieBeforeRename{false};

// Defined with C linkage in the test program, this takes the place of the C library's rename for
// the code linked with it. Exit status 0 tells the waiting parent that a save got as far as its
// rename.
extern "C" int rename(const char* from, const char* to) {
  // _exit runs no destructors or exit handlers and flushes no stdio buffers, so the files stay
  // just as they were at that moment, as after a kill.
  if (g_dieBeforeRename) _exit(0);
  using RenameFn = int (*)(const char*, const char*);
  // RTLD_NEXT looks past this definition to the next one, the library's own; calling rename by
  // name would come straight back here. The static keeps the address after the first call.
  static RenameFn real = reinterpret_cast<RenameFn>(dlsym(RTLD_NEXT, "rename"));
  return real(from, to);
}

namespace cf {
namespace {

using test::writeText;

using test::readSaveFile;

// The five items of a "LevelN" entry as the file holds them.
ValueVector entry(const char* number, bool locked, const char* state, const char* score,
                  const char* stars) {
  // The lock is a boolean and the other four are text, which lets a test put "12abc" or " 7" where
  // a number belongs. Entries of other types are built by hand in the tests.
  return {Value(number), Value(locked), Value(state), Value(score), Value(stars)};
}

// The store lives in singletons that outlast a test, so each test loads them again. saves_ is a
// member and thus constructed before SetUp runs, which makes that first load look in the test's
// own folder.
class ProgressStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { reload(); }
  // What a fresh start of the game would find in the save folder.
  void reload() {
    // Nothing is saved first: a test has to call SaveData, or an operation that saves by itself,
    // for its changes to be found again.
    LevelData::GetInstance()->LoadData();
    GameData::GetInstance()->LoadData();
  }
  std::string levelFile() const { return saves_ / LevelData::kFileName; }
  std::string gameFile() const { return saves_ / GameData::kFileName; }
  LevelData* levels() { return LevelData::GetInstance(); }
  GameEngine* engine() { return GameEngine::GetInstance(); }

  test::ScopedSaveFolder saves_;
};

// SetUp has already loaded from an empty folder, so the files are there before the first line
// runs. Only Level1 starts open.
TEST_F(ProgressStoreTest, FirstStartCreatesBothFilesWithTheirDefaults) {
  ValueMap l = readSaveFile(levelFile());
  EXPECT_EQ(l.size(), 60u);
  EXPECT_EQ(l["Level1"], Value(entry("1", false, "1", "0", "0")));
  EXPECT_EQ(l["Level2"], Value(entry("2", true, "0", "0", "0")));
  EXPECT_EQ(l["Level16"], Value(entry("16", true, "0", "0", "0")));
  EXPECT_EQ(l["Level60"], Value(entry("60", true, "0", "0", "0")));

  ValueMap g = readSaveFile(gameFile());
  // Zone keys count from 1 while the code counts zones from 0, and the value says whether the zone
  // is locked: "1" is zone 0, the one open at the start.
  const ValueMap expected = {
      {"Sound", Value(true)}, {"1", Value(false)}, {"2", Value(true)},
      {"3", Value(true)},     {"4", Value(true)},
  };
  EXPECT_EQ(g, expected);
  // These two levels sit on either side of the change from one star to two. With 15 levels of one
  // star and 45 of two, the total is 15 + 90 = 105.
  EXPECT_EQ(levels()->levels[14].maxStars, 1);
  EXPECT_EQ(levels()->levels[15].maxStars, 2);
  EXPECT_EQ(engine()->GetTotalStars(), 105);
}

TEST_F(ProgressStoreTest, BestScoreAndStarsOnlyGrowAcrossResults) {
  // Three results of level 21 (a two-star level), each committed the way the
  // result screen does it, then read back from disk.
  struct Result {
    int stars, score;
    int expectStars, expectScore;
  };
  // The rows build on each other, since the record is not reset between them; the first sets the
  // best that the next two must leave alone.
  const Result results[] = {
      {2, 5000, 2, 5000},
      {1, 3000, 2, 5000},  // worse: both kept
      {2, 5000, 2, 5000},  // equal: unchanged
      {3, 9000, 2, 9000},  // more stars than the level has: capped
  };
  // The setters below take no level and work on currentLevel, an index from 0, so 20 is "Level21".
  engine()->currentLevel = 20;
  for (const Result& r : results) {
    engine()->SetLevelStarsEarned(r.stars);
    engine()->SetLevelHighScore(r.score);
    ASSERT_TRUE(levels()->SaveData());
    // Loading again before the check makes the values come from the file and not from what the
    // setters left in memory.
    reload();
    LevelRecord rec = levels()->GetLevelDetails(20);
    EXPECT_EQ(rec.starsWon, r.expectStars) << r.stars << " stars, " << r.score;
    EXPECT_EQ(rec.highScore, r.expectScore) << r.stars << " stars, " << r.score;
  }
  // The four results brought 2, 1, 2 and 3 stars, but the total counts the level's best once, so
  // it is 2 and not a running sum.
  EXPECT_EQ(levels()->totalStarsWon, 2);
}

// Zone 2 is key "3" in the settings and begins at "Level31", as a zone spans 15 levels. No
// SaveData is called here: SetZoneUnlocked has to write both files itself.
TEST_F(ProgressStoreTest, ZoneUnlockReachesBothFilesAndZoneTotalsStayInTheirZone) {
  engine()->SetZoneUnlocked(2);
  EXPECT_EQ(readSaveFile(gameFile())["3"], Value(false));
  // Item 1 of an entry is its lock flag.
  EXPECT_EQ(readSaveFile(levelFile())["Level31"].asValueVector()[1], Value(false));
  EXPECT_FALSE(GameData::GetInstance()->isZoneLocked(2));
  EXPECT_TRUE(GameData::GetInstance()->isZoneLocked(1));

  // The indices lie on both sides of zone 1's edges: 15 and 29 are its first and last levels, 14
  // and 30 belong to its neighbours. An edge off by one would give 1 or 3 where 2 is expected.
  for (int i : {14, 15, 29, 30}) levels()->levels[std::size_t(i)].starsWon = 1;
  EXPECT_EQ(engine()->GetTotalZoneStarsWon(1), 2) << "levels 15-29 only";
  EXPECT_EQ(engine()->GetTotalStarsWon(), 4);
}

TEST_F(ProgressStoreTest, UnreadableEntriesKeepThatLevelsDefaults) {
  ValueMap file;
  file["Level20"] = entry("20", false, "3", "4200", "2");
  file["Level2"] = ValueVector{Value("2"), Value(false), Value("1")};  // short
  file["Level3"] = entry("3", false, "1", "12abc", "1");               // not decimal
  file["Level4"] = entry("4", false, "9", "-5", "2");  // state, score, stars out of range
  file["Level5"] = Value("not an entry");
  file["Level6"] = entry("99", false, "1", " 7", "+1");  // number from the index
  // Written past the store, so that the file can hold entries SaveData would not produce. Level20
  // is the sound one that must be read in full.
  ASSERT_TRUE(plist::writeValueMapToFile(file, levelFile()));
  reload();

  const LevelData* d = levels();
  EXPECT_EQ(d->levels[19].highScore, 4200);
  EXPECT_EQ(d->levels[19].starsWon, 2);
  EXPECT_EQ(d->levels[19].state, 3);
  EXPECT_FALSE(d->levels[19].locked);
  EXPECT_FALSE(d->levels[1].locked) << "a short entry keeps what it has";
  EXPECT_EQ(d->levels[1].state, 1);
  // One bad item does not spoil its entry: the lock flag and the star of Level3 are still taken,
  // and that star counts in the total below.
  EXPECT_EQ(d->levels[2].highScore, 0) << "\"12abc\" is not a number";
  EXPECT_FALSE(d->levels[2].locked);
  EXPECT_EQ(d->levels[3].state, 0);
  EXPECT_EQ(d->levels[3].highScore, 0);
  // A count read from the file that is too high falls back to 0, whereas SetLevelStarsEarned
  // lowers one to the level's maximum.
  EXPECT_EQ(d->levels[3].starsWon, 0) << "a one-star level cannot hold 2";
  EXPECT_TRUE(d->levels[4].locked);
  // The entry says 99, but its place in the file decides. Its score " 7" and stars "+1" are
  // refused for the leading space and sign, so both stay 0.
  EXPECT_EQ(d->levels[5].levelNumber, 6);
  EXPECT_EQ(d->levels[5].highScore, 0);
  EXPECT_EQ(d->levels[5].starsWon, 0);
  EXPECT_TRUE(d->levels[59].locked) << "a missing entry keeps its defaults";
  EXPECT_EQ(d->totalStarsWon, 3) << "levels 20 and 3";
}

TEST_F(ProgressStoreTest, ItemsAreReadByMeaningAndARewriteLosesNothing) {
  ValueMap file = readSaveFile(levelFile());
  // Another writer's types: integer flags, real numbers.
  file["Level16"] = ValueVector{Value(16), Value(0), Value(3.0), Value(24525.0), Value(2.0)};
  // Only the score is unreadable here, as 2.5 has a fraction; 3.0 or 24525.0 in the entry above
  // are whole and count as numbers.
  file["Level17"] = ValueVector{Value("17"), Value(1), Value("0"), Value(2.5), Value("0")};
  file["Level61"] = entry("61", false, "3", "999", "2");
  file["note"] = Value("kept by hand");
  ASSERT_TRUE(plist::writeValueMapToFile(file, levelFile()));
  reload();
  const LevelRecord& l16 = levels()->levels[15];
  EXPECT_FALSE(l16.locked);
  EXPECT_EQ(l16.state, 3);
  EXPECT_EQ(l16.highScore, 24525);
  EXPECT_EQ(l16.starsWon, 2);
  EXPECT_TRUE(levels()->levels[16].locked) << "integer 1 is a set flag";
  EXPECT_EQ(levels()->levels[16].highScore, 0) << "2.5 points is not a score";

  // A win elsewhere rewrites the file: level 16 as it was, the unknown keys
  // kept, and level 17 as the file had it (2.5 is not lowered to 0), so
  // nothing is written over and no copy is made.
  engine()->currentLevel = 0;
  // The win is on level 0, so neither Level16 nor Level17 changes between loading and saving.
  engine()->SetLevelHighScore(700);
  ASSERT_TRUE(levels()->SaveData());
  ValueMap saved = readSaveFile(levelFile());
  // Every item of Level16 was understood, so it may be written in the store's own form, with the
  // numbers as text and the flag as a boolean.
  EXPECT_EQ(saved["Level16"], Value(entry("16", false, "3", "24525", "2")));
  EXPECT_EQ(saved["Level17"], file["Level17"]);
  EXPECT_EQ(saved["Level61"], file["Level61"]);
  EXPECT_EQ(saved["note"], Value("kept by hand"));
  EXPECT_FALSE(std::filesystem::exists(levelFile() + ".broken-1"));

  // Winning level 17 writes over its unreadable score: the file as it was
  // is kept first, once.
  const std::string beforeWin = test::readText(levelFile());
  // Index 16 is "Level17", the entry whose score could not be read.
  engine()->currentLevel = 16;
  engine()->SetLevelHighScore(900);
  ASSERT_TRUE(levels()->SaveData());
  // The second save has nothing unreadable left to replace, so it must not make another copy.
  ASSERT_TRUE(levels()->SaveData());
  EXPECT_EQ(test::readText(levelFile() + ".broken-1"), beforeWin);
  // Makes sure the text compared above really held the unreadable score; otherwise the copy would
  // prove little.
  EXPECT_NE(beforeWin.find("<real>2.5</real>"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(levelFile() + ".broken-2")) << "one copy is enough";
  // Setting a score alone does not unlock the level or change its state or stars, so only the
  // fourth item differs from the defaults.
  EXPECT_EQ(readSaveFile(levelFile())["Level17"], Value(entry("17", true, "0", "900", "0")));

  // A file with nothing unreadable is rewritten without a copy.
  reload();
  ASSERT_TRUE(levels()->SaveData());
  EXPECT_FALSE(std::filesystem::exists(levelFile() + ".broken-2"));
  EXPECT_EQ(readSaveFile(levelFile())["Level61"], file["Level61"]);
}

// Three kinds of key meet here: flags written as integers, zone keys that are absent, and one the
// game does not know. UnLockZone saves by itself, and the integer 0 for Sound comes back as a
// boolean.
TEST_F(ProgressStoreTest, SettingsReadIntegerFlagsAndKeepUnknownKeys) {
  ValueMap file = {{"Sound", Value(0)}, {"2", Value(0)}, {"volume", Value(7)}};
  ASSERT_TRUE(plist::writeValueMapToFile(file, gameFile()));
  reload();
  EXPECT_FALSE(GameData::GetInstance()->soundOn);
  EXPECT_FALSE(GameData::GetInstance()->isZoneLocked(1));
  GameData::GetInstance()->UnLockZone(2);
  ValueMap saved = readSaveFile(gameFile());
  EXPECT_EQ(saved["volume"], Value(7));
  EXPECT_EQ(saved["Sound"], Value(false));
  EXPECT_EQ(saved["3"], Value(false));
}

// Each case damages one file and leaves the other absent, so a round covers both recovering a bad
// save and creating a missing one.
TEST_F(ProgressStoreTest, UnparsableSavesAreKeptAsideAndTheGameStartsFresh) {
  struct Case {
    const char* label;
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"empty level file", LevelData::kFileName, ""},
      {"truncated level file", LevelData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Level1</key><array>"},
      {"not a property list", GameData::kFileName, "Sound=yes\n"},
      {"array at the root", GameData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
      {"invalid UTF-8", LevelData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Level1\xff</key>"
       "<string>1</string></dict></plist>"},
      {"overlong UTF-8", GameData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Sound</key><true/>"
       "<key>\xc0\xaf</key><true/></dict></plist>"},
      {"a control byte", GameData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Sound\x1b[2J</key><true/>"
       "</dict></plist>"},
      {"a control character by reference", LevelData::kFileName,
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x</key>"
       "<string>&#7;</string></dict></plist>"},
  };
  for (const Case& c : cases) {
    // Copies from the round before would otherwise take the numbers this one expects.
    for (const auto& f : std::filesystem::directory_iterator(saves_.dir().path()))
      std::filesystem::remove(f.path());
    const std::string path = saves_ / c.file;
    // An earlier broken copy must survive.
    writeText(path + ".broken-1", "older");
    writeText(path, c.text);
    // Has to be in place before reload(), which is when the message is logged.
    test::LogCapture log;
    reload();
    // With .broken-1 taken, the copy must move on to the next free number, 2, and be reported
    // once.
    EXPECT_EQ(log.count("kept as " + path + ".broken-2"), 1u) << c.label;
    EXPECT_EQ(test::readText(path + ".broken-1"), "older") << c.label;
    EXPECT_EQ(test::readText(path + ".broken-2"), c.text) << c.label;
    // Five keys are Sound and the four zones; 60 are the levels.
    EXPECT_EQ(readSaveFile(path).size(), std::string(c.file) == GameData::kFileName ? 5u : 60u)
        << c.label << ": a fresh file with the defaults, so later saves work";
    EXPECT_TRUE(GameData::GetInstance()->soundOn) << c.label;
    EXPECT_TRUE(levels()->levels[1].locked) << c.label;
  }
}

std::vector<std::string> temporariesBeside(const std::string& path) {
  std::vector<std::string> found;
  const std::filesystem::path p(path);
  // rfind from position 0 can match only at the start of the name, so this is a prefix test;
  // whatever follows ".tmp-" is accepted.
  for (const auto& f : std::filesystem::directory_iterator(p.parent_path()))
    if (f.path().filename().string().rfind(p.filename().string() + ".tmp-", 0) == 0)
      found.push_back(f.path().string());
  return found;
}

TEST_F(ProgressStoreTest, ASaveInterruptedBeforeItsRenameLeavesTheOldFileWhole) {
  engine()->currentLevel = 0;
  engine()->SetLevelHighScore(1234);
  ASSERT_TRUE(levels()->SaveData());
  const std::string before = test::readText(levelFile());

  // The hook in rename ends the whole process, so the interrupted save needs one of its own. The
  // child gets a copy of the loaded store, with currentLevel still 0, and its 99999 never reaches
  // the parent's memory.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    engine()->SetLevelHighScore(99999);
    // Set in the child only, so that the parent's later saves still rename.
    g_dieBeforeRename = true;
    levels()->SaveData();
    // Leaving by _exit also keeps the child from running the rest of the test and the fixture's
    // destructors on the folder it shares with the parent.
    _exit(1);  // only reached if the save never renamed
  }
  int status = 0;
  // Waiting comes before the files are looked at; the status checks after it tell a stop at the
  // rename (0) from a save that never got there (1) or a crash.
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "the save did not stop at its rename";

  EXPECT_EQ(test::readText(levelFile()), before);
  EXPECT_EQ(temporariesBeside(levelFile()).size(), 1u) << "the unfinished save is left beside it";
  reload();
  // The load must take the finished file with 1234, not the 99999 of the temporary beside it.
  EXPECT_EQ(levels()->levels[0].highScore, 1234);
  EXPECT_TRUE(temporariesBeside(levelFile()).empty()) << "and cleared at the next start";
}

}  // namespace
}  // namespace cf
