// A data folder the game cannot write to (it cannot be made, it is read-only, or the
// disk is full) does not stop the game: it goes on with its progress in memory, and
// one clear log line says that progress cannot be saved.
//
// Tests often run as root, where a read-only folder can still be written; the
// read-only case then runs as a folder under a regular file, and under /proc, which
// nobody can write to. A full disk is a child process whose file size limit is zero.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scripted_social.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "services/admob_utils.h"
#include "services/invite_flow.h"
#include "state/game_params.h"
#include "state/settings.h"
#include "support/temp_dir.h"

namespace bm {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;

int linesSaying(const HeadlessGame& game, const std::string& text) {
  int n = 0;
  for (const auto& c : game.calls())
    if (c.value("service", "") == "log" && c.value("text", "").find(text) != std::string::npos) ++n;
  return n;
}

// The options of a game on `dataDir`, as a fresh process would start it.
GameOptions freshRunOn(const fs::path& dataDir) {
  GameParams::resetToDefaults();
  Settings::resetToDefaults();
  AdmobUtils::resetToDefaults();
  GameOptions o;
  o.dataDir = dataDir.string();
  o.ads = AdsMode::Never;
  return o;
}

// Plays on the menu with a data folder that cannot be written: the sound switch is
// flipped three times, each a write and a flush. Returns a failure message, or empty.
std::string playWithDataDir(const fs::path& dataDir) {
  HeadlessGame game(freshRunOn(dataDir), brindlemoorGame());
  game.wait(1.5);  // the menu has faded in
  for (int k = 0; k < 3; ++k) {
    game.tap("soundBt");
    game.wait(0.3);
  }
  game.wait(1.0);
  if (game.engine().currentSceneIndex() != 0) return "the game left the menu";
  if (Settings::sound) return "three flips of the sound switch should leave it off";
  if (game.prefs().getInt("com.DefaultCompany.Brindlemoor.sound", 1) != 0) return "the store lost the value in memory";
  if (const int n = linesSaying(game, "progress cannot be saved"); n != 1)
    return "expected one line saying progress cannot be saved, got " + std::to_string(n);
  return "";
}

TEST(UnwritableData, TheGameGoesOnAndSaysOnceThatProgressCannotBeSaved) {
  TempDir tmp{"bm-unwritable"};
  std::ofstream(tmp.path / "a-file") << "not a folder";
  struct Case {
    const char* name;
    fs::path dataDir;
  };
  std::vector<Case> cases = {
      {"under a regular file", tmp.path / "a-file" / "data"},
      {"under /proc", fs::path("/proc/self/bm-data")},
  };
  if (geteuid() != 0) {
    fs::create_directories(tmp.path / "read-only");
    ::chmod((tmp.path / "read-only").c_str(), 0500);
    cases.push_back({"read-only folder", tmp.path / "read-only"});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(playWithDataDir(c.dataDir), "");
  }
}

// Runs `body` in a child process (its file size limit dies with it) with SIGXFSZ ignored, so
// a write past the limit fails instead of killing it. Returns the body's failure message, or
// how the child ended if it did not return.
std::string inChildProcess(const std::function<std::string()>& body) {
  const pid_t child = fork();
  if (child < 0) return "fork failed";
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string failure = body();
    if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
    std::fflush(stderr);
    _exit(failure.empty() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return "waitpid failed";
  if (!WIFEXITED(status)) return "the game died with signal " + std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  return WEXITSTATUS(status) == 0 ? "" : "the child failed (its message is above)";
}

TEST(UnwritableData, AFullDiskIsNoReasonToStop) {
  TempDir tmp{"bm-unwritable"};
  EXPECT_EQ(inChildProcess([&] {
              // No file may grow past zero bytes: every write fails as on a full disk.
              rlimit none{0, 0};
              setrlimit(RLIMIT_FSIZE, &none);
              return playWithDataDir(tmp.path / "data");
            }),
            "");
}

struct NoScreen : InviteScreen {
  std::vector<std::string> toasts;
  int unlockDialogPack() const override { return 0; }
  void ToastFailed(const std::string& m) override { toasts.push_back(m); }
  void ToastSuccess(const std::string& m) override { toasts.push_back(m); }
  void showUnlocked(int) override {}
  void setDialogButtonsEnabled(bool) override {}
};

// Earns the 8x8 pack with five invited friends while no file may grow (a full disk), then
// frees the disk and either saves once more (the sound switch) or just closes the game.
// Returns a failure message, or empty.
std::string unlockOnAFullDisk(const fs::path& dataDir, bool saveAgain) {
  {
    HeadlessGame game(freshRunOn(dataDir), brindlemoorGame());
    std::string error;
    if (!game.social().addScript(R"({"init":{"loggedIn":false}})"
                                 "\n"
                                 R"({"login":{"loggedIn":true}})"
                                 "\n"
                                 R"({"request":{"error":null,"cancelled":false,"raw":"{\"to\":[\"1\",\"2\",\"3\",\"4\",\"5\"]}"}})"
                                 "\n",
                                 &error))
      return "social script: " + error;
    game.wait(1.5);
    rlimit full{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    NoScreen screen;
    InviteFlow::instance().attach(screen);
    InviteFlow::instance().onInviteFBClick();
    game.runFrames(6);
    InviteFlow::instance().detach(screen);
    if (screen.toasts != std::vector<std::string>{"Pack 8x8 unlocked!"}) return "the invite did not unlock 8x8";
    if (!Settings::unlocked8x8) return "the unlock is not kept in memory";
    if (const int n = linesSaying(game, "progress cannot be saved"); n != 1)
      return "expected one line saying progress cannot be saved, got " + std::to_string(n);

    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    if (saveAgain) {
      game.tap("soundBt");
      game.wait(0.3);
      if (linesSaying(game, "works again") != 1) return "no line saying saving works again";
    }
  }
  SqlitePreferenceStore stored((dataDir / "prefs.db").string(), nullptr);
  if (stored.getInt("com.DefaultCompany.Brindlemoor.unlocked8x8", 0) != 1) return "the unlock was not saved";
  if (stored.getString("com.DefaultCompany.Brindlemoor.FB") != "1|2|3|4|5") return "the friend list was not saved";
  if (stored.getInt("com.DefaultCompany.Brindlemoor.FBRetain", -1) != 0) return "the friend count was not saved";
  return "";
}

// What a failed flush leaves unsaved is kept and goes with the next save, or at the latest
// when the game closes.
TEST(UnwritableData, AnUnlockThatCouldNotBeSavedIsSavedOnceTheDiskHasRoom) {
  for (const bool saveAgain : {true, false}) {
    SCOPED_TRACE(saveAgain ? "a later save" : "closing the game");
    TempDir tmp{"bm-unwritable"};
    EXPECT_EQ(inChildProcess([&] { return unlockOnAFullDisk(tmp.path / "data", saveAgain); }), "");
  }
}

}  // namespace
}  // namespace bm
