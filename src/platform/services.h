#pragma once
// The narrow interfaces through which the game reaches the device. Backends
// (platform/sdl, sqlite, curl, zip, posix, web, headless) implement them; tests fill them with fakes.
// The game's static classes reach them through bm::services().
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/config.h"
#include "platform/main_thread_queue.h"
#include "platform/preference_store.h"

namespace bm {

class AudioOut {
 public:
  virtual ~AudioOut() = default;
  // Starts a clip from its beginning; returns a voice id (>= 0), or -1 when nothing plays.
  virtual int play(const std::string& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
};

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open(const std::string& url) = 0;  // no result is awaited
};

class AppControl {
 public:
  virtual ~AppControl() = default;
  virtual void quit() = 0;
};

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Writes the last drawn frame (screen width x height, 24-bit RGB) as a PNG file.
  virtual bool capturePng(const std::string& path) = 0;
};

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void share(const std::string& file, const std::string& mime, const std::string& subject,
                     const std::string& text) = 0;
  // A link with a subject and a line said beside it (which does not hold the link).
  virtual void shareLink(const std::string& subject, const std::string& text, const std::string& url) = 0;
  // Where a shared result went: to the share sheet, or onto the clipboard (the player is told).
  enum class Passed { Shared, Copied, Failed };
  // A result whose words matter, with the link after them: the share sheet where the device
  // has one, else the clipboard, which holds the words and the link.
  virtual Passed shareResult(const std::string& subject, const std::string& text, const std::string& url) = 0;
  // Puts a text on the clipboard; false where there is none.
  virtual bool copyText(const std::string& text) = 0;
};

// Progress the player carries to another device: the export handed over as a file they keep,
// and the text of an import asked for (a file's text or a pasted code).
class ProgressFiles {
 public:
  virtual ~ProgressFiles() = default;
  // Hands the export's text over (a file in the data folder on the desktop, a download in a
  // browser); returns where it went as the player reads it, empty when it could not.
  virtual std::string keep(const std::string& text) = 0;
  // Asks for a text to import; `done` gets it on the main thread (at once, or between frames),
  // with nothing when the player gave none.
  virtual void ask(std::function<void(std::optional<std::string>)> done) = 0;
};
// A light vibration of the device, where it has one (the browser's navigator.vibrate).
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual void vibrate(int milliseconds) = 0;
};

class Log {
 public:
  virtual ~Log() = default;
  virtual void line(const std::string& text) = 0;  // plain text, no levels
};

// The mobile advertising SDK, as the game uses it.
class AdsSdk {
 public:
  using Handle = int;  // 0 is "none"
  // The banner strip's height in window points (a CSS pixel in the browser, a pixel
  // headless), which every layout keeps clear at the bottom.
  static constexpr int kBannerHeight = 50;
  virtual ~AdsSdk() = default;
  virtual Handle createBanner(const std::string& unitId) = 0;  // screen-wide, anchored at the bottom
  virtual void loadBanner(Handle banner) = 0;                  // default request
  virtual void showBanner(Handle banner) = 0;
  virtual void hideBanner(Handle banner) = 0;
  virtual Handle createInterstitial(const std::string& unitId) = 0;
  virtual void loadInterstitial(Handle interstitial) = 0;      // default request
  virtual bool isLoaded(Handle interstitial) const = 0;
  // Throws std::runtime_error when showing fails.
  virtual void showInterstitial(Handle interstitial) = 0;
  // Called on the main thread, between frames, when the shown interstitial closes.
  virtual void onClosed(Handle interstitial, std::function<void()> handler) = 0;

  // Rewarded video: the player earns the reward only by watching to the end.
  enum class RewardedOutcome { Watched, ClosedEarly, Failed };
  virtual Handle createRewarded(const std::string& unitId) = 0;
  virtual void loadRewarded(Handle rewarded) = 0;              // default request
  virtual bool isRewardedLoaded(Handle rewarded) const = 0;
  // Shows the video over the game, which gets no input meanwhile. Never throws: `done` runs
  // exactly once, on the main thread between frames, with Failed when the video cannot show.
  // A video shows once.
  virtual void showRewarded(Handle rewarded, std::function<void(RewardedOutcome)> done) = 0;
};

// "watched", "closedEarly", "failed": the outcome's name in logs and call records.
const char* rewardedOutcomeName(AdsSdk::RewardedOutcome outcome);

class SocialSdk;    // platform/social_sdk.h
class HttpClient;   // platform/http_client.h
class BundleCache;  // platform/bundle_cache.h

struct Paths {
  std::string assetsDir;  // art, sounds, font
  std::string levelsDir;  // 5x5.txt ... 9x9.txt
  // The lists arrive after the menu has started (a page's second package): none there at its
  // start is no fault. False once another screen reads them.
  bool levelsLater = false;
  std::string dataDir;    // preference store
  std::string cacheDir;   // screenshots, bundles
};

struct Services {
  PreferenceStore* prefs = nullptr;
  AudioOut* audio = nullptr;
  UrlOpener* url = nullptr;
  AppControl* app = nullptr;
  ScreenCapture* capture = nullptr;
  ShareSheet* share = nullptr;
  Vibrator* vibrator = nullptr;  // none on the desktop
  ProgressFiles* progress = nullptr;
  Log* log = nullptr;
  AdsSdk* ads = nullptr;
  SocialSdk* social = nullptr;
  HttpClient* http = nullptr;
  BundleCache* bundles = nullptr;
  MainThreadQueue* mainQueue = nullptr;  // drained by the engine at the start of every frame
  Config config;
  Paths paths;
};

// The process's services; installServices must run before the game starts.
Services& services();
void installServices(Services* s);

}  // namespace bm
