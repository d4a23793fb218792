/*
 * Tracks a set of buttons with the look they had when added, shows a press on one of them, and
 * runs an action only when the release hits that same object. A press casts the pointer into the
 * scene, stores the hit in selectedObj and scales or shifts it. A release restores the captured
 * looks, then matches a new cast against the caller's table. Keyboard presses take the same path
 * through frameInput, whose pointer is kept for that frame's casts. bind must come before
 * frameInput, which uses the engine unchecked.
 */
#include "screens/press_feedback.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"

namespace bm {

PressFeedback PressFeedback::scaling(float factor) {
  PressFeedback p;
  p.factor_ = factor;
  return p;
}

PressFeedback PressFeedback::offsetting(Vec3 offset) {
  PressFeedback p;
  p.offset_ = true;
  p.offsetBy_ = offset;
  return p;
}

void PressFeedback::bind(Engine& engine, Scene& scene) {
  engine_ = &engine;
  scene_ = &scene;
  focus.bind(engine, scene);
}

Input PressFeedback::frameInput(KeyboardFocus::Keys keys) {
  std::vector<SceneObject*> buttons;
  buttons.reserve(rest_.size());
  for (const Rest& r : rest_) buttons.push_back(r.button);
  Input in = focus.frameInput(buttons, keys);
  // Stamps the pointer with its frame, so that hitsAtPointer uses a position made from the
  // keyboard during this frame and falls back to the engine's own pointer in later ones.
  inputFrame_ = engine_->frameCount();
  pointer_ = in.pointerScreen;
  return in;
}

std::vector<SceneObject*> PressFeedback::reachable() const {
  std::vector<SceneObject*> buttons;
  buttons.reserve(rest_.size());
  for (const Rest& r : rest_) buttons.push_back(r.button);
  return focus.candidates(buttons);
}

void PressFeedback::addButton(SceneObject* button) {
  if (!button) return;
  Vec3 scale = button->transform().localScale();
  Vec3 pos = button->transform().localPosition();
  // Adding a button again overwrites its entry: the look it has at that moment becomes the resting
  // one, so don't add it while its press effect shows.
  for (auto& r : rest_)
    if (r.button == button) {
      r.scale = scale;
      r.position = pos;
      return;
    }
  rest_.push_back({button, scale, pos});
}

std::vector<SceneObject*> PressFeedback::hitsAtPointer() const {
  if (!engine_ || !scene_) return {};
  const Vec3 screen = inputFrame_ == engine_->frameCount() ? pointer_ : engine_->input().pointerScreen;
  Vec3 world = engine_->screenToWorld(screen);
  world.z = 0;
  return scene_->overlapPoint(world);
}

void PressFeedback::select(SceneObject* obj) {
  selectedObj = obj;
  if (!obj) return;
  Transform& t = obj->transform();
  if (offset_) {
    // The nudge follows the object's own axes and is measured in world units, whatever
    // the scale of the object or of its parents.
    const double rad = static_cast<double>(t.worldRotation()) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    const Vec3 w = t.worldPosition();
    // Turns the offset by the object's world angle. For (0.03, -0.03) and 90 degrees, c is 0 and s
    // is 1, so the object moves by (0.03, 0.03).
    t.setWorldPosition({w.x + offsetBy_.x * c - offsetBy_.y * s, w.y + offsetBy_.x * s + offsetBy_.y * c,
                        w.z + offsetBy_.z});
  } else {
    Vec3 s = t.localScale();
    // Multiplies the current scale, not the captured one: two selections without a restore between
    // them compound, so a factor of 1.1 gives 1.21.
    t.setLocalScale({s.x * factor_, s.y * factor_, s.z * factor_});
  }
}

SceneObject* PressFeedback::press(const std::function<bool(SceneObject*)>& accept) {
  for (SceneObject* hit : hitsAtPointer()) {
    if (!hit->collider()) continue;
    if (accept && !accept(hit)) continue;
    select(hit);
    return hit;
  }
  return nullptr;
}

void PressFeedback::restoreAll() {
  // Only objects passed to addButton come back; a selected object that was never added keeps its
  // press effect.
  for (auto& r : rest_) {
    if (offset_)
      r.button->transform().setLocalPosition(r.position);
    else
      r.button->transform().setLocalScale(r.scale);
  }
}

bool PressFeedback::release(std::span<const ButtonAction> buttons) {
  // Restoring comes before the cast, so the release is tested against the buttons at rest, not
  // where the press put them.
  restoreAll();
  return dispatch(hitsAtPointer(), buttons);
}

bool PressFeedback::dispatch(const std::vector<SceneObject*>& hits, std::span<const ButtonAction> buttons) const {
  if (!selectedObj) return false;
  for (SceneObject* hit : hits) {
    if (!hit->collider()) continue;
    for (const auto& b : buttons) {
      if (b.button == hit && b.button == selectedObj) {
        // A matching entry with an empty action still ends the walk and returns true.
        if (b.action) b.action();
        return true;
      }
    }
  }
  return false;
}

const PressFeedback::Rest* PressFeedback::restOf(const SceneObject* button) const {
  for (auto& r : rest_)
    if (r.button == button) return &r;
  return nullptr;
}

bool PressFeedback::captured(const SceneObject* button) const { return restOf(button) != nullptr; }

Vec3 PressFeedback::restingScale(const SceneObject* button) const {
  const Rest* r = restOf(button);
  return r ? r->scale : Vec3{1, 1, 1};
}

Vec3 PressFeedback::restingPosition(const SceneObject* button) const {
  const Rest* r = restOf(button);
  return r ? r->position : Vec3{};
}

}  // namespace bm
