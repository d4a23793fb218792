#pragma once
// A screenshot read back for checks on what a player sees: pixels by screen position,
// and the luminance contrast of two colours for normal sight and under the simulated
// colour-vision deficiencies of Machado, Oliveira and Fernandes (2009), severity 1.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/math.h"

namespace bm::testing {

using Rgb = std::array<int, 3>;

inline Rgb rgbOf(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255))};
}

class Picture {
 public:
  explicit Picture(const std::string& path) : surface_(IMG_Load(path.c_str()), SDL_FreeSurface) {
    if (!surface_) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    x = std::clamp(x, 0, surface_->w - 1);
    y = std::clamp(y, 0, surface_->h - 1);
    const SDL_Surface* s = surface_.get();
    Uint32 px = 0;
    std::memcpy(&px, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
                s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(px, s->format, &r, &g, &b);
    return {r, g, b};
  }
  Rgb at(Vec3 screen) const { return at(static_cast<int>(screen.x), static_cast<int>(screen.y)); }

 private:
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
};

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr std::array<Vision, 4> kVisions{Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia};
inline const char* visionName(Vision v) {
  switch (v) {
    case Vision::Normal: return "normal";
    case Vision::Protanopia: return "protanopia";
    case Vision::Deuteranopia: return "deuteranopia";
    case Vision::Tritanopia: return "tritanopia";
  }
  return "?";
}

// Relative luminance (WCAG 2) of a colour as a person with that vision sees it; the
// simulation works on linear RGB.
inline double luminance(Rgb c, Vision v = Vision::Normal) {
  using M = std::array<std::array<double, 3>, 3>;
  static constexpr M kProtan{{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216},
                              {-0.003882, -0.048116, 1.051998}}};
  static constexpr M kDeutan{{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413},
                              {-0.011820, 0.042940, 0.968881}}};
  static constexpr M kTritan{{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602},
                              {0.004733, 0.691367, 0.303900}}};
  std::array<double, 3> lin{};
  for (std::size_t i = 0; i < 3; ++i) {
    const double s = c[i] / 255.0;
    lin[i] = s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  }
  if (v != Vision::Normal) {
    const M& m = v == Vision::Protanopia ? kProtan : v == Vision::Deuteranopia ? kDeutan : kTritan;
    std::array<double, 3> out{};
    for (std::size_t i = 0; i < 3; ++i)
      out[i] = std::clamp(m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2], 0.0, 1.0);
    lin = out;
  }
  return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
}

inline double contrast(Rgb a, Rgb b, Vision v = Vision::Normal) {
  const double la = luminance(a, v), lb = luminance(b, v);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast of the two colours over normal sight and the three simulations.
inline double worstContrast(Rgb a, Rgb b) {
  double worst = 1e9;
  for (Vision v : kVisions) worst = std::min(worst, contrast(a, b, v));
  return worst;
}

}  // namespace bm::testing
