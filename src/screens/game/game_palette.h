#pragma once
// The game screen's four colour schemes, one drawn at random per visit, and the grey of tiles
// the flow does not reach, as the screen sets them: the light theme's. A joined tile is a dark
// plate (its art's grey kJoinedPlate of the colour) under a pipe in the full colour; an unlit
// tile a plate in the grey under a dark pipe. So the joined pipe stands 7:1 and more against
// its plate, and the joined plate 7:1 against an unlit one, in luminance, for normal sight and
// under simulated protanopia, deuteranopia and tritanopia: the flow does not show by hue alone.
// boardPalette() gives each theme's and high contrast's (tests hold all of them to it).
#include <array>

#include "engine/math.h"

namespace bm {

inline constexpr int PALETTE_COUNT = 4;

inline constexpr std::array<Color, PALETTE_COUNT> GAME_BGCOLORS{
    Color::bytes(183, 234, 255), Color::bytes(183, 255, 205), Color::bytes(255, 213, 214),
    Color::bytes(255, 237, 213)};
inline constexpr std::array<Color, PALETTE_COUNT> LINE_CONNECTED_COLORS{
    Color::bytes(100, 214, 255), Color::bytes(90, 235, 130), Color::bytes(255, 170, 160), Color::bytes(255, 196, 90)};
inline constexpr std::array<Color, PALETTE_COUNT> GAME_SUCCESS_BGCOLORS{
    Color::bytes(26, 36, 38), Color::bytes(2, 38, 10), Color::bytes(48, 14, 4), Color::bytes(94, 53, 1)};

inline constexpr Color TILE_OFF_COLOR = Color::bytes(176, 176, 176);

// The tile art's grey levels (assets/art/src/generate.py) that the colours multiply.
inline constexpr float kJoinedPlate = 0.16f;  // a joined tile's plate
inline constexpr float kJoinedPipe = 1.0f;    // its pipe
inline constexpr float kUnlitPlate = 1.0f;    // an unlit tile's plate
inline constexpr float kUnlitPipe = 0.3f;     // its pipe

struct BoardPalette {
  Color background, joined, unlit, solved;
};
// Palette `index` in a theme: the light one is the constants above.
BoardPalette boardPalette(int index, bool dark, bool highContrast);

}  // namespace bm
