#pragma once
// Menus by keyboard, the same on every screen and dialog: Tab (Shift+Tab back) and the
// arrows move a focus ring over the buttons that a tap could reach now, in reading order
// (top row first, left to right); Enter or Space press the focused button as a finger
// would: the press goes down with the key and comes up with it, so the screen's own
// press feedback and action run exactly as for a tap. A pointer press hides the ring.
// PressFeedback owns one; a screen turns its input through PressFeedback::frameInput.
#include <functional>
#include <optional>
#include <vector>

#include "engine/input.h"
#include "engine/scene_object.h"

namespace bm {

class Engine;
class Scene;

class KeyboardFocus {
 public:
  // What a screen lets the keys do this frame.
  struct Keys {
    bool arrows = true;       // the arrows move the ring (a board cursor may want them)
    bool enterShows = true;   // Enter or Space with no ring shown shows it on the first button
  };

  void bind(Engine& engine, Scene& scene);
  // Objects the ring may stand on besides the screen's buttons (the tutorial's tiles).
  void addTarget(SceneObject* obj);
  // Narrows the ring to what the screen accepts now (the open dialog's buttons).
  std::function<bool(SceneObject*)> accept;

  // Turns the keys of this frame's input: ring moves, and Enter or Space become a press
  // and release at the focused button. The keys it used are taken out; the others stay
  // for the screen. `buttons` are the screen's buttons.
  Input frameInput(const std::vector<SceneObject*>& buttons, Keys keys);

  // The ring's object, once it was shown; "focusRing" in the scene.
  SceneObject* ring() const { return ring_; }
  SceneObject* focused() const { return focused_; }
  void hide();

  // What the ring may stand on now, in reading order.
  std::vector<SceneObject*> candidates(const std::vector<SceneObject*>& buttons) const;

 private:
  bool focusable(SceneObject* obj) const;
  void move(const std::vector<SceneObject*>& order, int step);
  void show(SceneObject* target);
  void place();
  Vec3 screenOf(const SceneObject& obj) const;

  Engine* engine_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<SceneObject*> extra_;
  SceneObject* ring_ = nullptr;
  SceneObject* focused_ = nullptr;
  // A press made by Enter or Space, waiting for its key to come up.
  std::optional<Vec3> heldAt_;
  std::optional<Key> heldKey_;
  bool releaseNext_ = false;  // its key came up in the frame of the press
};

}  // namespace bm
