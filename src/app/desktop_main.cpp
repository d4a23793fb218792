// Brindlemoor on the desktop: the game in a window, or headless under the script driver.
#include <SDL.h>
#include <malloc.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_setup.h"
#include "app/install_layout.h"
#include "app/options.h"
#include "platform/curl/curl_http_client.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"
#include "platform/headless/script_driver.h"
#include "platform/json/config_file.h"
#include "platform/posix/progress_folder.h"
#include "platform/posix/share_folder.h"
#include "platform/posix/url_opener.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_game.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "platform/zip/zip_bundle_cache.h"
#include "services/progress_transfer.h"
#include "state/daily_puzzle.h"

namespace {

namespace fs = std::filesystem;

// The desktop's own services beside the window: SQLite, libcurl, libzip, xdg-open, a share
// folder, SDL_mixer.
bm::HostServices desktopHost(const bm::Paths& paths, const bm::Config& config, bm::Log& log) {
  auto logFn = [&log](const std::string& line) { log.line(line); };
  bm::HostServices host;
  host.prefs = std::make_unique<bm::SqlitePreferenceStore>((fs::path(paths.dataDir) / "prefs.db").string(), logFn);
  auto http = std::make_unique<bm::CurlHttpClient>();
  host.bundles = std::make_unique<bm::ZipBundleCache>(*http, (fs::path(paths.cacheDir) / "bundles").string());
  host.http = std::move(http);
  host.url = std::make_unique<bm::DesktopUrlOpener>(config.storeWebHost, logFn);
  // The window is open by now, so SDL's clipboard reaches the desktop's.
  host.share = std::make_unique<bm::DesktopShareSheet>(paths.dataDir, log, [](const std::string& text) {
    return SDL_SetClipboardText(text.c_str()) == 0;
  });
  host.progress = std::make_unique<bm::DesktopProgressFiles>(paths.dataDir, log, [] {
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  });
  host.audio = std::make_unique<bm::MixerAudio>(paths.assetsDir, logFn);
  return host;
}

// Pictures and textures are blocks of hundreds of kilobytes, made and freed as screens come and
// go. glibc maps such blocks on their own (given back when freed) only above a threshold that it
// raises after each one freed; later pictures then come from the heap, where what a screen left
// stays resident. A fixed threshold keeps every large block apart.
void largeBlocksApart() {
  mallopt(M_MMAP_THRESHOLD, 64 * 1024);
  mallopt(M_TRIM_THRESHOLD, 128 * 1024);
}

int runWindow(const bm::GameOptions& options) {
  largeBlocksApart();
  bm::Config config;
  std::vector<std::string> problems;
  const bool configOk = bm::loadConfigFile(options.configFile, config, problems);
  for (const auto& p : problems) std::cerr << "config: " << p << std::endl;
  if (!configOk) {
    std::cerr << "brindlemoor: cannot use the configuration " << options.configFile << "\n";
    return 1;
  }
  bm::SdlGame game(options, config, bm::brindlemoorGame(), desktopHost);
  return game.run();
}

int runHeadless(const bm::GameOptions& options) {
  bm::ParsedScript script;
  if (options.scriptFile.empty()) {
    script = bm::parseScript(std::cin);
  } else {
    std::ifstream in(options.scriptFile);
    if (!in) {
      std::cerr << "brindlemoor: cannot read the script " << options.scriptFile << "\n";
      return 2;
    }
    script = bm::parseScript(in);
  }
  const std::string source = options.scriptFile.empty() ? "standard input" : options.scriptFile;
  if (!script.ok()) {
    std::cerr << "brindlemoor: script " << source << " " << script.error << "\n";
    return 2;
  }
  bm::HeadlessGame game(options, bm::brindlemoorGame());
  return bm::runScript(game, script.commands, std::cout, std::cerr);
}

// --export and --import: the data folder's store, with no window and no game.
int transferProgress(const bm::GameOptions& options) {
  std::string dataDir = options.dataDir;
  if (dataDir.empty()) {
    char* pref = SDL_GetPrefPath("ottervane", "brindlemoor");
    if (!pref) {
      std::cerr << "brindlemoor: no per-user data folder: " << SDL_GetError() << "\n";
      return 1;
    }
    dataDir = pref;
    SDL_free(pref);
  }
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  bm::SqlitePreferenceStore prefs((fs::path(dataDir) / "prefs.db").string(),
                                  [](const std::string& line) { std::cerr << line << "\n"; });
  if (!options.exportFile.empty()) {
    std::ofstream out(options.exportFile, std::ios::binary | std::ios::trunc);
    out << bm::ProgressTransfer::exportText(prefs);
    if (!out.flush()) {
      std::cerr << "brindlemoor: cannot write " << options.exportFile << "\n";
      return 1;
    }
    std::cout << "progress written to " << options.exportFile << "\n";
    return 0;
  }
  const auto size = fs::file_size(options.importFile, ec);
  if (ec) {
    std::cerr << "brindlemoor: cannot read " << options.importFile << ": " << ec.message() << "\n";
    return 2;
  }
  std::string text;
  if (size <= 2 * bm::ProgressTransfer::kMaxTextBytes) {
    std::ifstream in(options.importFile, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
  } else {
    text.assign(2 * bm::ProgressTransfer::kMaxTextBytes + 1, ' ');  // refused as too large, unread
  }
  const auto parsed = bm::ProgressTransfer::parse(text);
  if (!parsed.ok()) {
    std::cerr << "brindlemoor: cannot import " << options.importFile << ": " << parsed.error << "\n";
    return 2;
  }
  for (const auto& line : bm::ProgressTransfer::describeChanges(prefs, parsed.values)) std::cout << line << "\n";
  bm::ProgressTransfer::apply(prefs, parsed.values);
  std::cout << "progress imported from " << options.importFile << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bm::ParsedOptions parsed = bm::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "brindlemoor: " << parsed.error << "\n"
              << bm::usageHead() << "Try 'brindlemoor --help' for the options.\n";
    return 2;
  }
  if (parsed.help) {
    std::cout << bm::usageText();
    return 0;
  }
  if (parsed.version) {
    std::cout << "brindlemoor " BM_VERSION "\n";
    return 0;
  }
  bm::GameOptions options = parsed.options;
  // An installed or unpacked tree keeps its data beside the program; the build folder's
  // program uses the source tree's.
  if (options.assetsDir.empty()) {
    options.assetsDir = bm::installedDataDir(bm::runningProgram(), BM_DATA_FROM_PROGRAM_DIR);
    if (options.assetsDir.empty()) options.assetsDir = BM_ASSETS_DIR;
  }
  if (options.today) bm::DailyPuzzle::today = [d = *options.today] { return d; };
  try {
    if (!options.exportFile.empty() || !options.importFile.empty()) return transferProgress(options);
    if (options.headless) return runHeadless(options);
    return runWindow(options);
  } catch (const std::exception& e) {
    std::cerr << "brindlemoor: " << e.what() << "\n";
    return 1;
  }
}
