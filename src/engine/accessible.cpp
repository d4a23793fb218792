#include "engine/accessible.h"

#include "engine/scene.h"

namespace bm {

AccessibleScreen* accessibleScreenOf(const Scene& scene) {
  for (SceneObject* obj : scene.objects())
    for (const auto& c : obj->components())
      if (auto* screen = dynamic_cast<AccessibleScreen*>(c.get())) return screen;
  return nullptr;
}

}  // namespace bm
