#pragma once
// Components that keep a layout true to the window it is shown in, also after the window
// changes shape (a phone turned, a window resized): an anchor that holds an object at an
// edge of the layout area, and a sheet that covers the whole window.
#include <functional>
#include <string>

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

// Grows its object (a holder round a button or a dialog) on an upright window whose scale
// would show a measure of it (a button's width, a dialog's text height, in world units)
// smaller than `points` points: a finger's 48, a reader's 12. Larger windows leave it as the
// design made it; on a wide window the WideSlot above it sets the size.
class AtLeastPoints : public ComponentOf<AtLeastPoints> {
 public:
  AtLeastPoints(float designSize, float points) : designSize_(designSize), points_(points) {}
  void awake() override { apply(); }
  void update() override { apply(); }
  void apply();

 private:
  float designSize_, points_;
  int width_ = -1, height_ = -1;
};
// Puts a holder with AtLeastPoints in the object's place (the object at its middle).
SceneObject& holdAtLeast(Scene& scene, SceneObject& object, float designSize, float points);

// The layout area (the window less the banner's strip) in world units.
struct LayoutArea {
  float left = 0, right = 0, top = 0, bottom = 0;
  float width() const { return right - left; }
  float height() const { return top - bottom; }
  float centreX() const { return (left + right) / 2; }
};
LayoutArea layoutArea(const Scene& scene);
// A layout area at least 4:3 wide (a phone turned, a desktop window): the screens set the
// parts of their upright design side by side there, larger than the upright design's scale
// would show them in its 3:4 middle.
bool wideLayout(const Engine& engine);

// Holds a part of a screen (its children keep the positions the upright design gives them).
// Upright it does nothing; on a wide layout area it shows the design's point `sliceCentre`
// at the place `place` gives for the area, at that place's scale. Placed again whenever
// the window changes shape.
class WideSlot : public ComponentOf<WideSlot> {
 public:
  struct Place {
    float x = 0, y = 0, scale = 1;
  };
  using Placement = std::function<Place(const LayoutArea&)>;
  WideSlot(Vec3 sliceCentre, Placement place) : sliceCentre_(sliceCentre), place_(std::move(place)) {}
  void awake() override { apply(); }
  void update() override { apply(); }
  void apply();
  // Places it again at once (its placement reads something that changed).
  void refresh();

 private:
  Vec3 sliceCentre_;
  Placement place_;
  int width_ = -1, height_ = -1;  // the layout area last placed for
};

// The place that fits a design box of the given half width and half height into a region of
// the layout area (centre and half sizes in world units), scaled no more than `maxScale`.
WideSlot::Place fitBox(float halfWidth, float halfHeight, float regionX, float regionY, float regionHalfWidth,
                       float regionHalfHeight, float maxScale);

// The place that fits a design box into the left or the right half of a wide layout area,
// for a screen that sets two parts of its design side by side.
WideSlot::Place inHalf(const LayoutArea& a, bool right, float halfWidth, float halfHeight, float maxScale);

// An empty object with a WideSlot, for the parts of a screen to be moved into.
SceneObject& makeWideSlot(Scene& scene, std::string name, Vec3 sliceCentre, WideSlot::Placement place);
// Moves the objects (roots laid out in design positions) into a slot, keeping those positions.
void moveInto(SceneObject& slot, std::initializer_list<SceneObject*> objects);
// A dialog's slot: on a wide layout area the dialog (its root and the panel under it)
// grows in the middle, as far as the area lets its panel, at the panel's size when placed.
SceneObject& makeWideDialogSlot(Scene& scene, SceneObject& root, const SceneObject& panel, float maxScale);

}  // namespace bm::ui
