// The game is killed with SIGKILL at random moments while it saves progress and
// settings. After every kill the store must open intact and hold every value
// whose flush had returned before the kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "platform/sqlite/sqlite_preference_store.h"
#include "platform/services.h"
#include "puzzle/game_factory.h"
#include "state/game_params.h"
#include "state/settings.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

// What the child has saved: each step either advances the 5x5 level or flips sound.
struct Saved {
  int level = 1;
  bool sound = true;
  int steps = 0;
  Saved next() const {
    Saved s = *this;
    if (steps % 2 == 0) ++s.level; else s.sound = !s.sound;
    ++s.steps;
    return s;
  }
  friend bool operator==(const Saved&, const Saved&) = default;
};

std::string levelList(int count) {
  std::string text = std::to_string(count);
  for (int k = 0; k < count; ++k) text += "\n5,5";
  return text;
}

// Runs in the child: loads what the store holds, then saves step after step,
// reporting each finished step through the pipe, until it is killed.
[[noreturn]] void saveForever(const std::string& path, int steps, int ackFd) {
  SqlitePreferenceStore store(path, [](const std::string&) {});
  Services s;
  s.prefs = &store;
  installServices(&s);
  GameParams::resetToDefaults();
  Settings::resetToDefaults();
  GameParams::getParamFromCache();
  Settings::getSoundSettingFromCache();
  for (;;) {
    if (steps % 2 == 0) {
      GameParams::nextLevel();
    } else {
      Settings::sound = !Settings::sound;
      Settings::saveSoundSettings();
    }
    ++steps;
    if (::write(ackFd, &steps, sizeof steps) != sizeof steps) _exit(3);
  }
}

Saved readStore(const std::string& path, int steps, std::string& problem) {
  SqlitePreferenceStore store(path, [&](const std::string& line) { problem += line + "\n"; });
  if (!store.movedAsideTo().empty()) problem += "store was moved aside\n";
  Saved s;
  s.level = store.getInt("com.vasterop.connect.curr_5_str", 1);
  s.sound = store.getInt("com.DefaultCompany.Brindlemoor.sound", 1) != 0;
  s.steps = steps;
  return s;
}

bool integrityOk(const std::string& path) {
  sqlite3* db = nullptr;
  bool ok = false;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return ok;
}

TEST(StoreKillTest, EveryFlushedValueSurvivesAThousandKills) {
  const fs::path dir = fs::temp_directory_path() / ("bm-kill-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string path = (dir / "prefs.db").string();
  GameFactory::init(levelList(100000), "", "", "", "");

  std::mt19937 rng(20261223);
  std::uniform_int_distribution<int> delayUs(0, 20000);
  Saved confirmed;  // the state every acknowledged flush has reached
  int kills = 0;
  for (int round = 0; round < 1000; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      saveForever(path, confirmed.steps, fds[1]);
    }
    ::close(fds[1]);
    ::usleep(static_cast<useconds_t>(delayUs(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own in round " << round;
    ++kills;

    int acked = confirmed.steps, step = 0;
    while (::read(fds[0], &step, sizeof step) == sizeof step) acked = step;
    ::close(fds[0]);
    Saved expected = confirmed;
    while (expected.steps < acked) expected = expected.next();

    // Killed before it had even created the file: nothing was flushed.
    if (!fs::exists(path)) {
      ASSERT_EQ(acked, 0) << "round " << round;
      continue;
    }
    // The store opens first: rolling back a journal left by the kill is its job.
    std::string problem;
    Saved found = readStore(path, expected.steps, problem);
    ASSERT_TRUE(problem.empty()) << "round " << round << ": " << problem;
    ASSERT_TRUE(integrityOk(path)) << "round " << round;
    // The kill may land after a flush and before its report: one step further is fine.
    Saved ahead = expected.next();
    ahead.steps = expected.steps;
    if (found == ahead) {
      expected = expected.next();
      found.steps = expected.steps;
    }
    ASSERT_EQ(found, expected) << "round " << round << ": level " << found.level << " sound " << found.sound
                               << ", expected level " << expected.level << " sound " << expected.sound;
    confirmed = expected;
  }
  EXPECT_EQ(kills, 1000);
  EXPECT_GT(confirmed.steps, 100) << "the child barely saved anything before being killed";
  installServices(nullptr);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm
