#pragma once
// Components that keep a layout true to the window it is shown in, also after the window
// changes shape (a phone turned, a window resized): an anchor that holds an object at an
// edge of the layout area, and a sheet that covers the whole window.
#include "engine/scene_object.h"

namespace bm::ui {

// Holds its object's local y at the layout area's top or bottom edge plus an offset. The
// controls under it keep their own local positions, so press feedback that moves or
// scales them is untouched.
class EdgeAnchor : public ComponentOf<EdgeAnchor> {
 public:
  enum class Edge { Top, Bottom };
  EdgeAnchor() = default;
  EdgeAnchor(Edge edge, float offset) : edge_(edge), offset_(offset) {}
  void awake() override { apply(); }
  void update() override { apply(); }
  void apply();

 private:
  Edge edge_ = Edge::Bottom;
  float offset_ = 0;
};

// Scales its object's sprite to cover the window three times over in both directions, so
// a sheet centred anywhere near the view covers it.
class CoverWindow : public ComponentOf<CoverWindow> {
 public:
  void awake() override { apply(); }
  void update() override { apply(); }
  void apply();

 private:
  int width_ = 0, height_ = 0;  // the window last covered
};

}  // namespace bm::ui
