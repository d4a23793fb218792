// Brindlemoor in a browser: the SDL window on the page's canvas, one pass of the game per
// browser frame while anything moves, the preferences in IndexedDB and the browser's own links, fetch and sharing.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/engine.h"
#include "platform/main_thread_queue.h"
#include "platform/sdl/sdl_game.h"
#include "platform/web/accessible_dom.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_pictures.h"
#include "platform/web/browser_sound.h"
#include "platform/web/canvas_text_raster.h"
#include "platform/web/fetch_http_client.h"
#include "platform/web/indexeddb_preference_store.h"
#include "platform/web/page_config.h"
#include "platform/web/page_loop.h"
#include "platform/web/persistent_folder.h"
#include "platform/web/renderer_choice.h"
#include "platform/web/rest_assets.h"
#include "platform/web/tab_url_opener.h"
#include "platform/web/test_hook.h"
#include "platform/web/web_progress_files.h"
#include "platform/web/web_share_sheet.h"
#include "platform/web/web_vibrator.h"
#include "platform/zip/zip_bundle_cache.h"
#include "screens/scenes.h"

namespace {

constexpr const char* kDataDir = "/data";  // the bundle cache, kept in IndexedDB (IDBFS)
constexpr const char* kAssetsDir = "/assets";  // the preloaded package

std::unique_ptr<bm::SdlGame> game;
int shownScene = -1;
long framesMarked = 0;  // the first two drawn frames go on the page's timeline
bool playableMarked = false;  // and the first with the first screen's fade-in over

bm::HostServices browserHost(const bm::Paths& paths, const bm::Config& config, bm::Log& log) {
  auto logFn = [&log](const std::string& line) { log.line(line); };
  bm::HostServices host;
  host.prefs = std::make_unique<bm::IndexedDbPreferenceStore>(logFn);
  auto http = std::make_unique<bm::FetchHttpClient>();
  // The page's one thread reads bundles in slices of a few milliseconds, one a frame.
  bm::BundleSlices slices;
  slices.later = [](std::function<void()> slice) { game->services().mainQueue->post(std::move(slice)); };
  host.bundles = std::make_unique<bm::ZipBundleCache>(*http, paths.cacheDir + "/bundles", bm::BundleLimits{}, nullptr,
                                                      std::move(slices));
  host.http = std::move(http);
  host.url = std::make_unique<bm::TabUrlOpener>(config.storeWebHost, log);
  host.share = std::make_unique<bm::WebShareSheet>(log);
  host.progress = std::make_unique<bm::WebProgressFiles>(log);
  host.vibrator = std::make_unique<bm::WebVibrator>();
  host.audio = std::make_unique<bm::BrowserSound>(paths.assetsDir + "/sounds", logFn);
  return host;
}

// What the desktop's main catches ends the game here too, with its reason on the console.
void stop(const std::exception& e) { std::fprintf(stderr, "brindlemoor: %s\n", e.what()); }

// One pass of the game; false once it has ended (quit, or stopped by an error).
bool pass(bool draw) try {
  if (!game->runOnePass(draw)) {
    // The game quit (the menu's back key): the page leaves where it can. Until it has gone, and
    // for good where it cannot, the game goes on: a page that stopped its loop would stand still.
    bm::leavePage();
    game->keepRunning();
    return true;
  }
  bm::backKeyTaken();
  bm::mirrorAccessible(*game, game->idleSeconds() != 0);
  // The first frame is the menu under its opaque fade; the second is the first to show what
  // the fade covers, and so the first to need the menu's pictures.
  const long drawn = game->engine().drawCount();
  if (framesMarked == 0 && drawn >= 1) bm::markFirstFrame(), framesMarked = 1;
  if (framesMarked == 1 && drawn >= 2) bm::markStartStep("second-frame"), framesMarked = 2;
  // Playable: the first screen stands uncovered (its fade sheet put away once the fade-in ends).
  if (!playableMarked && drawn >= 2 && !game->engine().scene().findActive("fadeImage")) {
    bm::markStartStep("playable");
    playableMarked = true;
    bm::fetchRestAssets();  // the other screens' art and the sounds, now that the first stands
  }
  const int scene = game->engine().currentSceneIndex();
  if (scene != shownScene) {
    shownScene = scene;
    bm::markScreen(scene);
  }
  return true;
} catch (const std::exception& e) {
  stop(e);
  return false;
}

void startGame() try {
  bm::markStartStep("storage-read");
  bm::GameOptions options;
  options.assetsDir = kAssetsDir;
  options.dataDir = kDataDir;
  options.levelsLater = true;  // with the second package: the menu finds none and is not told so
  bm::RendererChoice renderer = bm::chooseRenderer();
  options.renderer = renderer.kind;
  options.verbose = true;  // the debug log's lines go to the browser's console as well
  bm::Config config;
  config.gameLink = bm::pageAddress();  // the menu's Share hands on this page
  std::vector<std::string> configProblems;
  bm::applyPageConfig(config, configProblems);  // config.json beside the page, when there is one
  game = std::make_unique<bm::SdlGame>(options, config, bm::brindlemoorGame(), browserHost);
  if (renderer.target) game->setPixelTarget(std::move(renderer.target));
  game->setSizedPictures(std::make_unique<bm::BrowserPictures>());
  game->setAudioGate(bm::restAssetsIn);
  if (!game->start()) return;
  bm::markStartStep("game-made");  // the window, its renderer and the first screen's objects
  game->services().log->line(renderer.reason);
  for (const std::string& p : configProblems) game->services().log->line("config: " + p);
  // The first screen waits for the browser's decoding of its large pictures (begun at main; the
  // game would decode them itself, at the cost of its heap and the first frames) and for its
  // fonts (text drawn before would show the browser's stand-in face for good: it is cached). Every screen
  // but the menu waits for the second package under its fade (asked for again while it waits,
  // should its fetch have failed).
  game->engine().setSceneGate([](int scene) {
    if (bm::largePicturesDecoding() || bm::browserFontsLoading()) return false;
    if (scene == bm::kMenuScene || bm::restAssetsIn()) return true;
    bm::fetchRestAssets();
    return false;
  });
  bm::installTestHook(*game);
  bm::armBackGesture();
  bm::sleepWhileHidden(
      [] {
        game->engine().forceRedraw();
        game->engine().applicationShown();
      },
      [] { game->engine().applicationHidden(); });
  // A pass in each animation frame while something moves; none on a still screen.
  bm::runPageLoop(pass, [] { return game->idleSeconds(); });
} catch (const std::exception& e) {
  stop(e);
}

}  // namespace

int main() {
  bm::markStartStep("main");
  bm::followReducedMotion();
  bm::followColorScheme();
  bm::beginPageConfig();
  // On the browser's threads while the storage is read and the game is made.
  bm::decodeLargePicturesEarly((std::string(kAssetsDir) + "/art/png").c_str());
  bm::loadBrowserFonts((std::string(kAssetsDir) + "/fonts").c_str());
  // The preferences and the data folder are read from IndexedDB before anything opens them, and
  // the way to draw is known.
  bm::loadPersistentFolder(kDataDir, [] { bm::loadIndexedDbPreferences([] { bm::afterPageConfig([] { bm::whenRendererKnown(startGame); }); }); });
  return 0;
}
