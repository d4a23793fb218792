#pragma once
// The whole game, headless and in-process: recording services, the engine with the
// game's scenes (or a test's own), a game clock of exactly 1/60 s per frame, and
// scripted input. The script driver is a thin layer over it; scenario tests use it
// directly. One HeadlessGame at a time: each one installs its services for the
// process (the game's static classes keep their values from one instance to the next).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/headless/call_log.h"
#include "platform/debug_log.h"
#include "platform/game_options.h"
#include "engine/game_setup.h"
#include "engine/game_wiring.h"
#include "platform/headless/headless_services.h"
#include "platform/services.h"

namespace bm {

class OffscreenPainter;
class ScriptedSocial;
class CurlHttpClient;
class ZipBundleCache;
class WorkInFlight;

class HeadlessGame {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  static constexpr int kDefaultWidth = 1080, kDefaultHeight = 1920;
  using SceneSetup = std::function<void(Engine&)>;

  // Builds the services and the engine, registers the scenes of `setup` (the game's own:
  // app/game_setup.h, or a test's) and requests options.startScene; nothing runs before
  // the first frame.
  HeadlessGame(GameOptions options, GameSetup setup);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void runFrames(long n);
  // Runs frames until `seconds` of game clock have passed since the last frame run
  // (at least one frame when seconds > 0).
  void wait(double seconds);

  // Pointer input in screen pixels, origin top left; each runs the frame(s) it needs:
  // press one frame with the button going down, release one with it going up, tap both.
  // `mods` are the modifier keys held meanwhile (Shift+click).
  void press(float x, float y, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  void release(float x, float y, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  void tap(float x, float y, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  // Press, frames for `seconds` of game clock with the button held, release.
  void hold(double seconds, float x, float y, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  // The same at the screen position of the first object of that name that is active in
  // the hierarchy; throws std::runtime_error when there is none.
  void press(std::string_view name, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  void release(std::string_view name, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  // The pointer moves to (x, y) in one frame, the button held or not.
  void move(float x, float y);
  // A swipe: the pointer goes down at (x0, y0), moves in a straight line for `seconds` of
  // game clock (one frame at least) while held, and goes up at (x1, y1).
  void drag(double seconds, float x0, float y0, float x1, float y1);
  void tap(std::string_view name, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  void hold(double seconds, std::string_view name, PointerButton button = PointerButton::Primary, KeyMods mods = {});
  Vec3 screenPositionOf(std::string_view name) const;
  // The back key goes down in the next frame (runs one frame); while a rewarded video
  // shows, the video takes it instead and closes early.
  void back();
  // The game goes out of sight, as when the page is hidden or the window closes
  // (Engine::applicationHidden); no frame runs.
  void hide();
  // It comes back after `awaySeconds` out of sight: the game clock moves on by that much
  // without a frame, as a page's clock does while it is hidden (Engine::applicationShown).
  void show(double awaySeconds = 0);
  // A key goes down in one frame and up in the next (Escape is the back key).
  void key(KeyStroke stroke);
  // Just the one frame of each half, for a key held over frames.
  void keyDown(KeyStroke stroke);
  void keyUp(Key key);
  // "Left", "Ctrl+Z", "Shift+Space"; throws std::invalid_argument for a name it does not know.
  void key(std::string_view name);

  nlohmann::ordered_json dump() const;
  // Draws the last frame into a PNG file (24-bit RGB); throws std::runtime_error on failure.
  void screenshot(const std::string& path);

  Engine& engine() { return *engine_; }
  const Engine& engine() const { return *engine_; }
  const nlohmann::ordered_json& calls() const { return calls_.calls(); }
  CallLog& callLog() { return calls_; }
  PreferenceStore& prefs() { return *prefs_; }
  Services& services() { return services_; }
  HeadlessAds& ads() { return *ads_; }
  HeadlessProgressFiles& progressFiles() { return *progress_; }
  ScriptedSocial& social() { return *social_; }
  bool quitRequested() const { return app_->quitRequested(); }
  long frame() const { return frame_; }
  double now() const { return frame_ == 0 ? 0.0 : (frame_ - 1) / 60.0 + away_; }  // clock of the last frame
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  // The screen changes size from the next frame on, as a window resized or a phone turned.
  void resize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  const GameOptions& options() const { return options_; }

 private:
  void step(Input input);
  void awaitTransfers();
  bool paint(const std::string& path);

  GameOptions options_;
  int width_, height_;
  long frame_ = 0;
  double clock_ = 0;  // the game clock of the frame being run
  double away_ = 0;   // seconds spent out of sight (show), added to the frames' clock
  Vec3 pointer_{};
  bool pointerHeld_ = false;
  std::filesystem::path tempCache_;  // removed with the game when we made it
  CallLog calls_;
  MainThreadQueue queue_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<HeadlessAudio> audio_;
  std::unique_ptr<HeadlessUrlOpener> url_;
  std::unique_ptr<HeadlessAppControl> app_;
  std::unique_ptr<HeadlessCapture> capture_;
  std::unique_ptr<HeadlessShareSheet> share_;
  std::unique_ptr<HeadlessProgressFiles> progress_;
  std::unique_ptr<HeadlessVibrator> vibrator_;
  std::unique_ptr<DebugLog> debugLog_;  // the data folder's log file; standard error with verbose
  std::unique_ptr<HeadlessLog> log_;
  std::unique_ptr<HeadlessAds> ads_;
  std::unique_ptr<ScriptedSocial> social_;
  std::unique_ptr<WorkInFlight> inFlight_;  // counts what the two below have under way
  std::unique_ptr<CurlHttpClient> http_;  // before the cache that fetches through it
  std::unique_ptr<ZipBundleCache> bundles_;
  GameWiring wiring_;
  Services& services_ = wiring_.services();
  std::unique_ptr<OffscreenPainter> painter_;
  Engine* engine_ = nullptr;  // the wiring's, once built
};

}  // namespace bm
