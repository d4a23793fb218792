#pragma once
// Reduced motion for what slides on a screen (the level chooser's pages, the game's menu): the
// slide is a cut to where it ends, and what it brought comes in by a short cross-fade.
#include <vector>

#include "engine/scene_object.h"
#include "engine/task.h"

namespace bm {

// True while the player (or the device) asks for reduced motion.
bool slidesAreCuts();

// The pictures and texts under a root (it included) come in from clear to their own alpha over
// FadeAnimator::kReducedFadeSeconds. A new fade of the same CrossFade first puts the last one's
// at their full alpha, so quick pages in a row never leave a page half clear.
class CrossFade {
 public:
  Task in(SceneObject* root);

 private:
  struct Faded {
    Color* color;
    float alpha;
  };
  void finish();
  std::vector<Faded> faded_;
  int generation_ = 0;
};

}  // namespace bm
