/*
 * Runs the game without a window by wiring recording services into one engine and advancing it a
 * frame at a time. Pointer and key input comes down to step(), which waits for transfers unless
 * liveNetwork is set, sets the clock, ticks the ads, settles the pointer state and hands one Frame
 * to the engine. Input given by object name is first turned into a screen point. The recording
 * services share one call log, which dump() passes on along with the game's state. Construction
 * fills the service pointers before the engine starts, and destruction ends the scenes first.
 */
#include "platform/headless/headless_game.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "platform/json/game_dump.h"
#include "platform/headless/offscreen_painter.h"
#include "platform/json/config_file.h"
#include "platform/curl/curl_http_client.h"
#include "platform/sqlite/sqlite_preference_store.h"
#include "platform/zip/zip_bundle_cache.h"
#include "platform/headless/scripted_social.h"
#include "platform/memory_preference_store.h"
#include "platform/work_in_flight.h"

namespace bm {

namespace fs = std::filesystem;

namespace {
fs::path makeTempCache() {
  std::string pattern = (fs::temp_directory_path() / "brindlemoor-cache-XXXXXX").string();
  // mkdtemp replaces the X's in place, so after success pattern holds the name of the folder
  // actually created.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary cache folder");
  return pattern;
}
}  // namespace

HeadlessGame::HeadlessGame(GameOptions options, GameSetup setup)
    : options_(std::move(options)),
      width_(options_.screenWidth > 0 ? options_.screenWidth : kDefaultWidth),
      height_(options_.screenHeight > 0 ? options_.screenHeight : kDefaultHeight),
      wiring_(options_) {
  // Reads clock_ at call time, so the audio and the ads see the frame being run, not the moment of
  // construction.
  auto clock = [this] { return clock_; };
  debugLog_ = std::make_unique<DebugLog>(options_.verbose);
  log_ = std::make_unique<HeadlessLog>(calls_, debugLog_.get());
  audio_ = std::make_unique<HeadlessAudio>(calls_, clock);
  url_ = std::make_unique<HeadlessUrlOpener>(calls_);
  app_ = std::make_unique<HeadlessAppControl>(calls_);
  share_ = std::make_unique<HeadlessShareSheet>(calls_);
  vibrator_ = std::make_unique<HeadlessVibrator>(calls_);
  ads_ = std::make_unique<HeadlessAds>(calls_, clock, queue_, options_.ads);
  capture_ = std::make_unique<HeadlessCapture>(calls_, [this](const std::string& path) { return paint(path); });

  Paths& paths = services_.paths;
  if (options_.dataDir.empty()) {
    debugLog_->noFile();
    prefs_ = std::make_unique<MemoryPreferenceStore>();
    tempCache_ = makeTempCache();
    paths.cacheDir = tempCache_.string();
  } else {
    // A folder that cannot be made is no reason to stop: the store says so and keeps
    // progress in memory, the cache fails its writes.
    std::error_code ec;
    fs::create_directories(fs::path(options_.dataDir) / "cache", ec);
    debugLog_->openFile(options_.dataDir);
    paths.dataDir = options_.dataDir;
    paths.cacheDir = (fs::path(options_.dataDir) / "cache").string();
    // The callback reaches log_ through this, so log_ has to exist before the store is made and
    // outlive it.
    prefs_ = std::make_unique<SqlitePreferenceStore>((fs::path(options_.dataDir) / "prefs.db").string(),
                                                     [this](const std::string& line) { log_->line(line); });
  }

  progress_ = std::make_unique<HeadlessProgressFiles>(calls_, paths.cacheDir);
  services_.progress = progress_.get();
  services_.prefs = prefs_.get();
  services_.audio = audio_.get();
  services_.url = url_.get();
  services_.app = app_.get();
  services_.capture = capture_.get();
  services_.share = share_.get();
  services_.vibrator = vibrator_.get();
  services_.log = log_.get();
  services_.ads = ads_.get();
  services_.mainQueue = &queue_;

  // Only a configuration named on the command line: a scripted run must not depend on the machine.
  if (!options_.configFile.empty()) {
    std::vector<std::string> problems;
    // A refused file stops construction with its first problem; an accepted one may still leave
    // problems, which are only logged.
    if (!loadConfigFile(options_.configFile, services_.config, problems)) throw std::runtime_error(problems.front());
    for (const auto& p : problems) log_->line("config: " + p);
  }
  social_ = std::make_unique<ScriptedSocial>(queue_, calls_);
  if (std::string error; !options_.socialScript.empty() && !social_->addScriptFile(options_.socialScript, &error))
    throw std::runtime_error(error);
  inFlight_ = std::make_unique<WorkInFlight>();
  http_ = std::make_unique<CurlHttpClient>(HttpLimits{}, inFlight_.get());
  bundles_ = std::make_unique<ZipBundleCache>(*http_, (fs::path(paths.cacheDir) / "bundles").string(), BundleLimits{},
                                              inFlight_.get());
  services_.social = social_.get();
  services_.http = http_.get();
  services_.bundles = bundles_.get();
  engine_ = &wiring_.start(setup, nullptr);
}

HeadlessGame::~HeadlessGame() {
  wiring_.end();  // scene objects may still stop their sounds through the services
  // Reset by hand because members are destroyed in reverse order of declaration, which would take
  // log_ away before prefs_.
  prefs_.reset();   // its last save (of what a failed one left) may still write a log line
  // The cache fetches through http_, so it has to go first.
  bundles_.reset();  // transfers under way end before their cache folder goes
  http_.reset();
  // Set only when the constructor made the folder, so the cache in a named data folder is left
  // alone.
  if (!tempCache_.empty()) {
    std::error_code ec;
    fs::remove_all(tempCache_, ec);
  }
}

// As if the network answered at once: what a frame began has ended before the next one,
// however loaded the machine is. The transfers' own time limits bound the wait; the margin
// is for a cached bundle being read.
void HeadlessGame::awaitTransfers() {
  const HttpLimits limits;
  const auto bound = std::chrono::milliseconds(limits.connectTimeoutMs + limits.totalTimeoutMs + 5000);
  if (!inFlight_->waitIdle(bound)) log_->line("network: transfers still under way after " +
                                              std::to_string(bound.count()) + " ms; the frame goes on");
}

void HeadlessGame::step(Input input) {
  if (!options_.liveNetwork) awaitTransfers();
  // Worked out from the frame count instead of adding up 1/60 each time, so rounding does not
  // build up: frame 60 with no time away is exactly 1.0.
  clock_ = frame_ / 60.0 + away_;
  ads_->tick();
  if (input.pointerDown) pointerHeld_ = true;
  if (input.pointerUp) pointerHeld_ = false;
  // The held flag is already true in the frame of the press and already false in the frame of the
  // release.
  input.pointerHeld = pointerHeld_;
  if (!input.anyPointerEvent()) input.pointerScreen = pointer_;
  pointer_ = input.pointerScreen;
  Frame f;
  f.input = input;
  f.now = clock_;
  f.screenWidth = width_;
  f.screenHeight = height_;
  f.bottomReserve = options_.bannerReserve;
  engine_->runFrame(f);
  ++frame_;
}

void HeadlessGame::runFrames(long n) {
  for (long i = 0; i < n; ++i) step({});
}

void HeadlessGame::wait(double seconds) {
  if (!(seconds > 0)) return;
  const double target = now() + seconds;
  // The small margin keeps rounding from adding a frame. With now() at 0 after the first frame,
  // wait(0.05) runs three frames, at 1/60, 2/60 and 3/60; before any frame has run it takes four,
  // since the first is at time 0.
  do step({});
  while (now() + 1e-9 < target);
}

void HeadlessGame::press(float x, float y, PointerButton button, KeyMods mods) {
  Input in;
  in.setButton(button, true);
  in.pointerScreen = {x, y, 0};
  in.mods = mods;
  step(in);
}

void HeadlessGame::release(float x, float y, PointerButton button, KeyMods mods) {
  Input in;
  in.setButton(button, false);
  in.pointerScreen = {x, y, 0};
  in.mods = mods;
  step(in);
}

void HeadlessGame::tap(float x, float y, PointerButton button, KeyMods mods) {
  press(x, y, button, mods);
  release(x, y, button, mods);
}

void HeadlessGame::hold(double seconds, float x, float y, PointerButton button, KeyMods mods) {
  press(x, y, button, mods);
  if (seconds > 0) {
    // Counted from the press frame: 0.1 s gives six held frames before the release.
    const double target = now() + seconds;
    Input held;
    held.mods = mods;
    do step(held);
    while (now() + 1e-9 < target);
  }
  release(x, y, button, mods);
}

void HeadlessGame::move(float x, float y) {
  pointer_ = {x, y, 0};  // a frame without a button event keeps the pointer where it is
  step(Input{});
}

void HeadlessGame::drag(double seconds, float x0, float y0, float x1, float y1) {
  press(x0, y0);
  // Rounded up, less a margin for rounding error: 0.1 s gives 6 moves and 0.11 s gives 7. The
  // fraction t ends at 1, so the last move reaches the end point before the release.
  const long frames = std::max(1L, static_cast<long>(std::ceil(seconds * 60.0 - 1e-9)));
  for (long k = 1; k <= frames; ++k) {
    const float t = static_cast<float>(k) / static_cast<float>(frames);
    move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
  }
  release(x1, y1);
}

Vec3 HeadlessGame::screenPositionOf(std::string_view name) const {
  const SceneObject* obj = const_cast<Engine&>(*engine_).scene().findActive(name);
  if (!obj) throw std::runtime_error("no active object named '" + std::string(name) + "'");
  return engine_->worldToScreen(obj->transform().worldPosition());
}

void HeadlessGame::press(std::string_view name, PointerButton button, KeyMods mods) {
  Vec3 p = screenPositionOf(name);
  press(p.x, p.y, button, mods);
}

void HeadlessGame::release(std::string_view name, PointerButton button, KeyMods mods) {
  Vec3 p = screenPositionOf(name);
  release(p.x, p.y, button, mods);
}

void HeadlessGame::tap(std::string_view name, PointerButton button, KeyMods mods) {
  // The point is looked up once, before the press, so the release lands there even if the object
  // moves or goes away in between.
  Vec3 p = screenPositionOf(name);
  tap(p.x, p.y, button, mods);
}

void HeadlessGame::hold(double seconds, std::string_view name, PointerButton button, KeyMods mods) {
  Vec3 p = screenPositionOf(name);
  hold(seconds, p.x, p.y, button, mods);
}

void HeadlessGame::back() {
  Input in;
  in.backDown = !ads_->back();  // a rewarded video takes the key, as it would on the device
  step(in);
}

void HeadlessGame::hide() { engine().applicationHidden(); }

void HeadlessGame::show(double awaySeconds) {
  // Negative values are ignored so that the clock cannot run backwards. After 61 frames and
  // show(5), now() is 60/60 + 5 = 6 and the next frame runs at 61/60 + 5.
  if (awaySeconds > 0) away_ += awaySeconds;
  engine().applicationShown();
}

void HeadlessGame::key(KeyStroke stroke) {
  keyDown(stroke);
  keyUp(stroke.key);
}

void HeadlessGame::keyDown(KeyStroke stroke) {
  Input down;
  down.mods = stroke.mods;
  // Only Escape is offered to the ads; when a video takes it, the frame still runs but with no key
  // pressed. keyUp() sends its half regardless.
  if (stroke.key != Key::Escape || !ads_->back()) down.pressKey(stroke);
  step(down);
}

void HeadlessGame::keyUp(Key key) {
  Input up;
  up.keysUp.push_back(key);
  step(up);
}

void HeadlessGame::key(std::string_view name) {
  const std::optional<KeyStroke> stroke = keyStrokeFromName(name);
  if (!stroke) throw std::invalid_argument("no key named '" + std::string(name) + "'");
  key(*stroke);
}

nlohmann::ordered_json HeadlessGame::dump() const {
  return dumpGame(*engine_, frame_, now(), *prefs_, calls_.calls());
}

bool HeadlessGame::paint(const std::string& path) {
  // Made for the first picture, so a run without screenshots never builds a painter.
  if (!painter_) painter_ = std::make_unique<OffscreenPainter>(services_.paths.assetsDir,
                                                  [this](const std::string& line) { log_->line(line); });
  // A copy, so the fallback sizes set below do not touch the engine's own list.
  DrawList list = engine_->lastDrawList();
  if (list.screenWidth <= 0 || list.screenHeight <= 0) {  // nothing drawn yet
    list.screenWidth = width_;
    list.screenHeight = height_;
    list.windowWidth = list.windowHeight = 0;
    list.viewX = list.viewY = 0;
  }
  std::string error;
  if (painter_->paintPng(list, path, &error)) return true;
  log_->line("screenshot: " + error);
  return false;
}

void HeadlessGame::screenshot(const std::string& path) {
  if (!paint(path)) throw std::runtime_error("cannot write the screenshot " + path);
}

}  // namespace bm
