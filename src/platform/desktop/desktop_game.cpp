/*
 * Runs the game in an SDL window: it opens the window, builds the platform services and the
 * engine, and then loops over input, engine frame and presentation. The engine draws through
 * PresentingRenderer, which records whether a frame changed, so present() can skip quiet frames.
 * Ads and social dialogs lie over the game and get pointer and back input before it does.
 * Everything lives in Impl, whose destructor takes it down in a fixed order.
 */
#include "platform/desktop/desktop_game.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/desktop/config_file.h"
#include "platform/desktop/curl_http_client.h"
#include "platform/desktop/desktop_ads.h"
#include "platform/desktop/desktop_services.h"
#include "platform/desktop/mixer_audio.h"
#include "platform/desktop/png_capture.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/desktop/social_standin.h"
#include "platform/desktop/sqlite_preference_store.h"
#include "platform/desktop/url_opener.h"
#include "platform/desktop/zip_bundle_cache.h"
#include "platform/engine/engine.h"
#include "screens/saved_game.h"
#include "screens/scenes.h"

namespace bm {

namespace fs = std::filesystem;

const char* renderDriverName(RendererKind kind) {
  // The software renderer is the default: on a machine without a GPU the OpenGL one
  // loads a software GL stack for no gain (figures in the README).
  return kind == RendererKind::OpenGL ? "opengl" : "software";
}

namespace {
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

// Hands the engine's draws to the SDL renderer and notes that the frame needs presenting.
struct PresentingRenderer : Renderer {
  // Has to be set before the engine draws; buildGame() does so ahead of setRenderer().
  SdlRenderer* target = nullptr;
  bool drew = false;
  void draw(const DrawList& list) override {
    target->draw(list);
    drew = true;
  }
};
}  // namespace

struct DesktopGame::Impl {
  GameOptions options;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  bool sdlUp = false;
  std::unique_ptr<SdlRenderer> renderer;
  PresentingRenderer presenting;

  // The log and the queue are declared ahead of the services built with them, so they are
  // destroyed after those.
  StderrLog log;
  MainThreadQueue queue;
  std::unique_ptr<SqlitePreferenceStore> prefs;
  std::unique_ptr<MixerAudio> audio;
  std::unique_ptr<DesktopUrlOpener> url;
  DesktopAppControl app;
  std::unique_ptr<DesktopCapture> capture;
  std::unique_ptr<DesktopShareSheet> share;
  std::unique_ptr<DesktopAds> ads;
  std::unique_ptr<SocialStandin> social;
  std::unique_ptr<CurlHttpClient> http;  // before the cache that fetches through it
  std::unique_ptr<ZipBundleCache> bundles;
  Services services;
  std::unique_ptr<Engine> engine;

  double start = 0;
  int outW = 0, outH = 0;
  float scale = 1;  // output pixels per window point
  // Asks for a present even if the engine draws nothing new; it starts true so that the first
  // frame is shown.
  bool presentNeeded = true;

  // Pointer state across frames.
  Vec3 pointer{};
  // True from a press the game has seen until its release is handed over.
  bool held = false;
  std::optional<Vec3> deferredUp;  // a release that came in the same frame as its press

  // Users go before what they use: the engine before the services, the bundle cache before the
  // HTTP client, the renderer before the SDL objects. The checks on the SDL handles matter because
  // a start may fail halfway.
  ~Impl() {
    engine.reset();
    bundles.reset();  // transfers under way end before anything they report to
    http.reset();
    if (&bm::services() == &services) installServices(nullptr);
    audio.reset();
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    if (window) SDL_DestroyWindow(window);
    if (sdlUp) SDL_Quit();
  }

