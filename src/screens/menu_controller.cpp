/*
 * Runs the main menu from its start to the change of scene. start() restores the stored state,
 * hands the level lists to GameFactory, registers the buttons and fills in the labels from
 * GameParams, Settings and DailyPuzzle. After that update() takes one input per frame and gives it
 * to the cross-promotion icons, then to Back, a press or a release; a release picks the handler
 * from a table. Handlers that change a setting save it and redraw its icon, while those that leave
 * go through transition_, which stops further menu actions once a change is under way.
 */
#include "screens/menu_controller.h"

#include "screens/game_visit.h"

#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/services.h"
#include "levels/daily_board.h"
#include "puzzle/game_factory.h"
#include "screens/game/share_text.h"
#include "screens/saved_game.h"
#include "screens/star_look.h"
#include "screens/stats_visit.h"
#include "services/admob_utils.h"
#include "services/cross_promotion_controller.h"
#include "services/music_singleton.h"
#include "services/rate_utils.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/settings.h"

namespace bm {

namespace {
// An object that is null or has no text component is passed over, so a layout may omit a label;
// setSprite does the same for pictures.
void setText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text()) obj->text()->text = text;
}
void setSprite(SceneObject* obj, const Sprite* sprite) {
  if (obj && obj->sprite()) obj->sprite()->sprite = sprite;
}
}  // namespace

// A late answer of the invite flow must not reach a menu that is gone.
MenuController::~MenuController() { InviteFlow::instance().detach(*this); }

// Asks for an interstitial only when none is loaded yet, so coming back to the menu keeps one that
// is still waiting.
void MenuController::awake() {
  AdmobUtils::showAdmobBanner();
  if (!AdmobUtils::isInterstitialLoaded()) AdmobUtils::loadInterstitial();
}

// The order matters: the saved state must be loaded before the Update calls, which show its static
// values, and the lists must be read before GameFactory::init receives them.
void MenuController::start() {
  InviteFlow::instance().attach(*this);
  loadSavedState();
  readLevelLists();
  GameFactory::init(x5, x6, x7, x8, x9);

  if (playBt) playBt->setActive(true);
  press_.bind(engine(), scene());
  for (SceneObject* b : {playBt, HelpBt, rateBt, musicBt, soundBt, fbShareBt, fbInviteBt, alertCloseBt, dailyBt,
                         settingsBt, statsBt, settings.closeBt, dailyCardShareBt})
    press_.addButton(b);
  for (SceneObject* row : settings.rows) press_.addButton(row);
  // Decides which objects can be used right now: with the alert open only its close button,
  // otherwise with the settings open only what that dialog holds, otherwise everything. The alert
  // is tested first, so it wins when both are open. update() passes the same test to press().
  press_.focus.accept = [this](SceneObject* o) {
    if (isActive(alertDialog)) return o == alertCloseBt;
    if (settings.isOpen()) return settings.holds(o);
    return true;
  };
  // The icons become focus targets but not press_ buttons, because their input is handled by
  // crossPromotion->handleInput in update().
  if (crossPromotion)
    for (SceneObject* icon : {crossPromotion->icon1, crossPromotion->icon2, crossPromotion->icon3})
      press_.focus.addTarget(icon);

  UpdateLevelTexts();
  UpdateSoundUI();
  UpdateMusicUI();
  UpdateDailyTexts();

  if (crossPromotion) crossPromotion->InitCrossPromotion();

  transition_.bind(scene(), fadeImage, fadeAnim);
  transition_.beginFadeIn();
}

void MenuController::readLevelLists() {
  // The bm:: is needed: the bare name would find this member function, which takes no argument.
  auto texts = bm::readLevelLists(services().paths.levelsDir);
  x5 = std::move(texts[0]);
  x6 = std::move(texts[1]);
  x7 = std::move(texts[2]);
  x8 = std::move(texts[3]);
  x9 = std::move(texts[4]);
}

void MenuController::UpdateLevelTexts() {
  const int pack = GameParams::currentPack;
  int current = GameParams::currentLevel5, passed = GameParams::passedLevel5;
  // Pack 5 has no case and keeps the values set above, as would any number outside 6 to 9. With
  // pack 7 the labels use currentLevel7 and passedLevel7 and read "Size: 7x7".
  switch (pack) {
    case 6: current = GameParams::currentLevel6; passed = GameParams::passedLevel6; break;
    case 7: current = GameParams::currentLevel7; passed = GameParams::passedLevel7; break;
    case 8: current = GameParams::currentLevel8; passed = GameParams::passedLevel8; break;
    case 9: current = GameParams::currentLevel9; passed = GameParams::passedLevel9; break;
    default: break;
  }
  setText(levelText, "Level: " + std::to_string(current));
  setText(passedText, "Passed: " + std::to_string(passed));
  const std::string n = std::to_string(pack);
  setText(packText, "Size: " + n + "x" + n);
}

void MenuController::UpdateSoundUI() { setSprite(soundBt, Settings::sound ? soundOn : soundOff); }
void MenuController::UpdateMusicUI() { setSprite(musicBt, Settings::music ? musicOn : musicOff); }

