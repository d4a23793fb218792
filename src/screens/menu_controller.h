#pragma once
// The main menu, the first screen: loads the whole stored state and the level lists each
// time it starts, shows the current pack's progress, and leads to play, help and rating;
// Share hands on the game's link, Invite runs the friend invites of the unlock dialog.
#include <string>

#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "screens/navigation_style.h"
#include "engine/accessible.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"
#include "screens/settings_dialog.h"
#include "screens/toast.h"
#include "services/invite_flow.h"

namespace bm {

class CrossPromotionController;

class MenuController : public ComponentOf<MenuController>, public InviteScreen, public AccessibleScreen {
 public:
  MenuController() = default;
  MenuController(const MenuController&) = default;
  ~MenuController() override;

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
  SceneObject* dailyCardShareBt = nullptr;  // on the card once today's board is solved: shares its result
  Toast toast;                              // "Copied" once a result went onto the clipboard
  const Sprite *soundOn = nullptr, *soundOff = nullptr, *musicOn = nullptr, *musicOff = nullptr;
  SceneObject *alertDialog = nullptr, *alertText = nullptr, *alertCloseBt = nullptr;
  SceneObject* settingsBt = nullptr;  // the gear: opens the settings dialog
  SceneObject* statsBt = nullptr;     // opens the statistics
  SettingsDialog settings;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;
  CrossPromotionController* crossPromotion = nullptr;  // present when a server is configured

  void awake() override;
  void start() override;
  void update() override;

  void ToastFailed(const std::string& message) override;
  void ToastSuccess(const std::string& message) override;
  // Invites from the menu count toward the first pack still locked (8x8, then 9x9).
  int unlockDialogPack() const override;
  void showUnlocked(int) override {}  // the menu shows no lock
  // The invite button takes no presses while the social network's dialogs cover the game.
  void setDialogButtonsEnabled(bool enabled) override;

  const PressFeedback& feedback() const { return press_; }
  // What a screen reader reads: the buttons, with their state, and an open dialog.
  void describe(AccessibleView& view) override;

 private:
  void readLevelLists();
  void UpdateLevelTexts();
  void UpdateSoundUI();
  void UpdateMusicUI();
  void UpdateDailyTexts();
  void OnPlayClick();
  void OnDailyClick();
  void OnDailyShareClick();
  void OnHelpClick();
  void OnRateClick();
  void OnMusicClick();
  void OnSoundClick();
  void OnAlertCloseClick();
  void OnSettingsClick();
  void OnStatsClick();
  void OnSettingsCloseClick();
  void OnSettingsRowClick(std::size_t row);
  void OnShareClick();
  void OnInviteClick();
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.025f);
};

}  // namespace bm
