#pragma once
// The advertising SDK's stand-in on the desktop, behaving like the real one: a grey
// banner strip at the bottom of the window, and interstitials that load about a
// second after they are requested and, shown, cover the window and take all input
// until the player closes them with the "x" (or the back key). The game's drawing
// knows nothing of it: the window draws the overlay after the game.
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
  static constexpr float kBannerHeight = 50;  // window points
  static constexpr float kCloseSize = 56;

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

  bool showing() const { return shown_ != 0; }
  // Like the real SDK's banner: it appears once loaded, until hidden.
  bool bannerVisible() const { return bannerLoaded_ && !bannerHidden_; }

  // Pointer input in output pixels; true when the overlay took it (the game must not see it).
  // `scale` is output pixels per window point.
  bool pointer(float x, float y, bool down, int width, int height, float scale);
  bool back();  // true when the back key closed an interstitial
  void close();

  // True when the overlay's look changed since it was last drawn.
  bool dirty() const { return dirty_; }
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
};

}  // namespace bm
