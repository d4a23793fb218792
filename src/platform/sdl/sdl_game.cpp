#include "platform/sdl/sdl_game.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_wiring.h"
#include "platform/sdl/ads_standin.h"
#include "platform/sdl/png_capture.h"
#include "platform/sdl/sdl_owners.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/social_standin.h"
#include "platform/debug_log.h"

namespace bm {

namespace fs = std::filesystem;

const char* renderDriverName(RendererKind kind) {
  // The software renderer is the default: on a machine without a GPU the OpenGL one
  // loads a software GL stack for no gain (figures in the README).
#ifdef __EMSCRIPTEN__
  if (kind == RendererKind::OpenGL) return "opengles2";  // WebGL
#endif
  return kind == RendererKind::OpenGL ? "opengl" : "software";
}

namespace {
constexpr int kDefaultWidth = 540, kDefaultHeight = 960;
// The audio device opens after the screen's first two pictures (a black one under the fade, then
// the first that shows it, whose pictures are all made then): its own memory then does not add
// to theirs at the peak, and a page shows its picture only once the pass returns.
constexpr long kAudioOpenFrame = 1;

double seconds() { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }

struct QuitControl : AppControl {
  bool requested = false;
  void quit() override { requested = true; }
};

// Writes the last drawn frame through the window's painter.
struct PainterCapture : ScreenCapture {
  std::function<bool(const std::string&)> painter;
  bool capturePng(const std::string& path) override { return painter && painter(path); }
};

// Hands the engine's draws to the SDL renderer and notes that the frame needs presenting.
struct PresentingRenderer : Renderer {
  SdlRenderer* target = nullptr;
  bool drew = false;
  void draw(const DrawList& list) override {
    target->draw(list);
    drew = true;
  }
};
}  // namespace

struct SdlGame::Impl {
  explicit Impl(const GameOptions& o) : options(o), log(o.verbose), wiring(o) {}

  GameOptions options;
  GameSetup setup;
  HostFactory hostFactory;
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<PixelTarget> pixelTarget;
  std::unique_ptr<SizedPictures> sizedPictures;
  std::function<bool()> audioGate;  // the device opens once this says the sounds are there
  bool audioAsked = false;
  SurfacePtr frameSurface;  // what the software renderer draws into for the pixel target
  bool sdlUp = false;
  std::unique_ptr<SdlRenderer> renderer;
  PresentingRenderer presenting;

  DebugLog log;
  MainThreadQueue queue;
  HostServices host;
  DeviceAudio* audio = nullptr;  // the host's, if it has one
  QuitControl app;
  PainterCapture capture;
  std::unique_ptr<AdsStandin> ads;
  std::unique_ptr<SocialStandin> social;
  GameWiring wiring;
  Services& services = wiring.services();
  Engine* engine = nullptr;  // the wiring's, once built

  double start = 0;
  double made = 0, windowOpen = 0;  // for the first frame's log line
  Uint32 wakeEvent = Uint32(-1);
  int outW = 0, outH = 0;
  float scale = 1;  // output pixels per window point
  bool presentNeeded = true;

  // Pointer state across frames.
  Vec3 pointer{};
  bool held = false;
  std::optional<Vec3> deferredUp;  // a release that came in the same frame as its press
  std::deque<SDL_Event> laterEvents;  // a frame's second press and what came after it: the next frame's

  ~Impl() {
    wiring.end();
    host.bundles.reset();  // transfers under way end before anything they report to
    host.http.reset();
    host.audio.reset();
    renderer.reset();
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    frameSurface.reset();
    if (window) SDL_DestroyWindow(window);
    if (sdlUp) SDL_Quit();
  }

