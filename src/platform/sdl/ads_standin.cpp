/*
 * Simulates ads by comparing a supplied clock with stored times, with no thread or timer of its
 * own. A load call records when it was asked, and a show call moves the handle into shown_ or
 * rewardedShown_, where 0 means none; handles count up from 1, so a real one is not mistaken for
 * that. Both show calls refuse while either is set, so one ad at most covers the window. A
 * countdown ends by itself only when tick() runs, and results reach the game as callbacks posted
 * to the queue. Changes to the picture set dirty_, which draw() clears.
 */
#include "platform/sdl/ads_standin.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/sdl/sdl_renderer.h"

namespace bm {

AdsSdk::Handle AdsStandin::createBanner(const std::string&) { return next_++; }

// The handle is ignored here and in show and hide: all banners share one pair of flags.
void AdsStandin::loadBanner(Handle) {
  bannerLoaded_ = true;
  dirty_ = true;
}

void AdsStandin::showBanner(Handle) {
  bannerHidden_ = false;
  dirty_ = true;
}

void AdsStandin::hideBanner(Handle) {
  bannerHidden_ = true;
  dirty_ = true;
}

AdsSdk::Handle AdsStandin::createInterstitial(const std::string&) { return next_++; }

// Asking again overwrites the time, so the wait starts over.
void AdsStandin::loadInterstitial(Handle interstitial) { requested_[interstitial] = clock_(); }

bool AdsStandin::isLoaded(Handle interstitial) const {
  auto it = requested_.find(interstitial);
  return it != requested_.end() && clock_() >= it->second + kLoadSeconds;
}

void AdsStandin::showInterstitial(Handle interstitial) {
  if (!isLoaded(interstitial)) throw std::runtime_error("interstitial is not loaded");
  if (showing()) throw std::runtime_error("an ad is already showing");
  requested_.erase(interstitial);  // an interstitial shows once
  shown_ = interstitial;
  dirty_ = true;
}

void AdsStandin::onClosed(Handle interstitial, std::function<void()> handler) {
  handlers_[interstitial] = std::move(handler);
}

AdsSdk::Handle AdsStandin::createRewarded(const std::string&) { return next_++; }

void AdsStandin::loadRewarded(Handle rewarded) { rewardedRequested_[rewarded] = clock_(); }

bool AdsStandin::isRewardedLoaded(Handle rewarded) const {
  auto it = rewardedRequested_.find(rewarded);
  return it != rewardedRequested_.end() && clock_() >= it->second + kLoadSeconds;
}

void AdsStandin::showRewarded(Handle rewarded, std::function<void(RewardedOutcome)> done) {
  // Unlike showInterstitial, a refusal is reported through the callback, not thrown. A video
  // refused because another ad is up keeps its request and can be shown later.
  if (!isRewardedLoaded(rewarded) || showing()) {
    if (done) queue_.post([done = std::move(done)] { done(RewardedOutcome::Failed); });
    return;
  }
  rewardedRequested_.erase(rewarded);  // a video shows once
  rewardedShown_ = rewarded;
  rewardedEndsAt_ = clock_() + kRewardedSeconds;
  rewardedDone_ = std::move(done);
  dirty_ = true;
}

void AdsStandin::endRewarded(RewardedOutcome outcome) {
  // Makes a second end harmless, so one showing gives one outcome.
  if (rewardedShown_ == 0) return;
  rewardedShown_ = 0;
  // The exchange empties the member, so the callback is not kept after its video has ended.
  if (auto done = std::exchange(rewardedDone_, {})) queue_.post([done = std::move(done), outcome] { done(outcome); });
  dirty_ = true;
}

void AdsStandin::tick() {
  if (rewardedShown_ != 0 && clock_() >= rewardedEndsAt_) endRewarded(RewardedOutcome::Watched);
}

int AdsStandin::secondsLeft() const {
  if (rewardedShown_ == 0) return 0;
  // Rounds up, so 4.2 s left reads 5. The floor of 1 covers the moment between the countdown
  // running out and the next tick().
  return std::max(1, int(std::ceil(rewardedEndsAt_ - clock_())));
}

double AdsStandin::idleSeconds() const {
  if (rewardedShown_ != 0) return 0;
  double idle = std::numeric_limits<double>::infinity();
  const double now = clock_();
  // Videos already loaded are skipped, as their remaining wait would be zero or negative. With
  // requests at 10.0 and 10.4 and the time 10.5, the answer is 0.5.
  for (const auto& [handle, at] : rewardedRequested_)
    if (now < at + kLoadSeconds) idle = std::min(idle, at + kLoadSeconds - now);
  return idle;
}

void AdsStandin::close() {
  if (rewardedShown_ != 0) {
    endRewarded(RewardedOutcome::ClosedEarly);
    return;
  }
  if (shown_ == 0) return;
  auto it = handlers_.find(shown_);
  // The handler stays registered, so it serves later showings of the same handle too.
  if (it != handlers_.end() && it->second) queue_.post(it->second);
  shown_ = 0;
  dirty_ = true;
}

SDL_FRect AdsStandin::closeButton(int width, float scale) const {
  // At scale 2 and width 800 the button is 112 pixels wide with a margin of 24, so its left edge
  // is at 664.
  const float size = kCloseSize * scale, margin = 12 * scale;
  return {width - size - margin, margin, size, size};
}

SDL_FRect AdsStandin::bannerRect(int width, int height, float scale) const {
  const float h = static_cast<float>(kBannerHeight) * scale;
  return {0, height - h, float(width), h};
}

static bool inside(const SDL_FRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

bool AdsStandin::pointer(float x, float y, bool down, int width, int height, float scale) {
  if (showing()) {
    // Only a press closes; moves and releases are still swallowed while an ad covers the window.
    if (down && inside(closeButton(width, scale), x, y)) close();
    return true;
  }
  return bannerVisible() && inside(bannerRect(width, height, scale), x, y);
}

bool AdsStandin::back() {
  if (!showing()) return false;
  close();
  return true;
}

void AdsStandin::drawCover(SdlRenderer& r, int width, int height, float scale, const char* what) {
  r.fillRect({0, 0, float(width), float(height)}, Color::bytes(30, 32, 38));
  r.drawText("Advertisement", int(40 * scale), width / 2.0f, height / 2.0f, Color::bytes(220, 220, 220), true);
  r.drawText(what, int(20 * scale), width / 2.0f, height / 2.0f + 50 * scale, Color::bytes(150, 150, 150), false);
  // The same rectangle pointer() tests, so the drawn button and the pressed area agree.
  const SDL_FRect x = closeButton(width, scale);
  r.fillRect(x, Color::bytes(80, 80, 88));
  r.drawText("x", int(40 * scale), x.x + x.w / 2, x.y + x.h / 2 - 3 * scale, Color::bytes(255, 255, 255), true);
}

void AdsStandin::draw(SdlRenderer& r, int width, int height, float scale) {
  dirty_ = false;
  if (rewardedShowing()) {
    drawCover(r, width, height, scale, "(a stand-in for a rewarded video)");
    const float w = float(width), barW = w * 0.6f, barH = 10 * scale, barY = height / 2.0f + 150 * scale;
    // The share already played: with 2 of 5 s left it is 0.6. The clamp keeps the bar within its
    // track if a frame is drawn after the end but before tick().
    const float done = float(1.0 - std::clamp((rewardedEndsAt_ - clock_()) / kRewardedSeconds, 0.0, 1.0));
    r.fillRect({(w - barW) / 2, barY, barW, barH}, Color::bytes(70, 72, 80));
    r.fillRect({(w - barW) / 2, barY, barW * done, barH}, Color::bytes(255, 101, 25));
    r.drawText("Reward in " + std::to_string(secondsLeft()) + " s", int(26 * scale), w / 2, barY - 40 * scale,
               Color::bytes(255, 255, 255), true);
    return;
  }
  if (showing()) {
    drawCover(r, width, height, scale, "(a stand-in for an interstitial)");
    return;
  }
  if (bannerVisible()) {
    const SDL_FRect b = bannerRect(width, height, scale);
    r.fillRect(b, Color::bytes(128, 128, 128));
    r.drawText("Advertisement", int(22 * scale), b.x + b.w / 2, b.y + b.h / 2, Color::bytes(40, 40, 40), false);
  }
}

}  // namespace bm
