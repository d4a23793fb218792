// What a screen reader reads on the screens around the game: each screen's buttons with
// the state a sighted player sees on them (sound on or off, a pack locked, a level's stars)
// and its open dialog. The game screen describes itself beside its board (game_accessible.cpp).
#include "engine/engine.h"
#include "screens/accessible_items.h"
#include "screens/choose_level_controller.h"
#include "screens/menu_controller.h"
#include "screens/select_pack_controller.h"
#include "screens/stats_controller.h"
#include "screens/tutorial_controller.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/settings.h"

namespace bm {

namespace {
// Gives an empty text for a missing object or one that carries no text, so the callers below need
// no checks of their own.
std::string textOf(const SceneObject* obj) { return obj && obj->text() ? obj->text()->text : std::string(); }
std::string onOff(const char* what, bool on) { return std::string(what) + (on ? " on" : " off"); }
std::string packName(int n) { return std::to_string(n) + "x" + std::to_string(n); }
std::string starsText(int stars) {
  // Zero stars stands for a level without a result; a negative count reads the same.
  if (stars <= 0) return "not solved";
  return std::to_string(stars) + (stars == 1 ? " star" : " stars");
}
// "★ 37 / 900" as it is read: "37 / 900 stars".
std::string starCount(std::string shown) {
  const std::string star = "\u2605 ";
  // Searching from position 0 backwards matches at the start only. size() counts bytes, so the
  // multibyte star goes as a whole along with its space; a text without the mark is kept and just
  // gets the word added.
  if (shown.rfind(star, 0) == 0) shown.erase(0, star.size());
  return shown + " stars";
}
}  // namespace

void MenuController::describe(AccessibleView& view) {
  view.screen = Settings::GAME_NAME;
  // Buttons are told apart by address, not by name. An empty answer is no error: describeButtons
  // then falls back to the button's caption and last to its object name.
  auto label = [this](const SceneObject& b) -> std::string {
    if (&b == playBt) return "Play";
    if (&b == HelpBt) return "How to play";
    if (&b == rateBt) return "Rate the game";
    if (&b == musicBt) return onOff("Music", Settings::music);
    if (&b == soundBt) return onOff("Sound", Settings::sound);
    if (&b == fbShareBt) return "Share";
    if (&b == fbInviteBt) return "Invite friends";
    if (&b == alertCloseBt) return "Close";
    if (&b == dailyCardShareBt) return "Share today's daily result";
    if (&b == dailyBt) return textOf(dailyText) + ", " + textOf(dailyStateText);
    if (&b == settingsBt) return "Settings";
    if (&b == statsBt) return "Statistics";
    if (&b == settings.closeBt) return "Close";
    // rows and labels run in parallel: the text of row k is labels[k], so both must be filled in
    // the same order. Reading the shown text keeps the spoken state the same as the visible one.
    for (std::size_t k = 0; k < settings.rows.size(); ++k)
      if (&b == settings.rows[k]) return textOf(settings.labels[k]);
    return {};
  };
  // The alert stands before the settings because only the first active dialog is described: with
  // both open, the buttons are put under the alert.
  describeButtons(engine(), press_, view, label, {{alertDialog, textOf(alertText)}, {settings.root, "Settings"}});
  // The toast comes after the buttons and carries the role "text", as there is nothing to press.
  if (toast.showing()) view.items.push_back(itemOf(engine(), *toast.text, "text", textOf(toast.text)));
}

void SelectPackController::describe(AccessibleView& view) {
  view.screen = "Packs";
  // Ordered by size from 5 up, so that pack n sits at index n - 5: pack 7 is packs[2]. A new size
  // needs the array and the loop below changed together.
  SceneObject* packs[] = {pack5, pack6, pack7, pack8, pack9};
  auto label = [&](const SceneObject& b) -> std::string {
    for (int n = 5; n <= 9; ++n) {
      if (&b != packs[n - 5]) continue;
      // Just the 8x8 and 9x9 packs have a lock flag; the smaller ones are open from the start. A
      // locked pack is read without its level, an open one as, say, "Pack 6x6, level 12 of 150,
      // current".
      const bool locked = (n == 8 && !Settings::unlocked8x8) || (n == 9 && !Settings::unlocked9x9);
      if (locked) return "Pack " + packName(n) + ", locked";
      return "Pack " + packName(n) + ", level " + std::to_string(GameParams::currentLevelOf(n)) + " of " +
             std::to_string(GameParams::levelCount(n)) + (n == GameParams::currentPack ? ", current" : "");
    }
    if (&b == playBt) return "Play pack " + packName(GameParams::currentPack);
    if (&b == backBt) return "Back";
    if (&b == statsBt) return "Statistics";
    if (&b == noBt) return "No";
    if (&b == alertCloseBt) return "Close";
    if (&b == videoAdsBt) return "Watch a video to unlock";
    if (&b == inviteFbBt) return "Invite friends to unlock";
    return {};
  };
  describeButtons(engine(), press_, view, label,
                  {{alertDialog, textOf(alertText)}, {unlockDialog, textOf(unlockDialogText)}});
}

void ChooseLevelController::describe(AccessibleView& view) {
  const int pack = GameParams::currentPack;
  view.screen = "Levels, pack " + packName(pack);
  // Gives the level number counted from 1, which leaves 0 free to mean "not a level button"; the
  // label function below tests for just that.
  auto levelOf = [this](const SceneObject& b) {
    for (std::size_t k = 0; k < buttons.size(); ++k)
      if (buttons[k] == &b) return static_cast<int>(k) + 1;
    return 0;
  };
  auto label = [&](const SceneObject& b) -> std::string {
    if (const int n = levelOf(b)) {
      std::string out = "Level " + std::to_string(n) + ", " + starsText(LevelStars::best(pack, n));
      if (n == GameParams::currentLevelOf(pack)) out += ", current";
      return out;
    }
    if (&b == BackBt) return "Back";
    if (&b == nextBt) return "Next page";
    if (&b == previewBt) return "Previous page";
    if (&b == playBt) return "Play level " + std::to_string(GameParams::currentLevelOf(pack));
    return {};
  };
  describeButtons(engine(), press_, view, label);
  // The locked levels of the page shown take no tap; they are read all the same.
  const float right = static_cast<float>(engine().windowWidth());
  // A second pass over the grid for what describeButtons leaves out. A button with an enabled
  // collider is skipped so that it is not read twice, and an inactive one because it lies on a
  // page that is not shown.
  for (std::size_t k = 0; k < buttons.size(); ++k) {
    SceneObject* b = buttons[k];
    if (!b || !b->activeInHierarchy() || (b->collider() && b->collider()->enabled)) continue;
    AccessibleItem item = itemOf(engine(), *b, "button", "Level " + std::to_string(k + 1) + ", locked");
    // The middle of the box decides, so a button of the next page that just peeks in is left out:
    // x = -30 with w = 40 has its middle at -10 and is skipped.
    if (item.x + item.w / 2 < 0 || item.x + item.w / 2 > right) continue;
    view.items.push_back(std::move(item));
  }
}

void StatsController::describe(AccessibleView& view) {
  view.screen = "Statistics";
  // Read in the order shown: each pack's counts, the daily's, the chart as a sentence, the totals.
  auto say = [&](SceneObject* obj, std::string text) {
    // Drops a missing, hidden or empty text, so a caption that is not on screen adds no item. The
    // words may differ from those shown, while the box is that of the object passed.
    if (obj && obj->activeInHierarchy() && !text.empty()) view.items.push_back(itemOf(engine(), *obj, "text", std::move(text)));
  };
  // The texts behind an open dialog are not read.
  if (!dialogOpen()) {
    // A pack's texts are joined into one item placed at its caption, so a reader hears the row as
    // one sentence and not as four loose numbers.
    for (const PackRow& row : packs)
      say(row.caption, "Pack " + textOf(row.caption) + ": " + textOf(row.levels) + ", " + starCount(textOf(row.stars)) +
                           ", on average " + textOf(row.overPar) + ", " + textOf(row.times));
    say(dailyText, "Daily: " + textOf(dailyText));
    std::string chart = textOf(chartText) + ", oldest first:";
    // The first value follows the colon after a space, the others after a comma: "oldest first: 3,
    // 0, 2".
    for (std::size_t d = 0; d < chartStars.size(); ++d) chart += (d ? ", " : " ") + std::to_string(chartStars[d]);
    say(chartText, chart);
    say(totalsText, textOf(totalsText));
  }
  auto label = [this](const SceneObject& b) -> std::string {
    if (&b == backBt) return "Back";
    if (&b == exportBt) return "Export progress";
    if (&b == importBt) return "Import progress";
    if (&b == undoImportBt) return "Undo last import";
    if (&b == replaceBt) return "Replace";
    if (&b == cancelBt) return "Cancel";
    if (&b == alertCloseBt) return "Close";
    return {};
  };
  // Added after the texts, and also with a dialog open, when the dialog and its buttons are all
  // that is read.
  describeButtons(engine(), press_, view, label, {{alertDialog, textOf(alertText)}, {importDialog, textOf(importText)}});
}

void TutorialController::describe(AccessibleView& view) {
  view.screen = "How to play";
  auto label = [this](const SceneObject& b) -> std::string {
    if (&b == homeBt) return "Home";
    return {};
  };
  // Placed before the buttons so that the instruction is heard first; a hidden or empty guide adds
  // nothing.
  if (guideText && guideText->activeInHierarchy() && !textOf(guideText).empty())
    view.items.push_back(itemOf(engine(), *guideText, "text", textOf(guideText)));
  describeButtons(engine(), press_, view, label);
  // Added by hand as a button, and only once the lesson is solved.
  if (isSuccess && continueText && continueText->activeInHierarchy())
    view.items.push_back(itemOf(engine(), *continueText, "button", "Continue"));
}

}  // namespace bm
