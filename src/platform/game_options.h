#pragma once
// How one run of the game is set up: filled from the command line by app/options.cpp,
// or directly by tests that drive a HeadlessGame in-process.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace bm {

enum class AdsMode { Loaded, Never, Failing };
enum class RendererKind { Default, Software, OpenGL };

struct GameOptions {
  bool headless = false;
  std::string scriptFile;  // headless script; empty reads standard input
  std::string assetsDir;   // empty: the assets folder compiled into the program
  std::string levelsDir;   // empty: <assets>/levels
  bool levelsLater = false;  // the level lists arrive after the menu has started (a page's second package)
  // Preferences at <dataDir>/prefs.db, cache at <dataDir>/cache. Empty: the desktop uses
  // the per-user data folder, headless an in-memory store and a fresh temporary cache.
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  int screenWidth = 0, screenHeight = 0;  // 0: the backend's default
  // Headless: pixels kept clear at the bottom for the ad banner (a window keeps its
  // banner's 50 points); 0, the default, as the headless screen shows no banner.
  int bannerReserve = 0;
  int startScene = 0;
  AdsMode ads = AdsMode::Loaded;  // headless only
  // Headless: false waits before each frame until every transfer begun has ended, so a run
  // does not depend on the machine's load; true lets transfers run at their own pace.
  bool liveNetwork = false;
  RendererKind renderer = RendererKind::Default;
  std::string configFile;  // the configuration file (the desktop also looks in the default place)
  std::string socialScript;  // headless: the social network's scripted answers
  std::optional<std::string> crossPromotionServer;  // overrides the configuration's
  std::optional<std::chrono::year_month_day> today;  // the local date the daily puzzle uses; none: the clock's
  bool verbose = false;  // the debug log on standard error too, not only in the data folder's file
  long quitAfterFrames = 0;
  // Progress moved in or out of the data folder's store instead of a run (exit 2 on a refused file).
  std::string exportFile;
  std::string importFile;  // window only: quit after this many frames (0: never); for measurements
};

// The assets folder compiled into the build (the source tree's assets/).
const std::string& defaultAssetsDir();

}  // namespace bm
