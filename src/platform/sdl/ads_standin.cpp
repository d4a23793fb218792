#include "platform/sdl/ads_standin.h"

#include <stdexcept>

#include "platform/sdl/sdl_renderer.h"

namespace bm {

AdsSdk::Handle AdsStandin::createBanner(const std::string&) { return next_++; }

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

void AdsStandin::loadInterstitial(Handle interstitial) { requested_[interstitial] = clock_(); }

bool AdsStandin::isLoaded(Handle interstitial) const {
  auto it = requested_.find(interstitial);
  return it != requested_.end() && clock_() >= it->second + kLoadSeconds;
}

void AdsStandin::showInterstitial(Handle interstitial) {
  if (!isLoaded(interstitial)) throw std::runtime_error("interstitial is not loaded");
  if (shown_ != 0) throw std::runtime_error("an interstitial is already showing");
  requested_.erase(interstitial);  // an interstitial shows once
  shown_ = interstitial;
  dirty_ = true;
}

void AdsStandin::onClosed(Handle interstitial, std::function<void()> handler) {
  handlers_[interstitial] = std::move(handler);
}

void AdsStandin::close() {
  if (shown_ == 0) return;
  auto it = handlers_.find(shown_);
  if (it != handlers_.end() && it->second) queue_.post(it->second);
  shown_ = 0;
  dirty_ = true;
}

SDL_FRect AdsStandin::closeButton(int width, float scale) const {
  const float size = kCloseSize * scale, margin = 12 * scale;
  return {width - size - margin, margin, size, size};
}

SDL_FRect AdsStandin::bannerRect(int width, int height, float scale) const {
  const float h = kBannerHeight * scale;
  return {0, height - h, float(width), h};
}

static bool inside(const SDL_FRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

bool AdsStandin::pointer(float x, float y, bool down, int width, int height, float scale) {
  if (showing()) {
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

void AdsStandin::draw(SdlRenderer& r, int width, int height, float scale) {
  dirty_ = false;
  if (showing()) {
    r.fillRect({0, 0, float(width), float(height)}, Color::bytes(30, 32, 38));
    r.drawText("Advertisement", int(40 * scale), width / 2.0f, height / 2.0f, Color::bytes(220, 220, 220), true);
    r.drawText("(a stand-in for an interstitial)", int(20 * scale), width / 2.0f, height / 2.0f + 50 * scale,
               Color::bytes(150, 150, 150), false);
    const SDL_FRect x = closeButton(width, scale);
    r.fillRect(x, Color::bytes(80, 80, 88));
    r.drawText("x", int(40 * scale), x.x + x.w / 2, x.y + x.h / 2 - 3 * scale, Color::bytes(255, 255, 255), true);
    return;
  }
  if (bannerVisible()) {
    const SDL_FRect b = bannerRect(width, height, scale);
    r.fillRect(b, Color::bytes(128, 128, 128));
    r.drawText("Advertisement", int(22 * scale), b.x + b.w / 2, b.y + b.h / 2, Color::bytes(40, 40, 40), false);
  }
}

}  // namespace bm
