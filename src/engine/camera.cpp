/*
 * Converts between pixels and world units with the half height as the scale on both axes, so units
 * stay square: at size 5 on an 800 pixel high screen, 80 pixels are one unit.
 */
#include "engine/camera.h"

namespace bm {

Vec3 Camera::screenToWorld(Vec3 screen, int screenWidth, int screenHeight) const {
  float halfW = screenWidth / 2.0f, halfH = screenHeight / 2.0f;
  return {position.x + (screen.x - halfW) / halfH * orthographicSize,
          position.y + (halfH - screen.y) / halfH * orthographicSize, 0};
}

Vec3 Camera::worldToScreen(Vec3 world, int screenWidth, int screenHeight) const {
  float halfW = screenWidth / 2.0f, halfH = screenHeight / 2.0f;
  return {halfW + (world.x - position.x) / orthographicSize * halfH,
          halfH - (world.y - position.y) / orthographicSize * halfH, 0};
}

}  // namespace bm
