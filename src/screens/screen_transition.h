#pragma once
// The fade between screens, shared by every screen controller. A controller owns one,
// binds it to its overlay when its screen starts and delegates ChangeScene, Fading and
// DisableFadeImageAfterFadeIN to it.
#include <any>

#include "engine/fade_animator.h"
#include "engine/scene.h"
#include "engine/task.h"

namespace bm {

class ScreenTransition {
 public:
  // fadeImage: the overlay, active and opaque when the scene loads; fadeAnim drives its
  // alpha under its one boolean parameter ("Fade", or "FadeIn" on the main menu).
  void bind(Scene& scene, SceneObject* fadeImage, FadeAnimator* fadeAnim);

  // Waits for the fade-in to end at alpha exactly 0, then hides the overlay.
  Task DisableFadeImageAfterFadeIN();
  // Shows the overlay again and starts Fading. Once a change has begun, later calls are
  // ignored: two pending changes would race for the next scene, and the first wins.
  // `arguments` go to the next scene (Scene::arguments).
  void ChangeScene(int sceneIndex, std::any arguments = {});
  // Sets the fade parameter, waits for alpha exactly 1, then loads the scene.
  Task Fading(int sceneIndex, std::any arguments = {});
  // Loads a scene at once, without the fade-out (the game screen's next level). Counts as
  // the one change of this screen like ChangeScene.
  void LoadSceneNow(int sceneIndex, std::any arguments = {});

  // Starts the fade-in task in the bound scene: the last step of a screen's start.
  void beginFadeIn();
  bool changing() const { return changing_; }
  float alpha() const;

 private:
  Scene* scene_ = nullptr;
  SceneObject* fadeImage_ = nullptr;
  FadeAnimator* fadeAnim_ = nullptr;
  bool changing_ = false;
};

}  // namespace bm
