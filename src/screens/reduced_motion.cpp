/*
 * Brings the sprites and texts under a root from clear to their own alpha, one step a frame, in a
 * coroutine. Each start finishes the previous fade before it reads any alpha, or a half-faded
 * value would be recorded as the target.
 */
#include "screens/reduced_motion.h"

#include "engine/engine.h"
#include "engine/fade_animator.h"
#include "engine/scene.h"

namespace bm {

bool slidesAreCuts() { return FadeAnimator::reducedMotion(); }

// faded_ points straight into the components' colours, so the faded objects must stay alive until
// this has run.
void CrossFade::finish() {
  for (const Faded& f : faded_) f.color->a = f.alpha;
  faded_.clear();
}

Task CrossFade::in(SceneObject* root) {
  finish();
  if (!root) co_return;
  const int mine = ++generation_;
  auto collect = [this](auto& self, SceneObject& o) -> void {
    if (SpriteRenderer* s = o.sprite()) faded_.push_back({&s->color, s->color.a});
    if (TextLabel* t = o.text()) faded_.push_back({&t->color, t->color.a});
    for (Transform* child : o.transform().children()) self(self, child->object());
  };
  collect(collect, *root);
  Engine& engine = root->scene().engine();
  const double start = engine.now();
  for (;;) {
    if (generation_ != mine) co_return;  // a later fade took over (and finished this one)
    const double t = (engine.now() - start) / FadeAnimator::kReducedFadeSeconds;
    if (t >= 1) {
      finish();
      co_return;
    }
    for (const Faded& f : faded_) f.color->a = f.alpha * static_cast<float>(t);
    co_await nextFrame();
  }
}

}  // namespace bm
