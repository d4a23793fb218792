/*
 * Runs the pack selection: shows each pack's progress and lock, and turns input into scene changes
 * or dialogs. start attaches to the invite and rewarded-video services, captures the buttons'
 * resting looks and begins the fade-in. update then handles at most one of back, press and release
 * a frame, and ignores input once a scene change is under way. The services reach the screen
 * through its overridden methods until the destructor detaches it.
 */
#include "screens/select_pack_controller.h"

#include <string>

#include "engine/engine.h"
#include "screens/star_look.h"
#include "screens/stats_visit.h"
#include "services/admob_utils.h"
#include "services/music_singleton.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace bm {

namespace {
// Does nothing for a null object or one without a text, so a layout may leave a label out.
void setText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text()) obj->text()->text = text;
}
void setActive(SceneObject* obj, bool active) {
  if (obj) obj->setActive(active);
}
}  // namespace

// The invite flow and the rewarded video outlive the screen: they must not reach this one
// once it is gone.
SelectPackController::~SelectPackController() {
  InviteFlow::instance().detach(*this);
  RewardedUnlock::instance().detach(*this);
}

void SelectPackController::start() {
  InviteFlow::instance().attach(*this);
  RewardedUnlock::instance().attach(*this);
  if (!AdmobUtils::isRewardedLoaded()) AdmobUtils::loadRewarded();
  // Read before the first UpdateVideoAdsButton, which may paint the caption grey; this colour is
  // what the loaded look puts back.
  if (videoAdsText && videoAdsText->text()) videoAdsTextColor_ = videoAdsText->text()->color;
  UpdateVideoAdsButton();
  press_.bind(engine(), scene());
  for (SceneObject* b : {pack5, pack6, pack7, pack8, pack9, playBt, backBt, statsBt, videoAdsBt, inviteFbBt, noBt, alertCloseBt})
    press_.addButton(b);
  // Limits what can be selected to the dialog in front: the alert first, then the unlock dialog.
  // update hands the same test to press, so the buttons behind an open dialog take neither the
  // focus ring nor a tap.
  press_.focus.accept = [this](SceneObject* o) {
    if (isActive(alertDialog)) return o == alertCloseBt;
    if (isActive(unlockDialog)) return o == videoAdsBt || o == inviteFbBt || o == noBt;
    return true;
  };
  UpdateButtons();
  transition_.bind(scene(), fadeImage, fadeAnim);
  transition_.beginFadeIn();
}

void SelectPackController::UpdateButtons() {
  SceneObject* labels[] = {level5, level6, level7, level8, level9};
  SceneObject* stars[] = {starsText5, starsText6, starsText7, starsText8, starsText9};
  // Pack n uses index n - 5, so 7x7 is entry 2. A level gives up to three stars: a pack of 300
  // levels counts towards 900.
  for (int n = 5; n <= 9; ++n) {
    setText(labels[n - 5],
            std::to_string(GameParams::currentLevelOf(n)) + " / " + std::to_string(GameParams::levelCount(n)));
    setText(stars[n - 5], starTotal(LevelStars::total(n), 3 * GameParams::levelCount(n)));
  }

  setActive(locked8x8Icon, !Settings::unlocked8x8);
  setActive(level8, Settings::unlocked8x8);
  setActive(locked9x9Icon, !Settings::unlocked9x9);
  setActive(level9, Settings::unlocked9x9);

  SceneObject* packs[] = {pack5, pack6, pack7, pack8, pack9};
  const int current = GameParams::currentPack;
  // The guard keeps the index within the five packs; with another value no card is marked. The
  // mark is only put on, never taken off, which is enough as the pack changes only on the way to
  // another screen.
  if (current >= 5 && current <= 9) {
    SceneObject* marked = packs[current - 5];
    if (marked && marked->sprite()) marked->sprite()->sprite = packButtonHoverSpr;
  }
}

void SelectPackController::update() {
  // Polled every frame because a video can finish loading while the screen shows, and placed
  // before the early returns so that the look stays current even during a fade-out.
  UpdateVideoAdsButton();
  // Leaving: a second action would only repeat its click and its interstitial count.
  if (transition_.changing()) return;
  const Input in = press_.frameInput();
  // Back closes the dialog in front and leaves the screen only when none is open, in the same
  // order as the focus test in start.
  if (in.backDown) {
    if (isActive(alertDialog))
      onAlertCloseClick();
    else if (isActive(unlockDialog))
      onNoClick();
    else
      onBackClick();
    return;
  }
  if (in.pointerDown) {
    press_.press(press_.focus.accept);
    return;
  }
  if (in.pointerUp) {
    // Buttons go back to rest before the cast below, and on every release, even one that hits
    // nothing.
    press_.restoreAll();
    const PressFeedback::ButtonAction table[] = {
        {pack5, [this] { onPack5Click(); }},     {pack6, [this] { onPack6Click(); }},
        {pack7, [this] { onPack7Click(); }},     {pack8, [this] { onPack8Click(); }},
        {pack9, [this] { onPack9Click(); }},     {playBt, [this] { onPlayClick(); }},
        {backBt, [this] { onBackClick(); }},     {statsBt, [this] { onStatsClick(); }},     {videoAdsBt, [this] { onVideoAdsClick(); }},
        {inviteFbBt, [this] { onInviteFBClick(); }}, {noBt, [this] { onNoClick(); }},
        {alertCloseBt, [this] { onAlertCloseClick(); }},
    };
    // Every hit is tested, not only the first that acts.
    for (SceneObject* hit : press_.hitsAtPointer())
      if (hit->collider()) press_.dispatch({hit}, table);
  }
}

