#pragma once
// The game in an SDL window, on the desktop and in a browser: SDL2 video, the mouse (or a
// finger) as pointer with its right and middle buttons, the keyboard's keys and modifiers,
// Escape (or the AC Back key) as the back key, and the screen presented
// only after something was drawn. The window's own stand-ins (ads, social network, capture)
// live here; the host's services (store, network, links, share, sound) come from the entry.
#include <functional>
#include <memory>
#include <string>

#include "platform/config.h"
#include "platform/game_options.h"
#include "engine/game_setup.h"
#include "platform/bundle_cache.h"
#include "platform/http_client.h"
#include "platform/services.h"
#include "platform/sdl/device_audio.h"
#include "platform/sdl/pixel_target.h"
#include "platform/sdl/sized_pictures.h"

namespace bm {

// The services of the host the window runs on.
struct HostServices {
  std::unique_ptr<PreferenceStore> prefs;
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<BundleCache> bundles;  // may fetch through http; it ends first
  std::unique_ptr<UrlOpener> url;
  std::unique_ptr<ShareSheet> share;
  std::unique_ptr<Vibrator> vibrator;  // none on the desktop
  std::unique_ptr<ProgressFiles> progress;
  std::unique_ptr<DeviceAudio> audio;  // none: silent
};
// Makes them once the folders and the configuration are known.
using HostFactory = std::function<HostServices(const Paths&, const Config&, Log&)>;

class SdlGame {
 public:
  SdlGame(GameOptions options, Config config, GameSetup setup, HostFactory host);
  ~SdlGame();
  SdlGame(const SdlGame&) = delete;
  SdlGame& operator=(const SdlGame&) = delete;

  // Before start: draw with SDL's software renderer into a surface of the window's size in
  // pixels and hand each frame's changed rectangles to `target` instead of the window.
  void setPixelTarget(std::unique_ptr<PixelTarget> target);
  // Before start: where the software renderer gets large opaque pictures decoded and scaled.
  void setSizedPictures(std::unique_ptr<SizedPictures> pictures);
  // The audio device opens (sounds asked for before wait) only once `soundsThere` says yes,
  // asked each pass from the second on.
  void setAudioGate(std::function<bool()> soundsThere);
  // Opens the window and builds the game; false (with a message on standard error) when it cannot.
  bool start();
  // One pass of the loop: input, one engine frame, present. False once the window was
  // closed or the game quit. `draw` false: the drawing and presenting may wait for the next
  // pass (Frame::draw).
  bool runOnePass(bool draw = true);
  // After a pass that returned false because the game quit: the host could not end it where
  // it runs (a browser tab with nowhere to go back to), so the game goes on from that frame.
  void keepRunning();
  // How long after the last pass the next one has nothing to do unless input (or a window
  // event, or a callback from another thread, which SDL delivers as an event) arrives first:
  // 0 while the screen moves, infinity on a still screen with no timer running. A loop may
  // block in SDL_WaitEventTimeout for that long (the desktop) or skip its passes (a browser).
  double idleSeconds() const;
  // The desktop loop: start, then passes paced to the engine's target frame rate while the
  // screen moves, asleep while it stands still, until the window closes or the game quits;
  // the process exit code.
  int run();

  Engine& engine();
  const Services& services() const;
  // Output pixels per window point (the device pixel ratio in a browser).
  float pixelScale() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The SDL render driver for a choice: "software" or "opengl" (the default is measured, see the README).
const char* renderDriverName(RendererKind kind);

}  // namespace bm
