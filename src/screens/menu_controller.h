#pragma once
// The main menu, the first screen: loads the whole stored state and the level lists each
// time it starts, shows the current pack's progress, and leads to play, help and rating.
#include <string>

#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "screens/navigation_style.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"

namespace bm {

class CrossPromotionController;

class MenuController : public ComponentOf<MenuController> {
 public:
  static constexpr Color TOAST_FAILED_COLOR = nav::kToastFailed;
  static constexpr Color TOAST_SUCCESS_COLOR = nav::kToastSuccess;

  // Set by the layout. The level lists are read from the levels folder when the screen
  // starts, so x5 ... x9 hold the texts of the latest start.
  std::string x5, x6, x7, x8, x9;
  SceneObject *playBt = nullptr, *HelpBt = nullptr, *rateBt = nullptr, *musicBt = nullptr, *soundBt = nullptr;
  SceneObject *fbShareBt = nullptr, *fbInviteBt = nullptr;
  SceneObject *levelText = nullptr, *passedText = nullptr, *packText = nullptr;
  // The daily puzzle's card: its size today, and whether it is solved and the streak.
  SceneObject *dailyBt = nullptr, *dailyText = nullptr, *dailyStateText = nullptr;
  const Sprite *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;
  SceneObject *alertDialog = nullptr, *alertText = nullptr, *alertCloseBt = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;
  CrossPromotionController* crossPromotion = nullptr;  // present when a server is configured

  void awake() override;
  void start() override;
  void update() override;

  void ToastFailed(const std::string& message);
  void ToastSuccess(const std::string& message);

  const PressFeedback& feedback() const { return press_; }

 private:
  void readLevelLists();
  void UpdateLevelTexts();
  void UpdateSoundUI();
  void UpdateMusicUI();
  void UpdateDailyTexts();
  void OnPlayClick();
  void OnDailyClick();
  void OnHelpClick();
  void OnRateClick();
  void OnMusicClick();
  void OnSoundClick();
  void OnAlertCloseClick();
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.025f);
};

}  // namespace bm
