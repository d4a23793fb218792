#include "screens/game/game_palette.h"

namespace bm {

namespace {
// Dark boards: the light one's hue kept in the background, the joined colours unchanged (a
// bright pipe on a dark plate), the unlit grey darker so that those tiles do not glare.
constexpr std::array<Color, PALETTE_COUNT> kDarkBackgrounds{Color::bytes(12, 24, 32), Color::bytes(10, 28, 16),
                                                            Color::bytes(32, 14, 16), Color::bytes(32, 22, 8)};
constexpr Color kDarkUnlit = Color::bytes(150, 150, 150);
// High contrast: the unlit plates lighter still, so they stand 9:1 and more from the joined ones.
constexpr Color kLightUnlitHigh = Color::bytes(210, 210, 210);
constexpr Color kDarkUnlitHigh = Color::bytes(200, 200, 200);
}  // namespace

BoardPalette boardPalette(int index, bool dark, bool highContrast) {
  const auto i = static_cast<std::size_t>(index >= 0 && index < PALETTE_COUNT ? index : 0);
  BoardPalette p{GAME_BGCOLORS[i], LINE_CONNECTED_COLORS[i], TILE_OFF_COLOR, GAME_SUCCESS_BGCOLORS[i]};
  if (dark) {
    p.background = kDarkBackgrounds[i];
    p.unlit = highContrast ? kDarkUnlitHigh : kDarkUnlit;
  } else if (highContrast) {
    p.unlit = kLightUnlitHigh;
  }
  return p;
}

}  // namespace bm
