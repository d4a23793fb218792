/*
 * Drives the fade at both ends of a screen and admits one scene change per bind. ChangeScene and
 * LoadSceneNow share changing_, which stays set until bind clears it, so whichever comes first
 * wins and later calls are dropped. Without a bound scene both do nothing.
 */
#include "screens/screen_transition.h"

#include "engine/engine.h"

namespace bm {

void ScreenTransition::bind(Scene& scene, SceneObject* fadeImage, FadeAnimator* fadeAnim) {
  scene_ = &scene;
  fadeImage_ = fadeImage;
  fadeAnim_ = fadeAnim;
  changing_ = false;
}

float ScreenTransition::alpha() const {
  // A missing overlay reads as fully clear, so the fade-in's condition holds from the start, and
  // only Fading needs its own test for one.
  if (!fadeImage_ || !fadeImage_->sprite()) return 0.0f;
  return fadeImage_->sprite()->color.a;
}

Task ScreenTransition::DisableFadeImageAfterFadeIN() {
  co_await until([this] { return alpha() == 0.0f; });
  if (fadeImage_) fadeImage_->setActive(false);
}

void ScreenTransition::beginFadeIn() {
  if (scene_) scene_->start(DisableFadeImageAfterFadeIN());
}

void ScreenTransition::ChangeScene(int sceneIndex, std::any arguments) {
  if (changing_ || !scene_) return;
  changing_ = true;
  if (fadeImage_) fadeImage_->setActive(true);
  scene_->start(Fading(sceneIndex, std::move(arguments)));
}

Task ScreenTransition::Fading(int sceneIndex, std::any arguments) {
  if (fadeAnim_) fadeAnim_->setBool(fadeAnim_->parameter(), true);
  // Without an overlay there is nothing to wait for.
  if (fadeImage_ && fadeImage_->sprite()) co_await until([this] { return alpha() == 1.0f; });
  scene_->engine().loadScene(sceneIndex, std::move(arguments));
}

void ScreenTransition::LoadSceneNow(int sceneIndex, std::any arguments) {
  if (changing_ || !scene_) return;
  changing_ = true;
  scene_->engine().loadScene(sceneIndex, std::move(arguments));
}

}  // namespace bm
