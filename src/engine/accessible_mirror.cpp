/*
 * Decides after each frame whether the screen is worth describing again, and hands on the view
 * only when it differs from the copy kept in shown_.
 */
#include "engine/accessible_mirror.h"

#include "engine/engine.h"

namespace bm {

// Found once a scene load: the screen's controller lives as long as its scene.
AccessibleScreen* AccessibleMirror::screenOf(Engine& engine, bool& isNew) {
  isNew = false;
  if (engine.currentSceneIndex() < 0) return nullptr;
  // A scene that had no controller is searched again on each call, so one added after the load is
  // still found and reported as new.
  if (!sceneKnown_ || scene_ != engine.scenesLoaded() || !screen_) {
    AccessibleScreen* found = accessibleScreenOf(engine.scene());
    isNew = !sceneKnown_ || scene_ != engine.scenesLoaded() || found != screen_;
    sceneKnown_ = true;
    scene_ = engine.scenesLoaded();
    screen_ = found;
  }
  return screen_;
}

AccessibleMirror::Update AccessibleMirror::afterFrame(Engine& engine, bool settled) {
  Update out;
  bool newScreen = false;
  AccessibleScreen* screen = screenOf(engine, newScreen);
  const Input& in = engine.input();
  const bool input = in.anyPointerEvent() || in.backDown || !in.keysDown.empty() || !in.keysUp.empty();
  // A clock that reads earlier than the last description also counts as due.
  const bool due = engine.now() - describedAt_ >= kRefreshSeconds || engine.now() < describedAt_;
  if (shownAny_ && !newScreen && !input && !acted_ && !settled && !due && !(screen && screen->hasAnnouncements()))
    return out;
  acted_ = false;
  describedAt_ = engine.now();
  ++descriptions_;
  AccessibleView view;
  if (screen) screen->describe(view);
  out.said = std::move(view.said);
  // Emptied before the comparison, so an announcement alone does not mark the description as
  // changed.
  view.said.clear();
  if (!shownAny_ || newScreen || !(view == shown_)) {
    out.changed = true;
    out.described = screen != nullptr;
    shown_ = std::move(view);
    shownAny_ = true;
  }
  return out;
}

}  // namespace bm
