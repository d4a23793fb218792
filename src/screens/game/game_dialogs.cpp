// The in-game menu, the confirm dialog guarding an unsolved level, and the rating prompt.
#include "engine/engine.h"
#include "screens/game/game_controller.h"
#include "screens/reduced_motion.h"
#include "services/admob_utils.h"
#include "services/music_singleton.h"
#include "services/rate_utils.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace bm {

namespace {
// Local heights inside the dialog's slot. The layout builds menuDialog at 4 as well, so the first
// slide starts from where it already stands.
constexpr float kMenuHiddenHeight = 4.0f;
constexpr float kMenuOpenHeight = 0.0f;
constexpr float kDimAlpha = 0.4f;

void show(SceneObject* obj, bool on) {
  if (obj) obj->setActive(on);
}
}  // namespace

void GameController::setMenuHeight(float y) {
  if (!menuDialog) return;
  Vec3 p = menuDialog->transform().localPosition();
  menuDialog->transform().setLocalPosition({p.x, y, p.z});
}

// The dimming sheet is an object apart from menuDialog, so switching the dialog off doesn't clear
// it; the alpha has to be brought back to 0 separately.
void GameController::setDimAlpha(float alpha) {
  if (menuDialogTransparent && menuDialogTransparent->sprite())
    menuDialogTransparent->sprite()->color = Color{0, 0, 0, alpha};
}

// The dialog is switched on before it moves, so the slide can be seen. Position follows elapsed
// time, not a frame count: with overTime 0.3, at 0.15 s t is 0.5, the height 2 and the dimming
// 0.2.
Task GameController::ShowMenuDialogSched(float overTime) {
  show(menuDialog, true);
  if (slidesAreCuts()) {  // in place at once, and in by a short cross-fade
    setMenuHeight(kMenuOpenHeight);
    setDimAlpha(kDimAlpha);
    startTask(menuFade_.in(menuDialog));
    co_return;
  }
  setDimAlpha(0);
  const double start = engine().now();
  while (engine().now() - start < overTime) {
    float t = static_cast<float>((engine().now() - start) / overTime);
    setMenuHeight(lerp(kMenuHiddenHeight, kMenuOpenHeight, t));
    setDimAlpha(lerp(0.0f, kDimAlpha, t));
    co_await nextFrame();
  }
  // The loop ends with t still below 1 on its last pass, so the exact end values are set here.
  setMenuHeight(kMenuOpenHeight);
  setDimAlpha(kDimAlpha);
}

Task GameController::HideMenuDialogSched(float overTime) {
  // With zero time the loop below never runs and control drops straight to the hidden state.
  if (slidesAreCuts()) overTime = 0;  // a cut
  setDimAlpha(kDimAlpha);
  const double start = engine().now();
  while (engine().now() - start < overTime) {
    float t = static_cast<float>((engine().now() - start) / overTime);
    setMenuHeight(lerp(kMenuOpenHeight, kMenuHiddenHeight, t));
    setDimAlpha(lerp(kDimAlpha, 0.0f, t));
    co_await nextFrame();
  }
  setMenuHeight(kMenuHiddenHeight);
  setDimAlpha(0);
  // Switched off last, or the panel would vanish before sliding out.
  show(menuDialog, false);
}

void GameController::OnMenuClick() {
  MusicSingleton::PlayClickSound();
  startTask(ShowMenuDialogSched(0.3f));
}

void GameController::OnDialogMenuClick() {
  MusicSingleton::PlayClickSound();
  startTask(HideMenuDialogSched(0.3f));
}

void GameController::onNextLevelClick() {
  if (isDaily) {
    // The daily board has no next level: moving on goes home, as leaving a level does.
    exitType = HOME;
    // Takes the HOME case there, which also plays the click, so none is played here.
    onYesClick();
    return;
  }
  MusicSingleton::PlayClickSound();
  // Asks when the total is a multiple of 10, say 20, unless the player has already agreed to rate.
  // The flag lets the next press through to the next level instead of asking again.
  if (GameParams::TotalPassedLevel() % 10 == 0 && Settings::userRated != Settings::USER_RATE_OK &&
      !isRateDialogShown) {
    show(rateDialog, true);
    isRateDialogShown = true;
    return;
  }
  leaveLevel();
  GameParams::nextLevel();
  transition.LoadSceneNow(engine().currentSceneIndex());
}

void GameController::onRestartClick() {
  MusicSingleton::PlayClickSound();
  if (isPassed) {
    LevelStars::save();  // no progress write follows a replay
    ChangeScene(engine().currentSceneIndex());
  } else {
    // exitType carries the choice through the confirm dialog to onYesClick.
    exitType = RESET;
    show(confirmDialog, true);
  }
}

void GameController::onLevelsClick() {
  MusicSingleton::PlayClickSound();
  if (isPassed) {
    advanceProgress();
    ChangeScene(Settings::PACK_SCENE);
  } else {
    exitType = LEVELS;
    show(confirmDialog, true);
  }
}

void GameController::onHomeClick() {
  MusicSingleton::PlayClickSound();
  if (isPassed) {
    advanceProgress();
    AdmobUtils::showInterstitialByPlayCount();
    ChangeScene(Settings::MENU_SCENE);
  } else {
    exitType = HOME;
    show(confirmDialog, true);
  }
}

void GameController::onYesClick() {
  MusicSingleton::PlayClickSound();
  // Each case clears exitType before leaving, so a choice is acted on once; 0 means that no exit
  // is pending.
  switch (exitType) {
    case LEVELS:
      exitType = 0;
      AdmobUtils::showInterstitialByPlayCount();
      ChangeScene(Settings::PACK_SCENE);
      break;
    case HOME:
      exitType = 0;
      AdmobUtils::showInterstitialByPlayCount();
      ChangeScene(Settings::MENU_SCENE);
      break;
    case RESET:
      exitType = 0;
      ChangeScene(engine().currentSceneIndex());
      break;
    default:
      break;
  }
}

void GameController::onNoClick() {
  MusicSingleton::PlayClickSound();
  exitType = 0;
  show(confirmDialog, false);
}

void GameController::onRateOkClick() {
  MusicSingleton::PlayClickSound();
  // This stored answer is what stops onNextLevelClick from asking again.
  Settings::userRated = Settings::USER_RATE_OK;
  Settings::saveUserRatedSettings();
  show(rateDialog, false);
  RateUtils::Rate();
}

void GameController::onRateLaterClick() {
  MusicSingleton::PlayClickSound();
  // Unlike USER_RATE_OK, this answer doesn't rule out a later prompt. Closing the dialog doesn't
  // advance either; the player presses next again.
  Settings::userRated = Settings::USER_RATE_LATER;
  Settings::saveUserRatedSettings();
  show(rateDialog, false);
}

}  // namespace bm
