// A picture turned by our own sampling for the window's turning sprites: right angles give the
// picture turned exactly, other angles only its own pixels, placed about the same centre.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/sdl/turned_picture.h"

namespace bm {
namespace {

constexpr int kW = 6, kH = 4;

std::vector<std::uint32_t> numbered() {
  std::vector<std::uint32_t> p(kW * kH);
  for (int i = 0; i < kW * kH; ++i) p[std::size_t(i)] = 0xff000000u | std::uint32_t(i + 1);
  return p;
}

// The picture's corners (top left, top right, bottom right, bottom left) turned by `degrees`
// clockwise on screen about (cx, cy).
std::vector<SDL_FPoint> placed(double degrees, float cx, float cy) {
  const double a = degrees * M_PI / 180, c = std::cos(a), s = std::sin(a);
  std::vector<SDL_FPoint> out;
  for (const auto& [x, y] : {std::pair{-kW / 2.0, -kH / 2.0}, {kW / 2.0, -kH / 2.0}, {kW / 2.0, kH / 2.0}, {-kW / 2.0, kH / 2.0}})
    out.push_back({float(cx + x * c - y * s), float(cy + x * s + y * c)});
  return out;
}

TEST(TurnedPicture, RightAnglesGiveThePictureTurnedExactly) {
  const std::vector<std::uint32_t> from = numbered();
  struct Case {
    double degrees;
    int w, h;  // on screen
    int (*source)(int x, int y);  // which source pixel (index) lands at (x, y)
  };
  const Case cases[] = {
      {0, kW, kH, [](int x, int y) { return y * kW + x; }},
      {90, kH, kW, [](int x, int y) { return (kH - 1 - x) * kW + y; }},
      {180, kW, kH, [](int x, int y) { return (kH - 1 - y) * kW + (kW - 1 - x); }},
      {270, kH, kW, [](int x, int y) { return x * kW + (kW - 1 - y); }},
  };
  for (const Case& c : cases) {
    // Two pixels of margin round it, as its bounds have: left transparent.
    const int bw = c.w + 4, bh = c.h + 4;
    const std::vector<SDL_FPoint> corners = placed(c.degrees, 10 + bw / 2.0f, 20 + bh / 2.0f);
    std::vector<std::uint32_t> out(std::size_t(bw * bh), 0xdeadbeef);
    turnPicture(from.data(), kW, kH, corners.data(), 10, 20, bw, bh, out.data(), bw * 4);
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bw; ++x) {
        const bool inside = x >= 2 && y >= 2 && x < c.w + 2 && y < c.h + 2;
        const std::uint32_t want = inside ? from[std::size_t(c.source(x - 2, y - 2))] : 0;
        ASSERT_EQ(out[std::size_t(y * bw + x)], want) << c.degrees << " degrees at " << x << "," << y;
      }
  }
}

TEST(TurnedPicture, AnAngleBetweenShowsOnlyThePicturesPixelsAboutItsCentre) {
  const std::vector<std::uint32_t> from = numbered();
  const int side = 12;
  const std::vector<SDL_FPoint> corners = placed(30, side / 2.0f, side / 2.0f);
  std::vector<std::uint32_t> out(side * side, 0xdeadbeef);
  turnPicture(from.data(), kW, kH, corners.data(), 0, 0, side, side, out.data(), side * 4);
  int shown = 0;
  for (std::uint32_t p : out) {
    ASSERT_TRUE(p == 0 || (p >= 0xff000001u && p <= 0xff000000u + kW * kH)) << std::hex << p;
    shown += p != 0;
  }
  EXPECT_NEAR(shown, kW * kH, 4);  // a turn keeps the picture's area
  // The centre of the screen square shows one of the four pixels at the picture's centre.
  const std::uint32_t mid = out[std::size_t(side / 2 * side + side / 2)] & 0xffffff;
  EXPECT_TRUE(mid == 9 || mid == 10 || mid == 15 || mid == 16) << mid;
  // The frame's corners stay clear: the turned picture reaches them at no angle.
  EXPECT_EQ(out[0], 0u);
  EXPECT_EQ(out[side * side - 1], 0u);
}

}  // namespace
}  // namespace bm
