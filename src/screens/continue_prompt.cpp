/*
 * Builds a hidden label of zero alpha and, as a task, shows it and raises its alpha by engine
 * time, a step each frame.
 */
#include "screens/continue_prompt.h"

#include <algorithm>

#include "engine/engine.h"
#include "screens/ui_kit.h"

namespace bm {

SceneObject& makeContinueText(Scene& scene, Vec3 position, float size, int order) {
  ui::LabelSetup ls;
  ls.position = position;
  ls.size = size;
  ls.color = Color{1, 1, 1, 0};
  ls.order = order;
  ls.bold = true;
  SceneObject& label = ui::makeLabel(scene, "continueText", "Tap to continue", ls);
  label.setActive(false);
  return label;
}

Task fadeInContinueText(Engine& engine, SceneObject* label, float overTime) {
  if (!label || !label->text()) co_return;
  label->setActive(true);
  const double start = engine.now();
  for (double elapsed = 0; (elapsed = engine.now() - start) < overTime;) {
    label->text()->color.a = std::clamp(static_cast<float>(elapsed / overTime), 0.0f, 1.0f);
    co_await nextFrame();
  }
  // The loop stops before it writes the end value, and never runs when overTime is zero, so opaque
  // is set here.
  label->text()->color.a = 1;
}

}  // namespace bm
