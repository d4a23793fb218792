/*
 * Lets keys work a screen's buttons by turning key strokes into pointer events. Each frame
 * frameInput takes the engine's input, drops the focus if its button is out of reach, moves the
 * ring or starts a press, and returns the input with the used key strokes removed. A press is
 * remembered in heldAt_ and heldKey_ until its key comes up, so it can span many frames. bind must
 * come before frameInput, which reads the engine at once.
 */
#include "screens/keyboard_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/sprite.h"

namespace bm {

namespace {
// Buttons whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 0.3f;
// The ring stands a little outside its button.
constexpr float kRingMargin = 1.12f;
// Wider than this (width over height), a button gets the pill-shaped ring.
constexpr float kWideButton = 1.5f;

bool isArrow(Key k) { return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down; }
bool isPressKey(Key k) { return k == Key::Return || k == Key::Space; }
}  // namespace

void KeyboardFocus::bind(Engine& engine, Scene& scene) {
  engine_ = &engine;
  scene_ = &scene;
}

void KeyboardFocus::addTarget(SceneObject* obj) {
  // Null and repeated objects are ignored. Whether an added object can be reached is decided anew
  // in candidates.
  if (obj && std::find(extra_.begin(), extra_.end(), obj) == extra_.end()) extra_.push_back(obj);
}

Vec3 KeyboardFocus::screenOf(const SceneObject& obj) const {
  return engine_->worldToScreen(obj.transform().worldPosition());
}

bool KeyboardFocus::focusable(SceneObject* obj) const {
  if (!obj || obj->destroyed() || !obj->activeInHierarchy()) return false;
  if (!obj->collider() || !obj->collider()->enabled) return false;
  if (accept && !accept(obj)) return false;
  // Outside the layout area (the level chooser's other pages) is out of reach for a finger too.
  const Vec3 p = screenOf(*obj);
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine_->windowWidth()) &&
         p.y <= static_cast<float>(engine_->layoutHeight());
}

std::vector<SceneObject*> KeyboardFocus::candidates(const std::vector<SceneObject*>& buttons) const {
  std::vector<SceneObject*> out;
  // Unbound, there is no screen to measure against, so nothing can take the ring.
  if (!engine_ || !scene_) return out;
  for (const auto* list : {&buttons, &extra_})
    for (SceneObject* obj : *list)
      if (focusable(obj) && std::find(out.begin(), out.end(), obj) == out.end()) out.push_back(obj);
  std::stable_sort(out.begin(), out.end(), [](SceneObject* a, SceneObject* b) {
    const Vec3 pa = a->transform().worldPosition(), pb = b->transform().worldPosition();
    if (std::abs(pa.y - pb.y) > kRowTolerance) return pa.y > pb.y;
    return pa.x < pb.x;
  });
  return out;
}

void KeyboardFocus::hide() {
  focused_ = nullptr;
  if (ring_) ring_->setActive(false);
}

void KeyboardFocus::show(SceneObject* target) {
  focused_ = target;
  // The ring is made on first use and then reused; hide only switches it off.
  if (!ring_) {
    ring_ = &scene_->create("focusRing");
    ring_->addSprite(engine_->sprites().get("focus_ring"), Color{1, 1, 1, 1});
  }
  const Collider2D* box = target->collider();
  const bool wide = box && box->height > 0 && box->width / box->height > kWideButton;
  // Chosen at each show, since the ring may pass from a round button to a wide one. It has to be
  // set before place, which scales by the sprite's size.
  ring_->sprite()->sprite = engine_->sprites().get(wide ? "focus_ring_wide" : "focus_ring");
  ring_->setActive(true);
  place();
}

