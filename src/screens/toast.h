#pragma once
// A short message over the screen that goes by itself ("Copied"): a dark plate with a line
// on it, shown for kSeconds; a new message replaces the one showing and starts the time anew.
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/scene.h"
#include "engine/task.h"
#include "platform/services.h"

namespace bm {

struct Toast {
  static constexpr double kSeconds = 1.6;
  SceneObject* root = nullptr;  // "toast", inactive while nothing shows
  SceneObject* text = nullptr;  // "toastText"
  std::shared_ptr<int> shown = std::make_shared<int>(0);  // messages shown so far

  bool showing() const { return root && root->activeSelf(); }
  // Shows the message in `scene` and hides it kSeconds later (unless another came meanwhile).
  void show(Scene& scene, const std::string& message) const;
};

// Built at `position` (world units), `unit` world units to the menu's one, above dialogs.
Toast makeToast(Scene& scene, Vec3 position, float unit = 1.0f);

// What a shared result's way tells the player: "Copied" when it went onto the clipboard,
// "Could not share" when there was neither a share sheet nor a clipboard; nothing for the sheet.
std::string toastFor(ShareSheet::Passed passed);

}  // namespace bm