void MenuController::update() {
  const Input in = press_.frameInput();
  // The icons take every frame's input, as they did on their own, Enter on the ring included.
  if (crossPromotion) crossPromotion->handleInput(in);
  // Leaving: a second action would only repeat its click and its interstitial count.
  if (transition_.changing()) return;
  // Back undoes one layer per press: with the alert over the open settings, the first closes the
  // alert, the second the settings, and the third quits.
  if (in.backDown) {
    if (isActive(alertDialog))
      OnAlertCloseClick();
    else if (settings.isOpen())
      OnSettingsCloseClick();
    else if (services().app)
      services().app->quit();
    return;
  }
  if (in.pointerDown) {
    press_.press(press_.focus.accept);
    return;
  }
  if (in.pointerUp) {
    std::vector<PressFeedback::ButtonAction> table = {
        {playBt, [this] { OnPlayClick(); }},   {HelpBt, [this] { OnHelpClick(); }},
        {rateBt, [this] { OnRateClick(); }},   {musicBt, [this] { OnMusicClick(); }},
        {soundBt, [this] { OnSoundClick(); }}, {fbInviteBt, [this] { OnInviteClick(); }},
        {fbShareBt, [this] { OnShareClick(); }}, {alertCloseBt, [this] { OnAlertCloseClick(); }},
        {dailyCardShareBt, [this] { OnDailyShareClick(); }},
        {dailyBt, [this] { OnDailyClick(); }},
        {settingsBt, [this] { OnSettingsClick(); }},
        {statsBt, [this] { OnStatsClick(); }},
        {settings.closeBt, [this] { OnSettingsCloseClick(); }},
    };
    // k is captured by value because the actions run in release(), after the loop variable is
    // gone.
    for (std::size_t k = 0; k < settings.rows.size(); ++k)
      table.push_back({settings.rows[k], [this, k] { OnSettingsRowClick(k); }});
    press_.release(table);
  }
}

void MenuController::OnPlayClick() {
  MusicSingleton::PlayClickSound();
  ChangeScene(Settings::playedTutorial ? Settings::PACK_SCENE : Settings::TUTORIAL_SCENE);
}

// The date is taken once, so size, stars, streak and share button all speak of the same day even
// around midnight. A best of 0 stars counts as unsolved and shows "New"; with 3 stars and a streak
// of 4 the line is "Solved", the star row, then "Streak: 4".
void MenuController::UpdateDailyTexts() {
  const DailyPuzzle::Date today = DailyPuzzle::today();
  const int side = levelgen::dailyBoardSide(today);
  setText(dailyText, "Daily " + std::to_string(side) + "x" + std::to_string(side));
  const int best = DailyPuzzle::bestStars(today);
  setText(dailyStateText, (best ? "Solved " + starRow(best) : std::string("New")) +
                              "  \u00b7  Streak: " + std::to_string(DailyPuzzle::streak(today)));
  const auto kept = DailyPuzzle::keptResult();
  // The kept result may be from an earlier day, so its date must match before the button appears.
  if (dailyCardShareBt) dailyCardShareBt->setActive(best > 0 && kept && kept->date == today);
}

// Reads the kept result afresh and does nothing, not even the click, if there is none. An empty
// message from toastFor shows no toast.
void MenuController::OnDailyShareClick() {
  const auto kept = DailyPuzzle::keptResult();
  if (!kept) return;
  MusicSingleton::PlayClickSound();
  const std::string said = toastFor(shareDailyResult(dailyResultOf(*kept)));
  if (!said.empty()) toast.show(scene(), said);
}

void MenuController::OnDailyClick() {
  MusicSingleton::PlayClickSound();
  transition_.ChangeScene(Settings::GAME_SCENE, GameVisit::dailyBoard());
}

void MenuController::OnHelpClick() {
  MusicSingleton::PlayClickSound();
  ChangeScene(Settings::TUTORIAL_SCENE);
}

void MenuController::OnRateClick() {
  MusicSingleton::PlayClickSound();
  RateUtils::Rate();
}

void MenuController::OnMusicClick() {
  MusicSingleton::PlayClickSound();
  Settings::music = !Settings::music;
  Settings::saveMusicSettings();
  UpdateMusicUI();
}

// The click is requested while the old setting still holds; the flipped value is then saved and
// the icon redrawn from it.
void MenuController::OnSoundClick() {
  MusicSingleton::PlayClickSound();
  Settings::sound = !Settings::sound;
  Settings::saveSoundSettings();
  UpdateSoundUI();
}

void MenuController::OnSettingsClick() {
  MusicSingleton::PlayClickSound();
  settings.open();
}

void MenuController::OnStatsClick() {
  MusicSingleton::PlayClickSound();
  transition_.ChangeScene(Settings::STATS_SCENE, StatsVisit{Settings::MENU_SCENE});
}

void MenuController::OnSettingsCloseClick() {
  MusicSingleton::PlayClickSound();
  settings.close();
}

void MenuController::OnSettingsRowClick(std::size_t row) {
  MusicSingleton::PlayClickSound();
  settings.step(row);
}

void MenuController::OnAlertCloseClick() {
  MusicSingleton::PlayClickSound();
  if (alertDialog) alertDialog->setActive(false);
}

void MenuController::OnShareClick() {
  MusicSingleton::PlayClickSound();
  const Services& s = services();
  if (s.share) s.share->shareLink(shareSubject(), linkShareText(), gameLink(s.config));
}

void MenuController::OnInviteClick() {
  MusicSingleton::PlayClickSound();
  InviteFlow::instance().onInviteFBClick();
}

// Gives 0 while 8x8 is locked and 1 from then on, also when 9x9 is unlocked too.
int MenuController::unlockDialogPack() const { return Settings::unlocked8x8 ? 1 : 0; }

// Switches only the collider, so the button stays visible, and the other buttons are unaffected.
void MenuController::setDialogButtonsEnabled(bool enabled) {
  if (fbInviteBt && fbInviteBt->collider()) fbInviteBt->collider()->enabled = enabled;
}

// Both outcomes share one alert box, so a later message replaces one still open.
void MenuController::ToastFailed(const std::string& message) {
  nav::showAlert(alertDialog, alertText, message, TOAST_FAILED_COLOR);
}
void MenuController::ToastSuccess(const std::string& message) {
  nav::showAlert(alertDialog, alertText, message, TOAST_SUCCESS_COLOR);
}

}  // namespace bm
