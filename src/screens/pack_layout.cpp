// Placeholder until the screen is built.
#include "platform/engine/scene.h"
#include "screens/scenes.h"

namespace bm {
void buildPackScene(Scene& scene) { scene.create("placeholder"); }
}  // namespace bm
