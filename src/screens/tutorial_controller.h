#pragma once
// The scripted lesson: a fixed little board whose pipes the player turns in a set order
// (tile 2 and tile 3 twice each) while a border marks the tile to tap next.
#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "engine/accessible.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"
#include "screens/turn_in_flight.h"

namespace bm {

class TutorialController : public ComponentOf<TutorialController>, public AccessibleScreen {
 public:
  static constexpr Color CONNECTED_COLOR{0.11764706f, 0.7411765f, 1.0f, 1.0f};
  static constexpr float TURN_SECONDS = 0.15f;
  static constexpr float PASSED_SECONDS = 0.8f;

  // Set by the layout.
  SceneObject *homeBt = nullptr, *nextBt = nullptr;
  SceneObject *logoText = nullptr, *guideText = nullptr;
  SceneObject* continueText = nullptr;  // "Tap to continue", faded in once the ending has played
  SceneObject* hintTipText = nullptr;  // after the lesson: where a hint is found on a level
  SceneObject* tileOrg = nullptr;
  SceneObject *tile1 = nullptr, *tile2 = nullptr, *tile3 = nullptr, *tile4 = nullptr, *tile5 = nullptr;
  SceneObject* selectedBorder = nullptr;
  const Sprite *tile1Finish = nullptr, *tile2Finish = nullptr, *tile3Finish = nullptr, *tile4Finish = nullptr,
               *tile5Finish = nullptr;
  SceneObject* board = nullptr;
  SceneObject* circle = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The running lesson.
  bool isRotating = false;
  int count2 = 0;
  int count3 = 0;
  bool isBackMouseDown = false;
  bool isSuccess = false;
  bool quickTaps = false;  // the setting, read at start: a tap during a turn ends it

  void start() override;
  void update() override;

  const PressFeedback& feedback() const { return press_; }
  // What a screen reader reads: the buttons, with their state, and an open dialog.
  void describe(AccessibleView& view) override;

 private:
  void OnHomeClick();
  void OnNextClick();
  void OnTileClick(SceneObject* go);
  Task RotateSched(SceneObject* go, int direction, float overTime, SceneObject* nextGo, bool isFinish,
                   bool isChangeSpr, const Sprite* finishSpr);
  void finishTurn(SceneObject* go, SceneObject* nextGo, bool isFinish, bool isChangeSpr, const Sprite* finishSpr);
  Task passedSched(float overTime);
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.08f);
  TurnInFlight turnInFlight_;
};

}  // namespace bm
