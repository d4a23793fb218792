#pragma once
// The level chooser: every level of the current pack as a numbered button, on pages of
// 42 (6 columns by 7 rows) that slide sideways under one common parent.
#include <vector>

#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "engine/accessible.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"

namespace bm {

class ChooseLevelController : public ComponentOf<ChooseLevelController>, public AccessibleScreen {
 public:
  static constexpr float MAX_X = 38.0f;
  static constexpr float MAX_Y = 61.2f;
  static constexpr float PAGE_SPACE = 123.0f;
  static constexpr float GRID_STEP = 15.2f;
  static constexpr int PAGE_SIZE = 42;
  static constexpr int COLUMNS = 6;

  // Set by the layout.
  SceneObject* levelButtonTemplate = nullptr;
  SceneObject* board = nullptr;
  SceneObject* nextBt = nullptr;
  SceneObject* previewBt = nullptr;
  SceneObject* BackBt = nullptr;
  SceneObject* playBt = nullptr;
  SceneObject* packText = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The running screen.
  std::vector<SceneObject*> buttons;  // entry i is level i + 1
  std::vector<Vec3> buttonScls;
  int currentPage = 0;
  int maxPage = 1;

  void start() override;
  void update() override;

  const PressFeedback& feedback() const { return press_; }
  // What a screen reader reads: the buttons, with their state, and an open dialog.
  void describe(AccessibleView& view) override;

 private:
  void onBackClick();
  void onPlayClick();
  void onNextClick();
  void onePreviewClick();
  void onButtonClick(SceneObject* go);
  void slideToCurrentPage();
  Task MoveObject(SceneObject* go, Vec3 source, Vec3 target, float overTime);
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.15f);
};

}  // namespace bm
