#pragma once
// The advertising SDK's stand-in on the desktop, behaving like the real one: a grey
// banner strip at the bottom of the window, and interstitials and rewarded videos that
// load about a second after they are requested and, shown, cover the window and take
// all input. An interstitial stays until the player closes it with the "x" (or the back
// key); a rewarded video counts down 5 s and ends watched, or closed early when the
// player closes it before that. The game's drawing knows nothing of it: the window draws
// the overlay after the game.
#include <functional>
#include <map>
#include <string>

#include <SDL.h>

#include "platform/services.h"

namespace bm {

class SdlRenderer;

class AdsStandin : public AdsSdk {
 public:
  using Clock = std::function<double()>;  // seconds of real time
  static constexpr double kLoadSeconds = 1.0;
  static constexpr float kCloseSize = 56;
  static constexpr double kRewardedSeconds = 5.0;

  AdsStandin(MainThreadQueue& queue, Clock clock) : queue_(queue), clock_(std::move(clock)) {}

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

  // Called before each frame: a rewarded video whose countdown is over ends watched.
  void tick();

  // An interstitial or a rewarded video covers the window.
  bool showing() const { return shown_ != 0 || rewardedShown_ != 0; }
  bool rewardedShowing() const { return rewardedShown_ != 0; }
  // Whole seconds left on the shown rewarded video's countdown (5 ... 1), 0 when none shows.
  int secondsLeft() const;
  // How long a loop may sleep without missing a change of the stand-in the game can see: 0
  // while a rewarded video plays, the time until the next requested one loads (the video
  // button changes its look then), else infinity.
  double idleSeconds() const;
  // Like the real SDK's banner: it appears once loaded, until hidden.
  bool bannerVisible() const { return bannerLoaded_ && !bannerHidden_; }

  // Pointer input in output pixels; true when the overlay took it (the game must not see it).
  // `scale` is output pixels per window point.
  bool pointer(float x, float y, bool down, int width, int height, float scale);
  bool back();  // true when the back key closed an interstitial or a rewarded video
  void close();

  // True when the overlay's look changed since it was last drawn; a playing video's
  // progress bar moves every frame.
  bool dirty() const { return dirty_ || rewardedShowing(); }
  void draw(SdlRenderer& r, int width, int height, float scale);

  SDL_FRect closeButton(int width, float scale) const;
  SDL_FRect bannerRect(int width, int height, float scale) const;

 private:
  MainThreadQueue& queue_;
  Clock clock_;
  Handle next_ = 1;
  bool bannerLoaded_ = false, bannerHidden_ = false;
  std::map<Handle, double> requested_;  // when each interstitial was asked to load
  std::map<Handle, std::function<void()>> handlers_;
  Handle shown_ = 0;
  bool dirty_ = false;
  std::map<Handle, double> rewardedRequested_;
  Handle rewardedShown_ = 0;
  double rewardedEndsAt_ = 0;
  std::function<void(RewardedOutcome)> rewardedDone_;

  void endRewarded(RewardedOutcome outcome);
  void drawCover(SdlRenderer& r, int width, int height, float scale, const char* what);
};

}  // namespace bm