  bool openWindow() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      std::fprintf(stderr, "brindlemoor: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    sdlUp = true;
    if (!realDisplay()) {
      std::fputs("brindlemoor: cannot open a window: no display (DISPLAY or WAYLAND_DISPLAY names none"
                 " that answers); --headless runs without one\n", stderr);
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Otherwise SDL probes OpenGL for the software renderer's window surface, loading the
    // whole software GL stack (some 75 MB resident) for nothing.
    if (options.renderer != RendererKind::OpenGL) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const int w = options.screenWidth > 0 ? options.screenWidth : kDefaultWidth;
    const int h = options.screenHeight > 0 ? options.screenHeight : kDefaultHeight;
    window = SDL_CreateWindow("Brindlemoor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
      std::fprintf(stderr, "brindlemoor: cannot open a window: %s\n", SDL_GetError());
      return false;
    }
    if (pixelTarget) {
      if (!makeFrame()) return false;
    } else if (!makeWindowRenderer()) {
      return false;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0)
      log.line(std::string("renderer: ") + info.name + (pixelTarget ? " into a pixel target" : ""));
    updateSize();
    return true;
  }

  bool makeWindowRenderer() {
    const char* wanted = renderDriverName(options.renderer);
    int index = -1;
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
      SDL_RendererInfo info;
      if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string(info.name) == wanted) index = i;
    }
    if (index < 0) log.line(std::string("renderer: no ") + wanted + " driver, using SDL's choice");
    sdlRenderer = SDL_CreateRenderer(window, index, 0);
    if (!sdlRenderer) {
      std::fprintf(stderr, "brindlemoor: cannot create the %s renderer: %s\n", wanted, SDL_GetError());
      return false;
    }
    return true;
  }

