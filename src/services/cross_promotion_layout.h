#pragma once
#include "engine/math.h"

namespace bm {

class CrossPromotionController;
class Scene;
class SceneObject;

// Adds the cross-promotion row (container, three icons with their pictures, all hidden
// until a bundle arrives) and its controller to a screen. `position` is the container's
// local position under `parent` (or in the world); the icons sit at local x 0.284,
// 1.126 and 1.968 of it.
CrossPromotionController& buildCrossPromotion(Scene& scene, SceneObject* parent, Vec3 position, int order = 10);

}  // namespace bm
