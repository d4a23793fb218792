#pragma once
// Recording services for scripted runs and tests: each call lands in the CallLog.
// Time-dependent behaviour (sound lengths, the interstitial closing) follows the
// game clock handed in, so every run is reproducible.
#include <functional>
#include <map>
#include <string>

#include "platform/headless/call_log.h"
#include "platform/game_options.h"
#include "platform/services.h"

namespace bm {

using GameClock = std::function<double()>;

// Nominal clip lengths: click 0.1 s, shutter 0.4 s, success 1.0 s, music 60 s, others 0.5 s.
double headlessClipLength(const std::string& clip);

// A looping clip or "music" plays until stopped; an effect until its nominal length has passed.
class HeadlessAudio : public AudioOut {
 public:
  HeadlessAudio(CallLog& log, GameClock clock) : log_(log), clock_(std::move(clock)) {}
  int play(const std::string& clip, bool loop, float volume) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;

 private:
  struct Voice {
    std::string clip;
    double endsAt;  // infinity while it loops
  };
  CallLog& log_;
  GameClock clock_;
  std::map<int, Voice> voices_;
  int next_ = 0;
};

class HeadlessUrlOpener : public UrlOpener {
 public:
  explicit HeadlessUrlOpener(CallLog& log) : log_(log) {}
  void open(const std::string& url) override;

 private:
  CallLog& log_;
};

class HeadlessAppControl : public AppControl {
 public:
  explicit HeadlessAppControl(CallLog& log) : log_(log) {}
  void quit() override;
  bool quitRequested() const { return quit_; }

 private:
  CallLog& log_;
  bool quit_ = false;
};

class HeadlessShareSheet : public ShareSheet {
 public:
  explicit HeadlessShareSheet(CallLog& log) : log_(log) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;
  void shareLink(const std::string& subject, const std::string& text, const std::string& url) override;
  Passed shareResult(const std::string& subject, const std::string& text, const std::string& url) override;
  bool copyText(const std::string& text) override;

 private:
  CallLog& log_;
};

// Headless the export is the file progress.json in the cache folder, and an import reads that
// file (a test or script puts one there); each is a call of the log.
class HeadlessProgressFiles : public ProgressFiles {
 public:
  HeadlessProgressFiles(CallLog& log, std::string folder) : log_(log), folder_(std::move(folder)) {}
  std::string keep(const std::string& text) override;
  void ask(std::function<void(std::optional<std::string>)> done) override;
  std::string path() const;

 private:
  CallLog& log_;
  std::string folder_;
};

class HeadlessVibrator : public Vibrator {
 public:
  explicit HeadlessVibrator(CallLog& log) : log_(log) {}
  void vibrate(int milliseconds) override;

 private:
  CallLog& log_;
};

// Records the line, and hands it on to `echo` (the run's debug log) when there is one.
class HeadlessLog : public Log {
 public:
  explicit HeadlessLog(CallLog& log, Log* echo = nullptr) : log_(log), echo_(echo) {}
  void line(const std::string& text) override;

 private:
  CallLog& log_;
  Log* echo_;
};

// Writes the PNG through the given painter (which draws the last frame) and records the call.
class HeadlessCapture : public ScreenCapture {
 public:
  using Painter = std::function<bool(const std::string& path)>;
  HeadlessCapture(CallLog& log, Painter painter) : log_(log), painter_(std::move(painter)) {}
  bool capturePng(const std::string& path) override;

 private:
  CallLog& log_;
  Painter painter_;
};

// The advertising SDK stand-in. Loaded: an interstitial or rewarded video loads at once
// and, once shown, closes itself after 1 s (interstitial) or 5 s (rewarded video, watched
// to the end) of game clock; the back key closes a rewarded video early. Never: nothing
// ever loads. Failing: showing an interstitial throws, a rewarded video ends Failed.
class HeadlessAds : public AdsSdk {
 public:
  static constexpr double kShowSeconds = 1.0;
  static constexpr double kRewardedSeconds = 5.0;
  HeadlessAds(CallLog& log, GameClock clock, MainThreadQueue& queue, AdsMode mode)
      : log_(log), clock_(std::move(clock)), queue_(queue), mode_(mode) {}
  Handle createBanner(const std::string& unitId) override;
  void loadBanner(Handle banner) override;
  void showBanner(Handle banner) override;
  void hideBanner(Handle banner) override;
  Handle createInterstitial(const std::string& unitId) override;
  void loadInterstitial(Handle interstitial) override;
  bool isLoaded(Handle interstitial) const override;
  void showInterstitial(Handle interstitial) override;
  void onClosed(Handle interstitial, std::function<void()> handler) override;
  Handle createRewarded(const std::string& unitId) override;
  void loadRewarded(Handle rewarded) override;
  bool isRewardedLoaded(Handle rewarded) const override;
  void showRewarded(Handle rewarded, std::function<void(RewardedOutcome)> done) override;

  // Called before each frame: a shown interstitial or rewarded video whose time is up
  // closes, and its handler is posted to run at the start of the frame.
  void tick();
  // The back key: closes a rewarded video early (true: the game must not see the key).
  bool back();
  bool showing() const { return shown_ != 0; }
  bool rewardedShowing() const { return rewardedShown_ != 0; }
  bool bannerVisible() const { return bannerVisible_; }

 private:
  void record(const char* op, Handle h);
  // Records the outcome and posts `done` with it.
  void endRewarded(Handle h, std::function<void(RewardedOutcome)> done, RewardedOutcome outcome);
  CallLog& log_;
  GameClock clock_;
  MainThreadQueue& queue_;
  AdsMode mode_;
  Handle next_ = 1;
  std::map<Handle, bool> loaded_;
  std::map<Handle, std::function<void()>> handlers_;
  Handle shown_ = 0;
  double closesAt_ = 0;
  bool bannerVisible_ = false;
  std::map<Handle, bool> rewardedLoaded_;
  Handle rewardedShown_ = 0;
  double rewardedEndsAt_ = 0;
  std::function<void(RewardedOutcome)> rewardedDone_;
};

}  // namespace bm
