#pragma once
// The pack selection: five pack buttons with their progress, the locked 8x8 and 9x9
// packs behind an unlock dialog, and an alert dialog for the invite flow's messages.
#include <string>

#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "screens/navigation_style.h"
#include "engine/accessible.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"
#include "services/rewarded_unlock.h"

namespace bm {

class SelectPackController : public ComponentOf<SelectPackController>, public RewardedScreen, public AccessibleScreen {
 public:
  SelectPackController() = default;
  SelectPackController(const SelectPackController&) = default;
  ~SelectPackController() override;

  static constexpr Color TOAST_FAILED_COLOR = nav::kToastFailed;
  static constexpr Color TOAST_SUCCESS_COLOR = nav::kToastSuccess;
  // Defined and applied nowhere.
  static constexpr Color CURRENT_PACK_COLOR{1, 1, 1, 1};
  // The video-ad button with a rewarded video loaded, and while none is.
  static constexpr Color REWARD_ACTIVE_BT_COLOR = Color::bytes(255, 101, 25);
  static constexpr Color REWARD_DEACTIVE_BT_COLOR = Color::bytes(165, 165, 165);
  static constexpr Color REWARD_DEACTIVE_TEXT_COLOR = Color::bytes(191, 191, 191);

  // Set by the layout.
  SceneObject *pack5 = nullptr, *pack6 = nullptr, *pack7 = nullptr, *pack8 = nullptr, *pack9 = nullptr;
  SceneObject *level5 = nullptr, *level6 = nullptr, *level7 = nullptr, *level8 = nullptr, *level9 = nullptr;
  // Each pack's stars ("★ 37 / 900"), children of the level labels: shown and hidden with them.
  SceneObject *starsText5 = nullptr, *starsText6 = nullptr, *starsText7 = nullptr, *starsText8 = nullptr,
              *starsText9 = nullptr;
  SceneObject *packText5 = nullptr, *packText6 = nullptr, *packText7 = nullptr, *packText8 = nullptr,
              *packText9 = nullptr;
  SceneObject* locked8x8Icon = nullptr;
  SceneObject* locked9x9Icon = nullptr;
  SceneObject* playBt = nullptr;
  SceneObject* backBt = nullptr;
  SceneObject* statsBt = nullptr;  // opens the statistics; back returns here
  SceneObject* unlockDialog = nullptr;
  SceneObject* unlockDialogText = nullptr;
  SceneObject* videoAdsBt = nullptr;
  SceneObject* inviteFbBt = nullptr;
  SceneObject* noBt = nullptr;
  SceneObject* videoAdsText = nullptr;  // the video-ad button's caption, or null
  SceneObject* alertDialog = nullptr;
  SceneObject* alertText = nullptr;
  SceneObject* alertCloseBt = nullptr;
  const Sprite* packButtonHoverSpr = nullptr;
  const Sprite* videoAdsActiveSpr = nullptr;
  const Sprite* videoAdsLoadingSpr = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The pack the unlock dialog was opened for last: 0 for 8x8, 1 for 9x9.
  int selectedPack = 0;

  void start() override;
  void update() override;

  // The alert dialog, for the invite flow's outcomes.
  void ToastFailed(const std::string& message) override;
  void ToastSuccess(const std::string& message) override;
  // An invite unlocked pack 0 (8x8) or 1 (9x9) while the screen shows: lock off, label on.
  void showUnlocked(int pack) override;
  // The unlock dialog's three buttons take no presses while an invite is under way.
  void setDialogButtonsEnabled(bool enabled) override;
  int unlockDialogPack() const override { return selectedPack; }
  // A rewarded video unlocked the dialog's pack.
  void closeUnlockDialog() override;

  const PressFeedback& feedback() const { return press_; }
  // What a screen reader reads: the buttons, with their state, and an open dialog.
  void describe(AccessibleView& view) override;

 private:
  void UpdateButtons();
  void onPack5Click();
  void onPack6Click();
  void onPack7Click();
  void onPack8Click();
  void onPack9Click();
  void openPack(int pack);
  void openLockedPack(int pack, bool unlocked, int dialogPack);
  void onPlayClick();
  void onBackClick();
  void onStatsClick();
  void onVideoAdsClick();
  // The video-ad button's look follows whether a rewarded video is loaded.
  void UpdateVideoAdsButton();
  void onInviteFBClick();
  void onNoClick();
  void onAlertCloseClick();
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  ScreenTransition transition_;
  Color videoAdsTextColor_;  // the caption's design-time colour, for the loaded look
  bool videoAdsLookSet_ = false;
  bool videoAdsActive_ = false;
  PressFeedback press_ = PressFeedback::offsetting({0.03f, -0.03f, 0});
};

}  // namespace bm
