// A game killed at any moment keeps a save that parses and holds the
// progress of its last finished save or of the one under way, never less,
// and the next start clears what the killed save left beside it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "engine/data/FileUtils.h"
#include "engine/data/Plist.h"
#include "game/LevelData.h"
#include "tests/support/TempDir.h"

namespace cf {
namespace {

constexpr int kKills = 300;
constexpr auto kTimeLimit = std::chrono::seconds(5);

// Progress N: every level won with N points. Loads what the last run left,
// then wins and saves, N + 1, N + 2, ..., until it is killed.
[[noreturn]] void winAndSaveForever() {
  LevelData* data = LevelData::GetInstance();
  data->LoadData();
  for (int n = data->levels[0].highScore + 1;; ++n) {
    for (LevelRecord& r : data->levels) {
      r.highScore = n;
      r.starsWon = r.maxStars;
      r.state = 3;
      r.locked = false;
    }
    if (!data->SaveData()) _exit(3);
  }
}

// The progress the file holds, or -1 when it is not whole: every level must
// hold the same N (one save's worth, not a mix of two). The first start
// writes an empty dictionary before the defaults: no progress yet.
int progressIn(const std::string& path) {
  ValueMap map;
  std::string error;
  if (!plist::readValueMapFromFile(path, map, &error)) return -1;
  if (map.empty()) return 0;
  int n = -2;
  for (int level = 1; level <= 60; ++level) {
    auto it = map.find("Level" + std::to_string(level));
    if (it == map.end() || it->second.getType() != Value::Type::VECTOR) return -1;
    const ValueVector& items = it->second.asValueVector();
    if (items.size() != 5) return -1;
    const int score = std::stoi(items[3].asString());
    if (n != -2 && score != n) return -1;
    n = score;
  }
  return n;
}

int temporariesIn(const std::string& dir) {
  int count = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().filename().string().find(".tmp-") != std::string::npos) ++count;
  return count;
}

TEST(SaveDurability, KilledAtRandomMomentsTheSaveIsOldOrNewNeverLess) {
  test::TempDir saves;
  FileUtils::getInstance()->setWritablePath(saves.path());
  const std::string file = saves / LevelData::kFileName;
  std::mt19937 random(20270104);
  std::uniform_int_distribution<int> delayUs(0, 6000);
  int kills = 0, leftovers = 0, last = 0;
  const auto start = std::chrono::steady_clock::now();
  while (kills < kKills && std::chrono::steady_clock::now() - start < kTimeLimit) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) winAndSaveForever();
    usleep(useconds_t(delayUs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself: " << status;
    ++kills;
    if (!std::filesystem::exists(file)) {
      ASSERT_EQ(last, 0) << "the save vanished after progress " << last;
      continue;  // killed before its first start had written it
    }
    const int now = progressIn(file);
    ASSERT_GE(now, 0) << "kill " << kills << " left a save that is not whole";
    ASSERT_GE(now, last) << "kill " << kills << " lost progress";
    last = now;
    leftovers += temporariesIn(saves.path());
    // The next start clears what the killed save left.
    LevelData::GetInstance()->LoadData();
    ASSERT_EQ(temporariesIn(saves.path()), 0) << "after kill " << kills;
    ASSERT_EQ(LevelData::GetInstance()->levels[59].highScore, now);
  }
  FileUtils::getInstance()->setWritablePath("");
  EXPECT_GE(kills, 100) << "too few kills in the time allowed to mean much";
  EXPECT_GT(last, 0) << "no save was ever finished";
  std::printf("%d kills, progress reached %d saves, %d left a temporary file\n", kills, last,
              leftovers);
}

}  // namespace
}  // namespace cf
