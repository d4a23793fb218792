#pragma once
// What one frame shows, in the order it is drawn. The engine builds it every
// frame; a renderer draws it only when it differs from the last one it drew.
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/scene_object.h"

namespace bm {

struct Sprite;

struct DrawItem {
  const Sprite* sprite = nullptr;  // a sprite item when set, else a text item
  std::string text;
  float textSize = 0;  // line height in world units
  TextLabel::Align align = TextLabel::Align::Center;
  bool bold = false;
  Affine2D world;  // object's world transform
  Color color;
  friend bool operator==(const DrawItem&, const DrawItem&) = default;
};

struct DrawList {
  Camera camera;
  int screenWidth = 0, screenHeight = 0;  // the area the scene is drawn in
  // The whole output (0: the same as the area's) and the area's top left corner in it;
  // the output outside the area shows the camera's background.
  int windowWidth = 0, windowHeight = 0, viewX = 0, viewY = 0;
  std::vector<DrawItem> items;
  // Counts the scenes loaded: where it changes, what only the screen left showed can go.
  unsigned long scene = 0;
  int outputWidth() const { return windowWidth > 0 ? windowWidth : screenWidth; }
  int outputHeight() const { return windowHeight > 0 ? windowHeight : screenHeight; }
  bool boxed() const {
    return outputWidth() != screenWidth || outputHeight() != screenHeight || viewX != 0 || viewY != 0;
  }
  bool operator==(const DrawList& o) const {
    return camera.orthographicSize == o.camera.orthographicSize && camera.background == o.camera.background &&
           camera.position == o.camera.position && screenWidth == o.screenWidth &&
           screenHeight == o.screenHeight && windowWidth == o.windowWidth && windowHeight == o.windowHeight &&
           viewX == o.viewX && viewY == o.viewY && items == o.items;
  }
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void draw(const DrawList& list) = 0;
};

}  // namespace bm
