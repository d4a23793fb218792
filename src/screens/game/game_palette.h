#pragma once
// The game screen's four colour schemes, one drawn at random per visit, and the grey
// of tiles the flow does not reach. Every joined colour stands at least 3:1 in luminance
// against the grey, for normal sight and under simulated protanopia, deuteranopia and
// tritanopia, so the flow does not show by hue alone: the grey is darker and the red
// lighter than the first palette's.
#include <array>

#include "engine/math.h"

namespace bm {

inline constexpr int PALETTE_COUNT = 4;

inline constexpr std::array<Color, PALETTE_COUNT> GAME_BGCOLORS{
    Color::bytes(183, 234, 255), Color::bytes(183, 255, 205), Color::bytes(255, 213, 214),
    Color::bytes(255, 237, 213)};
inline constexpr std::array<Color, PALETTE_COUNT> LINE_CONNECTED_COLORS{
    Color::bytes(30, 189, 255), Color::bytes(2, 206, 49), Color::bytes(255, 132, 120), Color::bytes(255, 159, 36)};
inline constexpr std::array<Color, PALETTE_COUNT> GAME_SUCCESS_BGCOLORS{
    Color::bytes(26, 36, 38), Color::bytes(2, 38, 10), Color::bytes(48, 14, 4), Color::bytes(94, 53, 1)};

inline constexpr Color TILE_OFF_COLOR = Color::bytes(72, 72, 72);

}  // namespace bm