  // The pixel target's frame at the window's size in pixels, and a software renderer drawing
  // into it; what was there before stays when a new one cannot be made.
  bool makeFrame() {
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    // Red, green, blue and an unused byte, in that order in memory: a browser's ImageData but
    // for the alpha, and one SDL blends the renderer's ARGB pictures into with its fast blitters.
    // Not cleared, as SDL clears a surface it makes (10 MB at a phone's DPR 2.625): a new frame
    // has a new renderer, whose first draw covers all of it before it is shown.
    w = std::max(w, 1), h = std::max(h, 1);
    void* pixels = SDL_malloc(std::size_t(w) * std::size_t(h) * 4);
    SurfacePtr surface(pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, w * 4, SDL_PIXELFORMAT_XBGR8888) : nullptr);
    if (surface)
      surface->flags &= ~SDL_PREALLOC;  // the surface frees its pixels
    else
      SDL_free(pixels);
    SDL_Renderer* made = surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr;
    if (!made) {
      std::fprintf(stderr, "brindlemoor: cannot make a %dx%d frame: %s\n", w, h, SDL_GetError());
      return false;
    }
    renderer.reset();  // its textures belong to the old renderer
    if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
    frameSurface = std::move(surface);
    sdlRenderer = made;
    return true;
  }

  // A new size in pixels (a turned phone, a zoomed page) needs a frame of that size.
  void fitFrame() {
    if (!pixelTarget) return;
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &w, &h);
    if ((w == frameSurface->w && h == frameSurface->h) || !makeFrame()) return;
    makeRenderer();
    log.line("renderer: frame made again at " + std::to_string(frameSurface->w) + "x" + std::to_string(frameSurface->h));
  }

  void makeRenderer() {
    renderer = std::make_unique<SdlRenderer>(sdlRenderer, services.paths.assetsDir,
                                             [this](const std::string& line) { log.line(line); });
    renderer->setPictureCache((fs::path(services.paths.cacheDir) / "pictures").string());
    renderer->setSizedPictures(sizedPictures.get());
    presenting.target = renderer.get();
  }

  // With no display SDL settles for a driver that draws into memory, and the game would run on
  // unseen; those drivers count only when they were asked for by name (SDL_VIDEODRIVER).
  static bool realDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return asked && std::string(asked).find(name) != std::string::npos;
  }

  void updateSize() {
    SDL_GetRendererOutputSize(sdlRenderer, &outW, &outH);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window, &winW, &winH);
    scale = winW > 0 ? float(outW) / float(winW) : 1.0f;
  }

  bool buildGame() {
    Paths& paths = services.paths;
    if (!options.dataDir.empty()) {
      paths.dataDir = options.dataDir;
    } else if (char* pref = SDL_GetPrefPath("ottervane", "brindlemoor")) {
      paths.dataDir = pref;
      SDL_free(pref);
    } else {
      std::fprintf(stderr, "brindlemoor: no per-user data folder: %s\n", SDL_GetError());
      return false;
    }
    paths.cacheDir = (fs::path(paths.dataDir) / "cache").string();
    std::error_code ec;
    fs::create_directories(paths.cacheDir, ec);
    log.openFile(paths.dataDir);
    if (ec) log.line("cache: cannot create " + paths.cacheDir + ": " + ec.message());

    host = hostFactory(paths, services.config, log);
    ads = std::make_unique<AdsStandin>(queue, [] { return seconds(); });
    social = std::make_unique<SocialStandin>(queue, SDL_GetWindowTitle(window));
    capture.painter = [this](const std::string& path) { return capturePng(path); };
    makeRenderer();

    services.prefs = host.prefs.get();
    audio = host.audio.get();
    services.audio = audio;
    services.url = host.url.get();
    services.app = &app;
    services.capture = &capture;
    services.share = host.share.get();
    services.vibrator = host.vibrator.get();
    services.progress = host.progress.get();
    services.log = &log;
    services.ads = ads.get();
    services.social = social.get();
    services.http = host.http.get();
    services.bundles = host.bundles.get();
    services.mainQueue = &queue;
    // A callback posted from another thread wakes a loop that sleeps until input.
    if (wakeEvent == Uint32(-1)) wakeEvent = SDL_RegisterEvents(1);
    queue.setWake([type = wakeEvent] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
    engine = &wiring.start(setup, &presenting);
    return true;
  }

  bool capturePng(const std::string& path) {
    // The back buffer holds nothing reliable between frames: draw the last frame again.
    renderer->invalidate();
    renderer->draw(engine->lastDrawList());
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
    if (ads->showing()) return ads->pointer(at.x, at.y, down, outW, outH, scale);
    if (social->showing()) return social->pointer(at.x, at.y, down, outW, outH, scale);
    return ads->pointer(at.x, at.y, down, outW, outH, scale);
  }

  // Gathers this frame's input; false when the window was closed.
  bool pollInput(Input& in) {
    if (deferredUp) {
      in.pointerUp = true;
      pointer = *deferredUp;
      held = false;
      deferredUp.reset();
    }
    SDL_Event e;
    while (nextEvent(e)) {
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_WINDOWEVENT:
          // A minimised window is out of sight as a hidden page is (the level's timer stops).
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) engine->applicationHidden();
          // Some window managers maximise a minimised window straight away, with no restore.
          if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED)
            engine->applicationShown();
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
              e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            fitFrame();
            updateSize();
            engine->forceRedraw();
            presentNeeded = true;
          }
          break;
        case SDL_MOUSEMOTION:
          if (in.pointerDown || in.pointerUp) return holdBack(in, e);  // the press or release is where it was
          if (!ads->showing() && !social->showing()) pointer = toOutput(e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
          const bool down = e.type == SDL_MOUSEBUTTONDOWN;
          const Vec3 at = toOutput(e.button.x, e.button.y);
          if (e.button.button != SDL_BUTTON_LEFT) {
            otherButton(in, e.button.button, down, at);
            break;
          }
          if (down && (in.pointerDown || in.pointerUp)) return holdBack(in, e);  // one press a frame
          if (overlayTakes(at, down)) {
            if (!down && held) {  // a press the game saw still needs its release
              in.pointerUp = true;
              held = false;
            }
            break;
          }
          if (down) {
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
        case SDL_KEYUP:
          keyEvent(in, e.key);
          break;
        default:
          break;
      }
    }
    return finishInput(in);
  }

  // A quick second tap (a touch screen's, between two frames) waits for the next frame, with
  // everything that came after it.
  bool holdBack(Input& in, const SDL_Event& e) {
    laterEvents.push_front(e);
    return finishInput(in);
  }

  bool nextEvent(SDL_Event& e) {
    if (laterEvents.empty()) return SDL_PollEvent(&e) == 1;
    e = laterEvents.front();
    laterEvents.pop_front();
    return true;
  }

  bool finishInput(Input& in) {
    in.pointerHeld = held;
    in.pointerScreen = pointer;
    const SDL_Keymod mods = SDL_GetModState();
    in.mods = {(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0};
    return true;
  }

  // The right and middle buttons: the game's alone, never the overlays'.
  void otherButton(Input& in, Uint8 button, bool down, Vec3 at) {
    if (ads->showing() || social->showing()) return;
    bool* edge = nullptr;
    if (button == SDL_BUTTON_RIGHT) edge = down ? &in.secondaryDown : &in.secondaryUp;
    if (button == SDL_BUTTON_MIDDLE) edge = down ? &in.middleDown : &in.middleUp;
    if (!edge || in.anyPointerDown() || in.pointerUp) return;  // one pointer event a frame
    *edge = true;
    pointer = at;
  }

  void keyEvent(Input& in, const SDL_KeyboardEvent& k) {
    const bool down = k.type == SDL_KEYDOWN;
    if (down && k.repeat) return;
    const std::optional<Key> key = gameKey(k.keysym.sym);
    if (!key) return;
    const KeyStroke stroke{*key, {(k.keysym.mod & KMOD_SHIFT) != 0, (k.keysym.mod & KMOD_CTRL) != 0}};
    if (*key == Key::Escape) {
      if (down && !ads->back() && !social->back()) in.pressKey(stroke);
      return;
    }
    if (ads->showing() || social->showing()) return;  // an overlay takes all input meanwhile
    if (down)
      in.pressKey(stroke);
    else
      in.keysUp.push_back(*key);
  }

  static std::optional<Key> gameKey(SDL_Keycode sym) {
    switch (sym) {
      case SDLK_ESCAPE:
      case SDLK_AC_BACK: return Key::Escape;
      case SDLK_KP_ENTER: return Key::Return;
      default: break;
    }
    // The engine's keys carry SDL's names.
    return keyFromName(SDL_GetKeyName(sym));
  }

  void present() {
    const bool overlay = ads->dirty() || social->dirty();
    if (!presenting.drew && !presentNeeded && !overlay) return;
    // The window lost its pixels, or an overlay changed: all of it, unless this pass drew all
    // of it already (the first frame).
    if ((presentNeeded || overlay) && !(presenting.drew && renderer->drewWhole())) {
      renderer->invalidate();
      renderer->draw(engine->lastDrawList());
    }
    renderer->overRegions([this] {
      social->draw(*renderer, outW, outH, scale);
      ads->draw(*renderer, outW, outH, scale);
    });
    if (pixelTarget) {
      showFrame();
    } else if (renderer->drewWhole() || !renderer->keepsPixels()) {
      SDL_RenderPresent(sdlRenderer);
    } else if (!renderer->regions().empty()) {
      // The software renderer draws into the window's surface: hand over only what changed.
      std::vector<SDL_Rect> rects;
      for (const PixelRect& r : renderer->regions()) rects.push_back({r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0});
      SDL_RenderFlush(sdlRenderer);
      if (SDL_UpdateWindowSurfaceRects(window, rects.data(), int(rects.size())) != 0) SDL_RenderPresent(sdlRenderer);
    }
    presenting.drew = false;
    presentNeeded = false;
  }

  void showFrame() {
    SDL_RenderFlush(sdlRenderer);
    const std::vector<PixelRect> whole{{0, 0, frameSurface->w, frameSurface->h}};
    const std::vector<PixelRect>& rects = renderer->drewWhole() ? whole : renderer->regions();
    if (!rects.empty()) pixelTarget->show(static_cast<std::uint8_t*>(frameSurface->pixels), frameSurface->w, frameSurface->h, frameSurface->pitch, rects);
  }

  long frame = 0;
  bool running = false;

  bool onePass(bool draw) {
    if (!running) return false;
    ads->tick();
    Input in;
    if (!pollInput(in)) {
      engine->applicationHidden();  // the window closes: what must outlive it is kept now
      return running = false;
    }
    Frame f;
    f.input = in;
    f.now = seconds() - start;
    f.screenWidth = outW;
    f.screenHeight = outH;
    f.bottomReserve = static_cast<int>(std::lround(AdsSdk::kBannerHeight * scale));
    f.pixelsPerPoint = static_cast<float>(scale);
    f.draw = draw;
    const double before = frame == 0 ? seconds() : 0;
    engine->runFrame(f);
    if (draw || presenting.drew) present();  // else the next pass presents (its idle time is 0)
    if (audio) audio->tick(seconds());
    if (frame == 0) {
      const auto ms = [](double s) { return std::to_string(std::lround(s * 1000.0)); };
      log.line("first frame: presented " + ms(seconds() - made) + " ms after the game was made (window " +
               ms(windowOpen - made) + " ms, game " + ms(start - windowOpen) + " ms, frame " +
               ms(seconds() - before) + " ms)");
    }
    // Beside the game: opening the device takes a while.
    if (audio && !audioAsked && frame >= kAudioOpenFrame && (!audioGate || audioGate())) {
      audioAsked = true;
      audio->open([this](std::function<void()> fn) { queue.post(std::move(fn)); });
    }
    ++frame;
    if (app.requested) return running = false;
    if (options.quitAfterFrames > 0 && frame >= options.quitAfterFrames) return running = false;
    return true;
  }

  double idleSeconds() const {
    if (!running || deferredUp || !laterEvents.empty() || presentNeeded || ads->dirty() || social->dirty()) return 0;
    if (options.quitAfterFrames > 0) return 0;  // a run that counts frames must reach its count
    const double sound = audio ? audio->idleSeconds(seconds()) : std::numeric_limits<double>::infinity();
    return std::min({engine->idleSeconds(), ads->idleSeconds(), sound});
  }

  int loop() {
    double deadline = start;
    while (onePass(true)) {
      const int fps = engine->targetFrameRate() > 0 ? engine->targetFrameRate() : 60;
      deadline += 1.0 / fps;
      double now = seconds();
      if (deadline < now - 0.25) deadline = now;  // fell far behind (a stall): do not race to catch up
      const double idle = idleSeconds();
      if (idle == 0) {
        if (deadline > now) SDL_Delay(Uint32((deadline - now) * 1000.0));
        continue;
      }
      // Still: sleep until input or until the earliest timed wait ends, never sooner than the
      // frame pace allows. The wait is rounded up, so the frame that ends it runs on time.
      const double wake = std::max(deadline, now + idle);
      if (std::isinf(wake)) {
        SDL_WaitEvent(nullptr);
      } else if (wake > now) {
        const double ms = std::ceil((wake - now) * 1000.0);
        SDL_WaitEventTimeout(nullptr, ms > double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(ms));
      }
      now = seconds();
      if (deadline < now) deadline = now;
    }
    return 0;
  }
};

