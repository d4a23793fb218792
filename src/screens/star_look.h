#pragma once
// How stars look wherever they are shown: the completion sequence, the level chooser and
// the pack selection.
#include <string>

#include "engine/scene_object.h"

namespace bm {

inline constexpr Color kStarEarned = Color::bytes(255, 190, 30);
inline constexpr Color kStarMissing{1, 1, 1, 0.35f};
// On the light buttons and cards of the navigation screens: a dark amber, 4.5:1 and more.
inline constexpr Color kStarOnButton = Color::bytes(120, 64, 0);
// On the current level's deep orange button, as its number.
inline constexpr Color kStarOnCurrent{1, 1, 1, 1};

// "★★☆" for 2 of 3; empty for 0, so a level never solved shows nothing.
std::string starRow(int earned, int of = 3);
// "★ 37 / 900"
std::string starTotal(int earned, int of);

}  // namespace bm
