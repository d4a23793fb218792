// The game executable end to end, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int code;
  std::string out;
};

// The exit code and standard output (with standard error too when withErrors).
GameRun runGame(const std::string& args, bool withErrors = false) {
  // No display and no sound card needed: SDL's dummy drivers stand in for both.
  const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + std::string(BM_GAME_EXE) + " " + args +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
  FILE* p = popen(cmd.c_str(), "r");
  GameRun r{-1, {}};
  if (!p) return r;
  std::array<char, 4096> buf;
  for (std::size_t n; (n = fread(buf.data(), 1, buf.size(), p)) > 0;) r.out.append(buf.data(), n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

fs::path writeScript(const std::string& name, const std::string& text) {
  const fs::path file = fs::temp_directory_path() / name;
  std::ofstream(file) << text;
  return file;
}

TEST(GameExecutable, RunsAScriptAndDumpsJson) {
  const fs::path script = writeScript("bm_exe_ok.txt", "frames 3\nwait 0.5\ndump\n");
  const GameRun r = runGame("--headless --seed 7 --script " + script.string());
  EXPECT_EQ(r.code, 0);
  const auto d = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(d["scene"], 0);
  EXPECT_EQ(d["frame"], 33);
  EXPECT_DOUBLE_EQ(d["time"].get<double>(), 0.5333);
  EXPECT_TRUE(d["objects"].is_array());
  EXPECT_FALSE(d["objects"].empty());
  fs::remove(script);
}

TEST(GameExecutable, BadInputRunsNothingAndFails) {
  const fs::path script = writeScript("bm_exe_bad.txt", "dump\nframes 1\nfly away\n");
  const GameRun badLine = runGame("--headless --script " + script.string());
  EXPECT_NE(badLine.code, 0);
  EXPECT_TRUE(badLine.out.empty());  // the dump on line 1 never ran
  const GameRun badOption = runGame("--headless --bogus --script " + script.string());
  EXPECT_NE(badOption.code, 0);
  const GameRun badValue = runGame("--headless --screen 12 --script " + script.string());
  EXPECT_NE(badValue.code, 0);
  fs::remove(script);
}

TEST(GameExecutable, HelpVersionAndUnknownOptionsRunNothing) {
  const GameRun help = runGame("--help --headless", true);
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.out.rfind("Usage: brindlemoor [OPTION]...\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("  --quit-after-frames N"), std::string::npos);

  const GameRun version = runGame("--version", true);
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "brindlemoor " BM_VERSION "\n");

  // A mistake shows the help's first lines, not the whole list, and exits with 2.
  const GameRun bogus = runGame("--bogus --help", true);
  EXPECT_EQ(bogus.code, 2);
  EXPECT_EQ(bogus.out.rfind("brindlemoor: unknown option '--bogus'\nUsage: brindlemoor [OPTION]...\n", 0), 0u)
      << bogus.out;
  EXPECT_EQ(bogus.out.find("--quit-after-frames"), std::string::npos) << bogus.out;
}

TEST(GameExecutable, WindowRunsOnSdlsDummyVideoDriver) {
  const fs::path dir = fs::temp_directory_path() / "bm_exe_window";
  fs::remove_all(dir);
  const GameRun r = runGame("--quit-after-frames 3 --data-dir " + dir.string());
  EXPECT_EQ(r.code, 0);
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  EXPECT_TRUE(fs::is_directory(dir / "cache"));
  fs::remove_all(dir);
}

// The daily board of a date, as one process draws it: each tile's sprite and turn.
std::string dailyBoardOf(const std::string& date) {
  const fs::path script = writeScript("bm_exe_daily.txt", "frames 2\ntap dailyBt\nwait 1\ndump\n");
  const GameRun r = runGame("--headless --date " + date + " --script " + script.string());
  fs::remove(script);
  EXPECT_EQ(r.code, 0) << date;
  if (r.code != 0) return {};
  const auto d = nlohmann::ordered_json::parse(r.out);
  EXPECT_EQ(d["scene"], 1) << date;
  std::string board;
  for (const auto& o : d["objects"]) {
    const std::string name = o["name"];
    if (name.rfind("tiles[", 0) == 0 && o["visible"] == true)
      board += name + o["sprite"].dump() + o["rotation"].dump() + ";";
  }
  return board;
}

TEST(GameExecutable, TheDailyBoardIsTheSameInEveryProcessOnOneDate) {
  const std::string first = dailyBoardOf("2027-01-06");
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(dailyBoardOf("2027-01-06"), first);
  EXPECT_NE(dailyBoardOf("2027-01-13"), first);  // the next Wednesday: the same size, another board
  const GameRun bad = runGame("--headless --date 2027-02-30 --script /dev/null");
  EXPECT_EQ(bad.code, 2);
}

}  // namespace
