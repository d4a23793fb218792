#pragma once
// Button handling shared by every screen controller: resting looks captured when the
// screen starts, a visible press effect on the selected object, every button back at
// rest on release, and an action only when the release lands on the object pressed.
#include <functional>
#include <span>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "engine/scene_object.h"
#include "screens/keyboard_focus.h"

namespace bm {

class Engine;
class Scene;

class PressFeedback {
 public:
  // A press either scales the object by a factor (above 1: it grows) or moves it by an
  // offset along its own axes, in world units; the release restores what was captured
  // (scales or positions).
  static PressFeedback scaling(float factor);
  static PressFeedback offsetting(Vec3 offset);

  struct ButtonAction {
    SceneObject* button;
    std::function<void()> action;
  };

  void bind(Engine& engine, Scene& scene);
  // Captures the button's resting local scale and position now.
  void addButton(SceneObject* button);
  void clearButtons() { rest_.clear(); }

  // This frame's input as the screen should read it: the keyboard's focus ring moves over
  // the buttons, and Enter or Space on it become a pointer press and release there.
  Input frameInput(KeyboardFocus::Keys keys = {});
  KeyboardFocus focus;
  // The buttons a tap could reach now (the ones the focus ring may stand on), in reading order.
  std::vector<SceneObject*> reachable() const;

  // Every enabled collider under the pointer, topmost first (ray cast through the camera).
  std::vector<SceneObject*> hitsAtPointer() const;
  // Makes obj the selection and applies the press effect to it.
  void select(SceneObject* obj);
  // The common press: the first hit that `accept` takes becomes the selection. Returns it,
  // or null (the selection is then unchanged).
  SceneObject* press(const std::function<bool(SceneObject*)>& accept);
  // Puts every button back to its resting look.
  void restoreAll();
  // The common release: restores every button, then walks the hits at the pointer; for
  // each, the first button in `buttons` that is both the hit and the selection runs its
  // action. Returns whether an action ran. The selection stays (screens that clear it do so).
  bool release(std::span<const ButtonAction> buttons);
  // The same walk over hits already cast.
  bool dispatch(const std::vector<SceneObject*>& hits, std::span<const ButtonAction> buttons) const;

  SceneObject* selectedObj = nullptr;

  bool captured(const SceneObject* button) const;
  Vec3 restingScale(const SceneObject* button) const;
  Vec3 restingPosition(const SceneObject* button) const;

 private:
  struct Rest {
    SceneObject* button;
    Vec3 scale, position;
  };
  const Rest* restOf(const SceneObject* button) const;

  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
  bool offset_ = false;
  float factor_ = 1;
  Vec3 offsetBy_{};
  std::vector<Rest> rest_;
  // The pointer of frameInput, for the frame it was made in.
  long inputFrame_ = -1;
  Vec3 pointer_{};
};

}  // namespace bm
