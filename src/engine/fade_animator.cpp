#include "engine/fade_animator.h"

#include "engine/engine.h"

namespace bm {

void FadeAnimator::setBool(const std::string& name, bool value) {
  if (name == parameter_) value_ = value;
}

// The transitions wait for alpha == 0.0f and == 1.0f exactly, so each run lands on
// its end value instead of overshooting by a fraction of a frame.
void FadeAnimator::update() {
  SpriteRenderer* sprite = object().sprite();
  if (!sprite) return;
  float dt = engine().deltaTime();
  float& alpha = sprite->color.a;
  const float fadeOut = reducedMotion_ ? 0.0f : fadeOut_;
  const float fadeIn = reducedMotion_ ? kReducedFadeSeconds : fadeIn_;
  if (value_) {
    alpha = fadeOut > 0 ? alpha + dt / fadeOut : 1.0f;
    if (alpha >= 1.0f) alpha = 1.0f;
  } else {
    alpha = fadeIn > 0 ? alpha - dt / fadeIn : 0.0f;
    if (alpha <= 0.0f) alpha = 0.0f;
  }
}

}  // namespace bm

namespace bm {

bool FadeAnimator::animating() const {
  const SpriteRenderer* sprite = object().sprite();
  return sprite && sprite->color.a != (value_ ? 1.0f : 0.0f);
}

}  // namespace bm
