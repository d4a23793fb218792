#pragma once
// The motions the game screen and the tutorial share: a tween over the game clock (a tile's
// quarter turn, the closing of a solved board) and the closing's pose, so both screens turn
// and close a board the same way.
#include <functional>

#include "engine/math.h"
#include "engine/scene_object.h"
#include "engine/task.h"

namespace bm {

class Engine;

// Calls step(t) at once and then once a frame, t running from 0 toward 1 over `seconds` of
// game clock; then step(1) and done().
Task tween(Engine& engine, float seconds, std::function<void(float)> step, std::function<void()> done = {});

// A solved board's closing: the success circle grows from a dot to cover the screen while
// the board shrinks to 0.9 of its size and moves to `boardTo`. Shows the circle; either
// object may be missing.
class BoardClosing {
 public:
  BoardClosing(SceneObject* circle, SceneObject* board, Vec3 boardTo);
  void apply(float t) const;

 private:
  SceneObject* circle_;
  SceneObject* board_;
  Vec3 scaleFrom_{1, 1, 1};
  Vec3 posFrom_{};
  Vec3 posTo_;
};

}  // namespace bm