void SelectPackController::openPack(int pack) {
  MusicSingleton::PlayClickSound();
  GameParams::setCurrentPack(pack);
  ChangeScene(Settings::CHOOSE_LEVEL_SCENE);
}

void SelectPackController::onPack5Click() { openPack(5); }
void SelectPackController::onPack6Click() { openPack(6); }
void SelectPackController::onPack7Click() { openPack(7); }

// pack is the board size, used for the text and setCurrentPack; dialogPack is the 0 or 1 that
// unlockDialogPack reports. A locked 9x9 shows "Unlock 9x9 pack?" and stores 1.
void SelectPackController::openLockedPack(int pack, bool unlocked, int dialogPack) {
  MusicSingleton::PlayClickSound();
  if (unlocked) {
    GameParams::setCurrentPack(pack);
    ChangeScene(Settings::CHOOSE_LEVEL_SCENE);
    return;
  }
  selectedPack = dialogPack;
  const std::string n = std::to_string(pack);
  setText(unlockDialogText, "Unlock " + n + "x" + n + " pack?");
  setActive(unlockDialog, true);
}

void SelectPackController::onPack8Click() { openLockedPack(8, Settings::unlocked8x8, 0); }
void SelectPackController::onPack9Click() { openLockedPack(9, Settings::unlocked9x9, 1); }

void SelectPackController::onPlayClick() {
  MusicSingleton::PlayClickSound();
  ChangeScene(Settings::GAME_SCENE);
}

void SelectPackController::onBackClick() {
  MusicSingleton::PlayClickSound();
  AdmobUtils::showInterstitialByPlayCount();
  ChangeScene(Settings::MENU_SCENE);
}

void SelectPackController::onStatsClick() {
  MusicSingleton::PlayClickSound();
  // Calls transition_ directly because this class's own ChangeScene takes no arguments, and the
  // statistics screen needs to be told which scene was left.
  transition_.ChangeScene(Settings::STATS_SCENE, StatsVisit{Settings::PACK_SCENE});
}

void SelectPackController::UpdateVideoAdsButton() {
  const bool active = AdmobUtils::isRewardedLoaded();
  // Skips the work unless the state has flipped. videoAdsLookSet_ lets the first call through:
  // videoAdsActive_ starts as false, so a screen opened without a video would otherwise never get
  // its grey look.
  if (videoAdsLookSet_ && active == videoAdsActive_) return;
  videoAdsLookSet_ = true;
  videoAdsActive_ = active;
  if (videoAdsBt && videoAdsBt->sprite()) {
    videoAdsBt->sprite()->sprite = active ? videoAdsActiveSpr : videoAdsLoadingSpr;
    videoAdsBt->sprite()->color = active ? REWARD_ACTIVE_BT_COLOR : REWARD_DEACTIVE_BT_COLOR;
  }
  if (videoAdsText && videoAdsText->text())
    videoAdsText->text()->color = active ? videoAdsTextColor_ : REWARD_DEACTIVE_TEXT_COLOR;
}

// Without a loaded video the button stays inert, as it always was.
void SelectPackController::onVideoAdsClick() {
  // Tested again at the click, since the button keeps its collider and still takes presses while
  // it looks inactive.
  if (!AdmobUtils::isRewardedLoaded()) return;
  MusicSingleton::PlayClickSound();
  RewardedUnlock::instance().watch();
}

void SelectPackController::onInviteFBClick() {
  MusicSingleton::PlayClickSound();
  setActive(unlockDialog, false);
  InviteFlow::instance().onInviteFBClick();
}

void SelectPackController::onNoClick() {
  MusicSingleton::PlayClickSound();
  setActive(unlockDialog, false);
}

void SelectPackController::closeUnlockDialog() { setActive(unlockDialog, false); }

void SelectPackController::onAlertCloseClick() {
  MusicSingleton::PlayClickSound();
  setActive(alertDialog, false);
}

void SelectPackController::ToastFailed(const std::string& message) {
  nav::showAlert(alertDialog, alertText, message, TOAST_FAILED_COLOR);
}
void SelectPackController::ToastSuccess(const std::string& message) {
  nav::showAlert(alertDialog, alertText, message, TOAST_SUCCESS_COLOR);
}

// Does for one pack what UpdateButtons does for both, on the objects alone: Settings is not
// written here.
void SelectPackController::showUnlocked(int pack) {
  setActive(pack == 0 ? locked8x8Icon : locked9x9Icon, false);
  setActive(pack == 0 ? level8 : level9, true);
}

void SelectPackController::setDialogButtonsEnabled(bool enabled) {
  // Switches off the colliders, not the objects, so the buttons stay visible but drop out of the
  // hits under the pointer.
  for (SceneObject* b : {videoAdsBt, inviteFbBt, noBt})
    if (b && b->collider()) b->collider()->enabled = enabled;
}

}  // namespace bm
