/*
 * Searches a scene's objects in order for the first component that is an AccessibleScreen and has
 * it describe the shown scene, while an index below zero counts as no screen.
 */
#include "engine/accessible.h"

#include "engine/engine.h"
#include "engine/scene.h"

namespace bm {

AccessibleScreen* accessibleScreenOf(const Scene& scene) {
  for (SceneObject* obj : scene.objects())
    for (const auto& c : obj->components())
      if (auto* screen = dynamic_cast<AccessibleScreen*>(c.get())) return screen;
  return nullptr;
}

bool describeShownScreen(Engine& engine, AccessibleView& view) {
  AccessibleScreen* screen = engine.currentSceneIndex() >= 0 ? accessibleScreenOf(engine.scene()) : nullptr;
  if (!screen) return false;
  screen->describe(view);
  return true;
}

}  // namespace bm
