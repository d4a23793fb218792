#pragma once
// The halvings a picture is kept at: level k is the picture halved k times, the one drawn at a
// size on screen the smallest that is still at least that size.
#include <algorithm>

namespace bm {

inline constexpr double kLargePicture = 1 << 18;  // pixels: a megabyte decoded

// The smallest halving of a width x height picture that is still at least its size on screen,
// `ratio` times smaller than the picture.
inline int halvingLevel(int width, int height, float ratio) {
  int level = 0;
  while (ratio >= float(2 << level) && (width >> (level + 1)) >= 1 && (height >> (level + 1)) >= 1) ++level;
  return level;
}

// The halving of a width x height picture drawn at screenW x screenH.
inline int levelOnScreen(int width, int height, float screenW, float screenH) {
  return halvingLevel(width, height, std::min(width / std::max(screenW, 1.0f), height / std::max(screenH, 1.0f)));
}

}  // namespace bm
