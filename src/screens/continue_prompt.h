#pragma once
// "Tap to continue": the label that tells a player, once a solved board's closing
// sequence has played, that a tap anywhere goes on. Shared by the game screen and the
// tutorial; it has no collider, so it never takes a tap from what lies under it.
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/task.h"

namespace bm {

inline constexpr float kContinueFadeSeconds = 0.4f;

// An inactive white label named "continueText" at `position`.
SceneObject& makeContinueText(Scene& scene, Vec3 position, float size, int order);

// Shows the label and fades it in from clear to opaque; touches nothing else.
Task fadeInContinueText(Engine& engine, SceneObject* label, float overTime = kContinueFadeSeconds);

}  // namespace bm
