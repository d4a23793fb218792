/*
 * Fills the statistics screen from the stored progress and runs its input. Starting the screen
 * writes the counts and chart before the fade in begins; after that each frame handles at most one
 * of back, press and release, and none while the transition is changing. The two dialogs share the
 * screen's buttons and press handling, so which of them is active decides what a press may reach
 * and what back does.
 */
#include "screens/stats_controller.h"

#include <algorithm>
#include <chrono>

#include "engine/engine.h"
#include "platform/services.h"
#include "screens/star_look.h"
#include "screens/stats_texts.h"
#include "screens/stats_visit.h"
#include "services/music_singleton.h"
#include "state/daily_puzzle.h"
#include "state/game_params.h"
#include "state/level_stars.h"
#include "state/play_stats.h"

namespace bm {

namespace {
// 3:1 and more on the white card: a chart's marks must read without their hue.
constexpr Color kChartBar = Color::bytes(204, 112, 0);
constexpr Color kChartStub = Color::bytes(140, 150, 160);
void setText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text()) obj->text()->text = text;
}
}  // namespace

void StatsController::start() {
  origin_ = StatsVisit::originOf(scene());
  // A copied controller shares alive_ with its source, so a fresh one holding this address is made
  // here. The destructor nulls the pointer inside, which lets a holder of the shared pointer see
  // that the controller is gone.
  alive_ = std::make_shared<StatsController*>(this);
  press_.bind(engine(), scene());
  for (SceneObject* b : {backBt, exportBt, importBt, undoImportBt, replaceBt, cancelBt, alertCloseBt}) press_.addButton(b);
  // The alert is tested first, so while both dialogs are active only its close button accepts.
  press_.focus.accept = [this](SceneObject* o) {
    if (isActive(alertDialog)) return o == alertCloseBt;
    if (isActive(importDialog)) return o == replaceBt || o == cancelBt;
    return true;
  };
  showCounts();
  transition_.bind(scene(), fadeImage, fadeAnim);
  transition_.beginFadeIn();
}

void StatsController::showCounts() {
  std::int32_t solvedTotal = 0;
  for (int k = 0; k < kPacks; ++k) {
    const int pack = 5 + k;
    // With 5 levels starred and a passed level of 8, solved is max(5, 7) = 7, and never more than
    // the pack's count.
    const std::int32_t count = GameParams::levelCount(pack);
    // The stars are kept since they were introduced; the passed level counts the solves before.
    const std::int32_t solved =
        std::min(count, std::max(LevelStars::solvedCount(pack), GameParams::passedLevelOf(pack) - 1));
    solvedTotal += solved;
    const PlayStats::Pack p = PlayStats::pack(pack);
    setText(packs[static_cast<std::size_t>(k)].levels, stats::levelsText(solved, count));
    setText(packs[static_cast<std::size_t>(k)].stars, starTotal(LevelStars::total(pack), 3 * count));
    setText(packs[static_cast<std::size_t>(k)].overPar, stats::overParText(p.parSolves, p.overPar));
    setText(packs[static_cast<std::size_t>(k)].times, stats::timesText(p.seconds));
  }
  const DailyPuzzle::Date today = DailyPuzzle::today();
  setText(dailyText, stats::dailyText(DailyPuzzle::daysSolved(), DailyPuzzle::streak(today),
                                      DailyPuzzle::longestStreak()));
  const std::chrono::sys_days last{today};
  for (int d = 0; d < kChartDays; ++d) {
    const DailyPuzzle::Date day{last - std::chrono::days(kChartDays - 1 - d)};
    chartStars[static_cast<std::size_t>(d)] = today.ok() ? DailyPuzzle::bestStars(day) : 0;
    SceneObject* bar = chartBars[static_cast<std::size_t>(d)];
    if (!bar) continue;
    const int stars = chartStars[static_cast<std::size_t>(d)];
    // A day not solved keeps a stub on the baseline, so the four weeks read as days.
    const float h = stars > 0 ? kChartBarHeight * static_cast<float>(stars) : 0.06f;
    // The bar's lower edge is worked out from its present scale and position and kept, so running
    // this again doesn't move the baseline. For 3 stars the height is 0.9 and the centre lies 0.45
    // above that edge.
    Vec3 scale = bar->transform().localScale();
    Vec3 at = bar->transform().localPosition();
    const float base = at.y - scale.y / 2;
    scale.y = h;
    at.y = base + h / 2;
    bar->transform().setLocalScale(scale);
    bar->transform().setLocalPosition(at);
    if (bar->sprite()) bar->sprite()->color = stars > 0 ? kChartBar : kChartStub;
  }
  setText(totalsText, stats::totalsText(solvedTotal, PlayStats::hintsShown()));
  const PreferenceStore* prefs = services().prefs;
  // Without a preference store the button is hidden too.
  if (undoImportBt) undoImportBt->setActive(prefs && !prefs->getString(ProgressTransfer::BACKUP_KEY).empty());
}

void StatsController::update() {
  if (transition_.changing()) return;
  const Input in = press_.frameInput();
  if (in.backDown) {
    // Back undoes the topmost thing only: the alert, then the import dialog, then the screen
    // itself.
    if (isActive(alertDialog))
      alertDialog->setActive(false);
    else if (isActive(importDialog))
      onCancelClick();
    else
      onBackClick();
    return;
  }
  if (in.pointerDown) {
    press_.press(press_.focus.accept);
    return;
  }
  if (in.pointerUp) {
    const PressFeedback::ButtonAction table[] = {
        {backBt, [this] { onBackClick(); }},
        {exportBt, [this] { onExportClick(); }},
        {importBt, [this] { onImportClick(); }},
        {undoImportBt, [this] { onUndoImportClick(); }},
        {replaceBt, [this] { onReplaceClick(); }},
        {cancelBt, [this] { onCancelClick(); }},
        {alertCloseBt,
         [this] {
           MusicSingleton::PlayClickSound();
           alertDialog->setActive(false);
         }},
    };
    press_.release(table);
  }
}

void StatsController::onBackClick() {
  MusicSingleton::PlayClickSound();
  transition_.ChangeScene(origin_);
}

}  // namespace bm
