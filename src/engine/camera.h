#pragma once
#include "engine/math.h"

namespace bm {

// An orthographic camera looking at the world origin along the viewing axis.
struct Camera {
  float orthographicSize = 5;  // half the visible height, in world units
  Color background{0, 0, 0, 1};
  Vec3 position{};

  // Screen pixels (origin top left, y down) to world units (y up), depth dropped.
  Vec3 screenToWorld(Vec3 screen, int screenWidth, int screenHeight) const;
  Vec3 worldToScreen(Vec3 world, int screenWidth, int screenHeight) const;
  float pixelsPerUnit(int screenHeight) const { return screenHeight / (2 * orthographicSize); }
};

}  // namespace bm
