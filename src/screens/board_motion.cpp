/*
 * Runs timed motions on the engine's clock. tween() drives any step function frame by frame, and
 * BoardClosing supplies one pose for each t.
 */
#include "screens/board_motion.h"

#include "engine/engine.h"

namespace bm {

Task tween(Engine& engine, float seconds, std::function<void(float)> step, std::function<void()> done) {
  const double start = engine.now();
  // With zero seconds the loop is skipped, so nothing is divided by zero and the final step still
  // runs.
  while (engine.now() < start + seconds) {
    step(static_cast<float>((engine.now() - start) / seconds));
    co_await nextFrame();
  }
  step(1.0f);
  if (done) done();
}

namespace {
constexpr Vec3 kCircleFrom{0.1f, 0.1f, 1}, kCircleTo{14, 14, 1};
constexpr Vec3 kBoardScaleTo{0.9f, 0.9f, 1};
}  // namespace

BoardClosing::BoardClosing(SceneObject* circle, SceneObject* board, Vec3 boardTo)
    : circle_(circle), board_(board), posTo_(boardTo) {
  if (circle_) circle_->setActive(true);
  if (board_) {
    // The start pose is taken once here, so build this with the board at rest.
    scaleFrom_ = board_->transform().localScale();
    posFrom_ = board_->transform().localPosition();
  }
}

void BoardClosing::apply(float t) const {
  if (board_) {
    board_->transform().setLocalScale(lerp(scaleFrom_, kBoardScaleTo, t));
    board_->transform().setLocalPosition(lerp(posFrom_, posTo_, t));
  }
  if (circle_) circle_->transform().setLocalScale(lerp(kCircleFrom, kCircleTo, t));
}

}  // namespace bm