SdlGame::SdlGame(GameOptions options, Config config, GameSetup setup, HostFactory host)
    : impl_(std::make_unique<Impl>(options)) {
  impl_->made = seconds();
  impl_->services.config = std::move(config);
  impl_->setup = std::move(setup);
  impl_->hostFactory = std::move(host);
}

SdlGame::~SdlGame() = default;

void SdlGame::setPixelTarget(std::unique_ptr<PixelTarget> target) { impl_->pixelTarget = std::move(target); }

void SdlGame::setSizedPictures(std::unique_ptr<SizedPictures> pictures) { impl_->sizedPictures = std::move(pictures); }

void SdlGame::setAudioGate(std::function<bool()> soundsThere) { impl_->audioGate = std::move(soundsThere); }

bool SdlGame::start() {
  if (impl_->running) return true;
  if (!impl_->openWindow()) return false;
  impl_->windowOpen = seconds();
  if (!impl_->buildGame()) return false;
  impl_->start = seconds();
  impl_->running = true;
  return true;
}

bool SdlGame::runOnePass(bool draw) { return impl_->onePass(draw); }

void SdlGame::keepRunning() {
  impl_->app.requested = false;
  impl_->running = true;
}

double SdlGame::idleSeconds() const { return impl_->idleSeconds(); }

int SdlGame::run() {
  if (!start()) return 1;
  return impl_->loop();
}

Engine& SdlGame::engine() { return *impl_->engine; }
const Services& SdlGame::services() const { return impl_->services; }
float SdlGame::pixelScale() const { return impl_->scale; }

}  // namespace bm