  bool openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::cerr << "brindlemoor: cannot start SDL video: " << SDL_GetError() << "\n";
      return false;
    }
    sdlUp = true;
    // SDL reads this hint when a texture is created, so it has to be set before the first one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Otherwise SDL probes OpenGL for the software renderer's window surface, loading the
    // whole software GL stack (some 75 MB resident) for nothing.
    if (options.renderer != RendererKind::OpenGL) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int w = options.screenWidth > 0 ? options.screenWidth : kDefaultWidth;
    const int h = options.screenHeight > 0 ? options.screenHeight : kDefaultHeight;
    window = SDL_CreateWindow("Brindlemoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      std::cerr << "brindlemoor: cannot open a window: " << SDL_GetError() << "\n";
      return false;
    }
    const char* wanted = renderDriverName(options.renderer);
    // With -1 SDL picks a driver itself, so a missing driver costs a log line and not the start.
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == wanted) index = i;
    }
    if (index < 0) log.line(std::string("renderer: no ") + wanted + " driver, using SDL's choice");
    // No flags means no vsync is requested; loop() paces the frames by its own clock.
    sdlRenderer = SDL_CreateRenderer(window, index, 0);
    if (!sdlRenderer) {
      std::cerr << "brindlemoor: cannot create the " << wanted << " renderer: " << SDL_GetError() << "\n";
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0) log.line(std::string("renderer: ") + info.name);
    updateSize();
    return true;
  }

  // On a high-density screen the output is larger than the window: 1080 pixels across 540 points
  // give a scale of 2, and toOutput() turns a click at (100, 50) into (200, 100). A window width
  // of 0 falls back to 1 and avoids the division.
  void updateSize() {
    SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    scale = winW > 0 ? float(outW) / float(winW) : 1.0f;
  }

  // The order matters: paths first, then the configuration, then the services that take values
  // from both, and last the engine, which is given the filled services. A false return has already
  // printed its reason.
  bool buildGame() {
    Paths& paths = services.paths;
    paths.assetsDir = options.assetsDir.empty() ? defaultAssetsDir() : options.assetsDir;
    paths.levelsDir = options.levelsDir.empty() ? (fs::path(paths.assetsDir) / "levels").string() : options.levelsDir;
    if (!options.dataDir.empty()) {
      paths.dataDir = options.dataDir;
    } else if (char* pref = SDL_GetPrefPath("ottervane", "brindlemoor")) {
      paths.dataDir = pref;
      SDL_free(pref);
    } else {
      std::cerr << "brindlemoor: no per-user data folder: " << SDL_GetError() << "\n";
      return false;
    }
    paths.cacheDir = (fs::path(paths.dataDir) / "cache").string();
    std::error_code ec;
    fs::create_directories(paths.cacheDir, ec);
    // A missing cache folder is only logged and the game still starts, unlike a missing data
    // folder or an unusable configuration.
    if (ec) log.line("cache: cannot create " + paths.cacheDir + ": " + ec.message());

    auto logFn = [this](const std::string& line) { log.line(line); };
    std::vector<std::string> problems;
    const bool configOk = loadConfigFile(options.configFile, services.config, problems);
    // Problems are logged before the result is judged, since loading may succeed and still have
    // some to tell.
    for (const auto& p : problems) log.line("config: " + p);
    if (!configOk) {
      std::cerr << "brindlemoor: cannot use the configuration " << options.configFile << "\n";
      return false;
    }
    // Applied after the file is loaded so that the option wins over it.
    if (options.crossPromotionServer) services.config.crossPromotionServer = *options.crossPromotionServer;
    prefs = std::make_unique<SqlitePreferenceStore>((fs::path(paths.dataDir) / "prefs.db").string(), logFn);
    audio = std::make_unique<MixerAudio>(paths.assetsDir, logFn);
    url = std::make_unique<DesktopUrlOpener>(services.config.storeWebHost, logFn);
    share = std::make_unique<DesktopShareSheet>(paths.dataDir, log);
    ads = std::make_unique<DesktopAds>(queue, [] { return seconds(); });
    social = std::make_unique<SocialStandin>(queue, services.config.socialAppId);
    http = std::make_unique<CurlHttpClient>();
    bundles = std::make_unique<ZipBundleCache>(*http, (fs::path(paths.cacheDir) / "bundles").string());
    // capturePng() uses the renderer and the engine, which are created further down, so no capture
    // may run before they exist.
    capture = std::make_unique<DesktopCapture>([this](const std::string& path) { return capturePng(path); });
    renderer = std::make_unique<SdlRenderer>(sdlRenderer, paths.assetsDir, logFn);
    presenting.target = renderer.get();

    services.prefs = prefs.get();
    services.audio = audio.get();
    services.url = url.get();
    services.app = &app;
    services.capture = capture.get();
    services.share = share.get();
    services.log = &log;
    services.ads = ads.get();
    services.social = social.get();
    services.http = http.get();
    services.bundles = bundles.get();
    services.mainQueue = &queue;
    // Installed before the engine and the scenes are made, so code that asks for bm::services()
    // finds them from then on.
    installServices(&services);

    engine = std::make_unique<Engine>(services);
    engine->setRenderer(&presenting);
    if (options.seed) engine->seed(*options.seed);
    std::string error;
    // A failed manifest does not stop the game; an empty error text is taken to mean that there is
    // none.
    if (!engine->sprites().loadManifest(paths.assetsDir, &error))
      log.line("sprites: " + (error.empty() ? std::string("no manifest, drawing placeholders") : error));
    registerScenes(*engine);
    startGame(*engine, options.startScene);
    return true;
  }

  bool capturePng(const std::string& path) {
    // The back buffer holds nothing reliable between frames: draw the last frame again.
    renderer->draw(engine->lastDrawList());
    // The back buffer now holds the game without its overlays, so the next present() has to put
    // the whole picture together.
    presentNeeded = true;
    std::string error;
    if (saveRendererPng(sdlRenderer, outW, outH, path, &error)) return true;
    log.line("capture: " + error);
    return false;
  }

  Vec3 toOutput(int x, int y) const { return {x * scale, y * scale, 0}; }

  // The overlays lie over the game: an interstitial over everything, then the social
  // network's dialogs, then the banner strip.
  bool overlayTakes(Vec3 at, bool down) {
    // The ads are asked in two places: first while an interstitial is showing, and last for the
    // banner, when no dialog is open.
    if (ads->showing()) return ads->pointer(at.x, at.y, down, outW, outH, scale);
    if (social->showing()) return social->pointer(at.x, at.y, down, outW, outH, scale);
    return ads->pointer(at.x, at.y, down, outW, outH, scale);
  }

  // Gathers this frame's input; false when the window was closed.
  bool pollInput(Input& in) {
    // Delivers the release kept from the frame before. A quick click thus spans two frames: the
    // first has pointerDown with held still true, the second has pointerUp at the saved point.
    if (deferredUp) {
      in.pointerUp = true;
      pointer = *deferredUp;
      held = false;
      deferredUp.reset();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            // An exposed or restored window may have lost its picture without changing size, so
            // these events redraw too.
            updateSize();
            engine->forceRedraw();
            presentNeeded = true;
          }
          break;
        case SDL_MOUSEMOTION:
          // While an overlay is showing the pointer stays where the game last saw it, so moves
          // over the overlay do not reach the game.
          if (!ads->showing() && !social->showing()) pointer = toOutput(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          if (e.button.button != SDL_BUTTON_LEFT) break;
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          const Vec3 at = toOutput(e.button.x, e.button.y);
          if (overlayTakes(at, down)) {
            if (!down && held) {  // a press the game saw still needs its release
              in.pointerUp = true;
              held = false;
            }
            break;
          }
          if (down) {
            // When a press is dropped after a release in the same frame, held stays false, so the
            // release belonging to it is ignored as well.
            if (in.pointerDown || in.pointerUp) break;  // one press per frame is plenty
            in.pointerDown = true;
            held = true;
          } else if (held) {
            if (in.pointerDown)
              deferredUp = at;  // let the press have a frame of its own
            else {
              in.pointerUp = true;
              held = false;
            }
          }
          pointer = at;
          break;
        }
        case SDL_KEYDOWN:
          // Holding the key down counts as one step back.
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            // The first taker wins: ads, then the social dialogs, and the game only if neither
            // used the key.
            if (!ads->back() && !social->back()) in.backDown = true;
          }
          break;
        default:
          break;
      }
    }
    // Read after all events are handled, so it shows the state at the end of the frame.
    in.pointerHeld = held;
    in.pointerScreen = pointer;
    return true;
  }

  void present() {
    const bool overlay = ads->dirty() || social->dirty();
    // Nothing changed in the game, the window or the overlays, so the picture on screen stays and
    // no drawing is done.
    if (!presenting.drew && !presentNeeded && !overlay) return;
    // After a present the back buffer's content is undefined, so the last game frame is drawn
    // again beneath a changed overlay.
    if (!presenting.drew) renderer->draw(engine->lastDrawList());
    // Later draws land on top, so the ads come last and a showing interstitial covers the dialogs.
    social->draw(*renderer, outW, outH, scale);
    ads->draw(*renderer, outW, outH, scale);
    SDL_RenderPresent(sdlRenderer);
    presenting.drew = false;
    presentNeeded = false;
  }

  // The time given to the engine counts from here, so loading in buildGame() is not part of it.
  int loop() {
    start = seconds();
    double deadline = start;
    for (long frame = 0;; ++frame) {
      Input in;
      if (!pollInput(in)) break;
      Frame f;
      f.input = in;
      f.now = seconds() - start;
      f.screenWidth = outW;
      f.screenHeight = outH;
      engine->runFrame(f);
      present();
      if (app.quitRequested()) break;
      // Frames count from 0, so a limit of 3 leaves after frame 2. A limit of 0 or less means
      // none.
      if (options.quitAfterFrames > 0 && frame + 1 >= options.quitAfterFrames) break;

      const int fps = engine->targetFrameRate() > 0 ? engine->targetFrameRate() : 60;
      // The deadline moves by a fixed step and not from the present time, so small delays do not
      // add up. At 60 frames a second the step is about 16.7 ms: after 10 ms of work the loop
      // sleeps 6 ms, the fraction being cut off.
      deadline += 1.0 / fps;
      const double now = seconds();
      // Without this a stall of one second would be followed by some 60 frames with no sleep. Lags
      // of up to a quarter second are still caught up.
      if (deadline < now - 0.25) deadline = now;  // fell far behind (a stall): do not race to catch up
      if (deadline > now) SDL_Delay(Uint32((deadline - now) * 1000.0));
    }
    return 0;
  }
};

DesktopGame::DesktopGame(GameOptions options) : impl_(std::make_unique<Impl>()) { impl_->options = std::move(options); }

// Defined here, where Impl is a complete type and can be destroyed.
DesktopGame::~DesktopGame() = default;

int DesktopGame::run() {
  // buildGame() needs the SDL renderer from openWindow(), so it runs only if that succeeded. After
  // a failure, ~Impl() releases whatever was made.
  if (!impl_->openWindow() || !impl_->buildGame()) return 1;
  return impl_->loop();
}

}  // namespace bm