void KeyboardFocus::move(const std::vector<SceneObject*>& order, int step) {
  if (order.empty()) return;
  const auto at = std::find(order.begin(), order.end(), focused_);
  // With no ring shown, a forward step enters at the first button and a backward step at the last.
  if (!focused_ || at == order.end()) {
    show(step > 0 ? order.front() : order.back());
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  // Adding n keeps the index from going negative: with 4 buttons, -1 from index 0 gives (0 - 1 +
  // 4) % 4 = 3, and +1 from index 3 gives 0.
  const std::ptrdiff_t next = ((at - order.begin()) + step % n + n) % n;
  show(order[static_cast<std::size_t>(next)]);
}

void KeyboardFocus::place() {
  if (!ring_ || !focused_) return;
  const Transform& t = focused_->transform();
  const Vec3 scale = t.lossyScale();
  const Collider2D* box = focused_->collider();
  const Sprite* look = ring_->sprite() ? ring_->sprite()->sprite : nullptr;
  // A missing or zero size counts as 1, so the divisions below stay defined.
  const float w = look && look->width > 0 ? look->width : 1, h = look && look->height > 0 ? look->height : 1;
  // A mirrored button has a negative scale; only its size matters here.
  const float bw = std::abs(box->width * scale.x), bh = std::abs(box->height * scale.y);
  if (box->height > 0 && box->width / box->height > kWideButton) {
    // The pill ring keeps its own proportions, fitted to the button's height.
    const float k = bh * kRingMargin / h;
    // The height's scale is the least the width may get, so the ring stretches for a long button
    // but is never squeezed narrower than its own shape.
    ring_->transform().setLocalScale({std::max(k, bw * kRingMargin / w), k, 1});
  } else {
    // Round buttons and tiles get the round ring: the larger side sets both.
    const float side = std::max(bw, bh) * kRingMargin;
    ring_->transform().setLocalScale({side / w, side / h, 1});
  }
  const Vec3 at = t.worldPosition();
  ring_->transform().setLocalPosition({at.x, at.y, at.z - 0.01f});
  const SpriteRenderer* under = focused_->sprite();
  // One above the button's own sprite; a button without a sprite counts as order 0.
  ring_->sprite()->order = (under ? under->order : 0) + 1;
}

Input KeyboardFocus::frameInput(const std::vector<SceneObject*>& buttons, Keys keys) {
  Input in = engine_->input();
  if (in.anyPointerEvent()) {  // a finger or the mouse: the ring goes, and so does a key's press
    hide();
    heldAt_.reset();
    heldKey_.reset();
    releaseNext_ = false;
    return in;
  }
  bool pointerBusy = false;  // one pointer event a frame, as a finger makes them
  // The key went down and up within the last frame, so the release held back then is sent now,
  // before any new press.
  if (releaseNext_ && heldAt_) {
    in.pointerUp = true;
    in.pointerScreen = *heldAt_;
    heldAt_.reset();
    heldKey_.reset();
    releaseNext_ = false;
    pointerBusy = true;
  }

  const std::vector<SceneObject*> order = candidates(buttons);
  // Done before the keys are read, so Enter cannot press a button that has just become
  // unreachable. It also means that a focused object has a collider, which place relies on.
  if (focused_ && std::find(order.begin(), order.end(), focused_) == order.end()) hide();

  std::vector<KeyStroke> left;
  for (const KeyStroke& stroke : in.keysDown) {
    const Key k = stroke.key;
    if (k == Key::Tab) {
      move(order, stroke.mods.shift ? -1 : 1);
    } else if (keys.arrows && isArrow(k)) {
      // Arrows step through the reading order, not by position: Down goes to the next button, even
      // one in the same row.
      move(order, k == Key::Right || k == Key::Down ? 1 : -1);
    } else if (isPressKey(k) && focused_ && !pointerBusy && !heldAt_) {
      // The point is kept for the release, which lands where the press did even if the ring moves
      // on meanwhile.
      heldAt_ = screenOf(*focused_);
      heldKey_ = k;
      in.pointerDown = true;
      in.pointerScreen = *heldAt_;
      pointerBusy = true;
    } else if (isPressKey(k) && !focused_ && keys.enterShows && !order.empty()) {
      show(order.front());
    } else {
      // Strokes with no use here, such as a second press key while one is held, stay for the
      // screen.
      left.push_back(stroke);
    }
  }
  in.keysDown = std::move(left);

  for (Key k : in.keysUp) {
    // Only the key that made the press can end it. After a pointer event has cleared heldKey_, its
    // coming up does nothing.
    if (!heldKey_ || k != *heldKey_) continue;
    if (in.pointerDown) {
      releaseNext_ = true;  // the press has its frame to itself
    } else if (!pointerBusy) {
      in.pointerUp = true;
      in.pointerScreen = *heldAt_;
      heldAt_.reset();
      heldKey_.reset();
    }
  }
  // Reads as held from the frame of the press on; in the frame of the release heldAt_ is already
  // empty.
  in.pointerHeld = in.pointerHeld || heldAt_.has_value();
  // Runs each frame so that the ring follows a button that moves or changes size.
  place();
  return in;
}

}  // namespace bm
