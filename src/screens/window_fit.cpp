/*
 * Refits objects to the window from their update calls. EdgeAnchor compares positions each time,
 * while CoverWindow, AtLeastPoints and WideSlot remember the size they last handled and return
 * early until it changes. On an upright layout AtLeastPoints may enlarge its holder and WideSlot
 * rests at identity; on a wide one the holder goes back to scale 1 and the slot moves and scales
 * its children through its placement function. The free functions compute those placements and
 * build the holders and slots.
 */
#include "screens/window_fit.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/ui_kit.h"

namespace bm::ui {

void EdgeAnchor::apply() {
  const Scene& s = scene();
  Transform& t = object().transform();
  Vec3 p = t.localPosition();
  // A world height is written as a local one, so the anchor must not sit under a parent that moves
  // or scales it.
  p.y = (edge_ == Edge::Top ? topEdge(s) : bottomEdge(s)) + offset_;
  if (!(p == t.localPosition())) t.setLocalPosition(p);
}

void CoverWindow::apply() {
  const Engine& e = engine();
  if (e.windowWidth() == width_ && e.windowHeight() == height_) return;
  width_ = e.windowWidth();
  height_ = e.windowHeight();
  const SpriteRenderer* r = object().sprite();
  if (!r || !r->sprite) return;
  const float sw = r->sprite->width > 0 ? r->sprite->width : 1, sh = r->sprite->height > 0 ? r->sprite->height : 1;
  const Scene& s = scene();
  object().transform().setLocalScale({3 * windowWorldWidth(s) / sw, 3 * windowWorldHeight(s) / sh, 1});
}

void AtLeastPoints::apply() {
  const Engine& e = engine();
  // The layout height is compared, not the window's, because wideLayout depends on it and it can
  // change while the window does not.
  if (e.windowWidth() == width_ && e.layoutHeight() == height_) return;
  width_ = e.windowWidth();
  height_ = e.layoutHeight();
  const float ppu = scene().camera().pixelsPerUnit(e.screenHeight());
  // Both are in pixels: a 1 unit button at 40 pixels per unit shows 40, and 48 points at 1 pixel
  // per point want 48, so k is 48.01 / 40, about 1.2.
  const float shown = designSize_ * ppu, wanted = points_ * e.pixelsPerPoint();
  // A hundredth of a point over, so that rounding never leaves it under.
  const float k = !wideLayout(e) && shown > 0 && shown < wanted ? (wanted + 0.01f) / shown : 1.0f;
  object().transform().setLocalScale({k, k, 1});
}

SceneObject& holdAtLeast(Scene& scene, SceneObject& object, float designSize, float points) {
  Transform& t = object.transform();
  SceneObject& holder = scene.create(object.name() + "Fit");
  // The holder takes over the object's parent before the object is moved under the holder;
  // afterwards t.parent() would be the holder itself. The object keeps its z and goes to x and y
  // 0, so growth spreads from its middle.
  holder.transform().setParent(t.parent(), false);
  const Vec3 at = t.localPosition();
  holder.transform().setLocalPosition({at.x, at.y, 0});
  t.setParent(&holder.transform(), false);
  t.setLocalPosition({0, 0, at.z});
  holder.add<AtLeastPoints>(designSize, points).apply();
  return holder;
}

LayoutArea layoutArea(const Scene& s) {
  const float halfWidth = windowWorldWidth(s) / 2, x = s.camera().position.x;
  return {x - halfWidth, x + halfWidth, topEdge(s), bottomEdge(s)};
}

bool wideLayout(const Engine& e) {
  // Cross-multiplied in 64 bits, so the 4:3 limit is exact and cannot overflow: 1600 by 1200 is
  // wide, 1599 by 1200 is not.
  return static_cast<long long>(e.windowWidth()) * 3 >= static_cast<long long>(e.layoutHeight()) * 4 &&
         e.layoutHeight() > 0;
}

void WideSlot::refresh() {
  // No window has width -1, so apply cannot take its early return.
  width_ = -1;
  apply();
}

void WideSlot::apply() {
  const Engine& e = engine();
  if (e.windowWidth() == width_ && e.layoutHeight() == height_) return;
  width_ = e.windowWidth();
  height_ = e.layoutHeight();
  Transform& t = object().transform();
  if (!wideLayout(e) || !place_) {
    // Back to identity, which undoes an earlier wide placement when the window turns upright.
    t.setLocalPosition({0, 0, 0});
    t.setLocalScale({1, 1, 1});
    return;
  }
  const Place p = place_(layoutArea(scene()));
  // A child at c shows at position + scale * c, so the slice centre is subtracted at scale: for
  // place 4, scale 1.5 and centre 2 the slot goes to 1, and 1 + 1.5 * 2 = 4.
  t.setLocalPosition({p.x - p.scale * sliceCentre_.x, p.y - p.scale * sliceCentre_.y, 0});
  t.setLocalScale({p.scale, p.scale, 1});
}

WideSlot::Place fitBox(float halfWidth, float halfHeight, float regionX, float regionY, float regionHalfWidth,
                       float regionHalfHeight, float maxScale) {
  // The tighter axis decides: half sizes 2 by 3 in a region of 3 by 6 allow 1.5 and 2, so 1.5
  // unless maxScale is lower. The tiny floor keeps a box of no size from dividing by zero.
  const float k = std::min({regionHalfWidth / std::max(halfWidth, 1e-6f), regionHalfHeight / std::max(halfHeight, 1e-6f),
                            maxScale});
  return {regionX, regionY, k};
}

WideSlot::Place inHalf(const LayoutArea& a, bool right, float halfWidth, float halfHeight, float maxScale) {
  // A quarter of the width is both the half width of one half and the distance of its centre from
  // the outer side. An area 16 by 9 gives a region of half sizes 3.76 by 4.23, which leaves a
  // margin.
  const float quarter = a.width() / 4;
  return fitBox(halfWidth, halfHeight, right ? a.right - quarter : a.left + quarter, (a.top + a.bottom) / 2,
                0.94f * quarter, 0.47f * a.height(), maxScale);
}

void moveInto(SceneObject& slot, std::initializer_list<SceneObject*> objects) {
  for (SceneObject* o : objects)
    if (o) o->transform().setParent(&slot.transform(), false);
}

SceneObject& makeWideDialogSlot(Scene& scene, SceneObject& root, const SceneObject& panel, float maxScale) {
  const Vec3 centre = root.transform().localPosition() + panel.transform().localPosition();
  const SceneObject* shown = &panel;
  // The lambda keeps a pointer to the panel, so the panel must outlive the slot. It reads the
  // panel's sprite and scale at each placement; after resizing the panel, call refresh() on the
  // slot.
  SceneObject& slot = makeWideSlot(scene, root.name() + "Slot", centre, [shown, maxScale](const LayoutArea& a) {
    const Sprite* look = shown->sprite() ? shown->sprite()->sprite : nullptr;
    const Vec3 k = shown->transform().localScale();
    const float hw = look ? look->width * k.x / 2 : 1, hh = look ? look->height * k.y / 2 : 1;
    return fitBox(hw, hh, a.centreX(), (a.top + a.bottom) / 2, 0.48f * a.width(), 0.48f * a.height(), maxScale);
  });
  root.transform().setParent(&slot.transform(), false);
  return slot;
}

SceneObject& makeWideSlot(Scene& scene, std::string name, Vec3 sliceCentre, WideSlot::Placement place) {
  SceneObject& slot = scene.create(std::move(name));
  slot.add<WideSlot>(sliceCentre, std::move(place)).apply();
  return slot;
}

}  // namespace bm::ui
