// Placeholder until the screen is built.
#include "platform/engine/scene.h"
#include "screens/scenes.h"

namespace bm {
void buildMenuScene(Scene& scene) { scene.create("placeholder"); }
}  // namespace bm
