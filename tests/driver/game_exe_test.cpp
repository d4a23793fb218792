// The game executable end to end, headless.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

struct GameRun {
  int code;
  std::string out;
};

// No display and no sound card needed: SDL's dummy drivers stand in for both.
constexpr const char* kDummyDrivers = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";

// The exit code and standard output (with standard error too when withErrors), the program
// run under `env` (an env(1) argument list).
GameRun runGame(const std::string& args, bool withErrors = false, const std::string& env = kDummyDrivers) {
  const std::string cmd = "env " + env + " " + std::string(BM_GAME_EXE) + " " + args +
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

// Private to this process: other checkouts on the machine run these tests at the same time.
fs::path tempPath(const std::string& name) {
  return fs::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

fs::path writeScript(const std::string& name, const std::string& text) {
  const fs::path file = tempPath(name);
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

// A headless run that stores something, its progress exported, imported into a fresh data
// folder and exported again: the same text; a refused file exits 2 and changes nothing.
TEST(GameExecutable, ProgressExportedAndImportedIntoAFreshDataFolder) {
  const fs::path from = tempPath("bm_exe_from"), to = tempPath("bm_exe_to");
  fs::create_directories(from);
  fs::create_directories(to);
  const fs::path script = writeScript("bm_exe_store.txt", "wait 1\ntap musicBt\nwait 0.5\n");
  ASSERT_EQ(runGame("--headless --data-dir " + from.string() + " --script " + script.string()).code, 0);
  const fs::path first = tempPath("bm_exe_first.json"), second = tempPath("bm_exe_second.json");
  ASSERT_EQ(runGame("--data-dir " + from.string() + " --export " + first.string()).code, 0);
  const GameRun imported = runGame("--data-dir " + to.string() + " --import " + first.string());
  EXPECT_EQ(imported.code, 0);
  EXPECT_NE(imported.out.find("1 other setting"), std::string::npos) << imported.out;
  ASSERT_EQ(runGame("--data-dir " + to.string() + " --export " + second.string()).code, 0);
  auto read = [](const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_NE(read(first).find("com.DefaultCompany.Brindlemoor.music"), std::string::npos);
  EXPECT_EQ(read(first), read(second));

  const fs::path junk = writeScript("bm_exe_junk.json", read(first).substr(0, 40));
  const GameRun refused = runGame("--data-dir " + to.string() + " --import " + junk.string(), true);
  EXPECT_EQ(refused.code, 2);
  EXPECT_NE(refused.out.find("cannot import"), std::string::npos) << refused.out;
  ASSERT_EQ(runGame("--data-dir " + to.string() + " --export " + second.string()).code, 0);
  EXPECT_EQ(read(first), read(second));
  for (const fs::path& p : {from, to, script, first, second, junk}) fs::remove_all(p);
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

std::string fileText(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(GameExecutable, WindowRunsOnSdlsDummyVideoDriverAndLogsToItsDataFolder) {
  const fs::path dir = tempPath("bm_exe_window");
  fs::remove_all(dir);
  const GameRun quiet = runGame("--quit-after-frames 3 --data-dir " + dir.string(), true);
  EXPECT_EQ(quiet.code, 0);
  EXPECT_EQ(quiet.out, "");  // the debug lines are the file's alone
  EXPECT_TRUE(fs::exists(dir / "prefs.db"));
  EXPECT_TRUE(fs::is_directory(dir / "cache"));
  const std::string firstLog = fileText(dir / "brindlemoor.log");
  EXPECT_NE(firstLog.find("renderer: "), std::string::npos) << firstLog;  // written before the folder was known

  const GameRun verbose = runGame("--verbose --quit-after-frames 3 --data-dir " + dir.string(), true);
  EXPECT_EQ(verbose.code, 0);
  EXPECT_NE(verbose.out.find("renderer: "), std::string::npos) << verbose.out;
  EXPECT_NE(fileText(dir / "brindlemoor.log").find("renderer: "), std::string::npos);
  EXPECT_EQ(fileText(dir / "brindlemoor.log.1"), firstLog);  // the run before's, kept once
  fs::remove_all(dir);
}

// Pictures, sound, the network and the bundles are libraries of their own with dozens more
// beneath them: mapped only by the runs that use them, never at start.
TEST(GameExecutable, LibrariesOnlySomeRunsUseAreLoadedWhenFirstNeeded) {
  const fs::path dir = tempPath("bm_exe_libs");
  fs::remove_all(dir);
  struct Case {
    const char* audio;  // env(1) settings of SDL's audio
    bool mixer;         // the mixer library is loaded
    bool image;         // the picture decoders are
  };
  const Case cases[] = {
      // A device that opens; the first run decodes the pictures into its cache.
      {"SDL_AUDIODRIVER=dummy", true, true},
      // A device that does not open; every picture of the menu is in the cache.
      {"SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/folder/out.raw", false, false},
  };
  for (const Case& c : cases) {
    const GameRun r = runGame("--quit-after-frames 30 --data-dir " + dir.string(), true,
                              std::string("SDL_VIDEODRIVER=dummy LD_DEBUG=files ") + c.audio);
    EXPECT_EQ(r.code, 0) << c.audio;
    EXPECT_EQ(r.out.find("file=libSDL2_mixer-2.0.so.0 ") != std::string::npos, c.mixer) << c.audio;
    EXPECT_EQ(r.out.find("file=libSDL2_image-2.0.so.0 ") != std::string::npos, c.image) << c.audio;
    for (const char* lib : {"libcurl.so.4", "libzip.so.4"})
      EXPECT_EQ(r.out.find(std::string("file=") + lib + " "), std::string::npos) << lib << " with " << c.audio;
  }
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

// One dump a line on standard output.
std::vector<nlohmann::ordered_json> dumpsOf(const std::string& args, const std::string& script) {
  const fs::path file = writeScript("bm_exe_screen.txt", script);
  const GameRun r = runGame(args + " --headless --seed 3 --script " + file.string());
  fs::remove(file);
  EXPECT_EQ(r.code, 0) << script;
  std::vector<nlohmann::ordered_json> dumps;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) dumps.push_back(nlohmann::ordered_json::parse(line));
  return dumps;
}

TEST(GameExecutable, TapAtTheDumpedScreenPointDoesWhatTapByNameDoes) {
  struct Case {
    int scene;
    std::string name;  // a button that changes the scene, one that changes a preference, a tile that turns
    std::string screen = "1080x1920";
  };
  const Case cases[] = {{0, "playBt"}, {0, "musicBt"}, {1, "tiles[1,2]"}, {3, "buttons[0]"},
                        {1, "tiles[1,2]", "1920x1080"}, {0, "playBt", "1920x1080"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " on " + c.screen);
    const std::string scene = "--start-scene " + std::to_string(c.scene) + " --screen " + c.screen;
    // Untouched: the dump that gives the point, then as many frames as the tap would run.
    const auto still = dumpsOf(scene, "frames 2\ndump\nframes 2\nwait 1\ndump\n");
    ASSERT_EQ(still.size(), 2u);
    nlohmann::ordered_json screen;
    for (const auto& o : still[0]["objects"])
      if (o["name"] == c.name && o["visible"] == true) {
        screen = o["screen"];
        break;
      }
    ASSERT_TRUE(screen.is_array()) << "no visible " << c.name;
    const std::string point = screen[0].dump() + " " + screen[1].dump();
    const auto byName = dumpsOf(scene, "frames 2\ntap " + c.name + "\nwait 1\ndump\n");
    const auto byPoint = dumpsOf(scene, "frames 2\ntap " + point + "\nwait 1\ndump\n");
    ASSERT_EQ(byName.size(), 1u);
    ASSERT_EQ(byPoint.size(), 1u);
    EXPECT_NE(byName[0], still[1]) << "the tap on " << c.name << " did nothing";
    EXPECT_EQ(byPoint[0], byName[0]) << "tap " << point;
  }
}

// A scripted run that solves a level: "Tap to continue" is hidden while the closing
// sequence plays and shown once it has ended.
TEST(GameExecutable, ScriptedSolveShowsTapToContinueOnlyAfterTheSequence) {
  const fs::path levels = tempPath("bm_exe_levels");
  fs::create_directories(levels);
  for (int pack = 5; pack <= 9; ++pack)  // house, straight, end tile facing away: two turns solve it
    std::ofstream(levels / (std::to_string(pack) + "x" + std::to_string(pack) + ".txt")) << "2\n1,3,110,600,1000\n1,3,110,600,1000\n";
  auto label = [](const nlohmann::ordered_json& d, const std::string& name) {
    for (const auto& o : d["objects"])
      if (o["name"] == name) return o;
    ADD_FAILURE() << "no " << name;
    return nlohmann::ordered_json{};
  };
  const auto dumps = dumpsOf("--start-scene 1 --levels " + levels.string(),
                             "frames 40\ndump\ntap tiles[0,2]\nwait 0.3\ntap tiles[0,2]\nwait 0.5\ndump\nwait 2.5\ndump\n");
  fs::remove_all(levels);
  ASSERT_EQ(dumps.size(), 3u);
  const auto before = label(dumps[0], "continueText"), during = label(dumps[1], "continueText"),
             after = label(dumps[2], "continueText");
  EXPECT_EQ(before["visible"], false);
  EXPECT_EQ(label(dumps[1], "screenshotBt")["visible"], false) << "the sequence should still be playing";
  EXPECT_EQ(during["visible"], false);
  EXPECT_EQ(label(dumps[2], "screenshotBt")["visible"], true) << "the sequence should have ended";
  EXPECT_EQ(after["visible"], true);
  EXPECT_EQ(after["text"], "Tap to continue");
}

TEST(GameExecutable, WindowWithoutADisplaySaysSoAndFails) {
  // No X server, no Wayland socket (an empty runtime folder), no driver asked for by name.
  const fs::path runtime = tempPath("bm_exe_no_display");
  const fs::path data = runtime / "data";
  fs::remove_all(runtime);
  fs::create_directories(runtime);
  const GameRun r = runGame("--quit-after-frames 3 --data-dir " + data.string(), true,
                            "-u SDL_VIDEODRIVER DISPLAY= WAYLAND_DISPLAY= XDG_RUNTIME_DIR=" + runtime.string() +
                                " SDL_AUDIODRIVER=dummy");
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out.rfind("brindlemoor: cannot open a window: ", 0), 0u) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  EXPECT_FALSE(fs::exists(data)) << "nothing is set up for a game that cannot show";
  fs::remove_all(runtime);
}

TEST(GameExecutable, HeadlessDebugLinesGoToTheDataFolderOrOnlyWhereAsked) {
  const fs::path script = writeScript("bm_exe_log.txt", "frames 3\ndump\n");
  const fs::path dir = tempPath("bm_exe_headless_log");
  fs::remove_all(dir);
  const std::string base = "--headless --levels /nonexistent/levels --script " + script.string();
  const std::string line = "level list /nonexistent/levels/5x5.txt is missing";
  struct Case {
    std::string args;
    bool onStderr, inFile;
  };
  const Case cases[] = {
      {"", false, false},
      {" --verbose", true, false},
      {" --data-dir " + dir.string(), false, true},
      {" --verbose --data-dir " + dir.string(), true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    fs::remove_all(dir);
    const GameRun withDump = runGame(base + c.args);
    const GameRun all = runGame(base + c.args, true);
    ASSERT_EQ(withDump.code, 0);
    const auto d = nlohmann::ordered_json::parse(withDump.out);  // standard output is the dump alone
    EXPECT_NE(d["calls"].dump().find(line), std::string::npos) << "the call log keeps every line";
    EXPECT_EQ(all.out.size() > withDump.out.size(), c.onStderr) << all.out;
    EXPECT_EQ(fileText(dir / "brindlemoor.log").find(line) != std::string::npos, c.inFile);
  }
  fs::remove_all(dir);
  fs::remove(script);
}

}  // namespace
