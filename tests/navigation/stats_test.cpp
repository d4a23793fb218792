// The statistics screen: zeros on a fresh install, then what a few pack levels, a hint and a
// daily board played through the screens count, read as text and by a screen reader.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>

#include "navigation_world.h"
#include "screens/game/game_controller.h"
#include "screens/stats_controller.h"
#include "screens/stats_texts.h"
#include "state/play_preferences.h"
#include "services/progress_transfer.h"
#include "screens/navigation_style.h"
#include "state/daily_puzzle.h"
#include "state/level_stars.h"
#include "state/play_stats.h"

namespace bm {
namespace {

using namespace bm::testing;
using namespace std::chrono;

constexpr DailyPuzzle::Date kToday = 2026y / December / 21;

struct StatsWorld : NavigationWorld {
  explicit StatsWorld(const std::function<void(PreferenceStore&)>& prefs = {}) {
    start([&](PreferenceStore& p) {
      p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
      if (prefs) prefs(p);
    });
    DailyPuzzle::today = [] { return kToday; };
    game->engine().loadScene(kMenuScene);  // the menu reads the stored state again as it starts
    settle();
  }
  ~StatsWorld() { DailyPuzzle::resetToDefaults(); }
  GameController& gc() { return controller<GameController>("GameController"); }
  StatsController& sc() { return controller<StatsController>("StatsController"); }
  // Taps a tile and lets its turn end.
  void turn(const std::string& tile) {
    game->tap(tile);
    game->wait(0.2);
  }
  // Past the solved board's sequence, a tap moves on.
  void moveOn() {
    game->wait(2.0);
    game->tap(10.0f, 900.0f);
    settle();
  }
};

TEST(StatsScreen, AFreshInstallShowsZerosAndBackReturnsWhereItWasOpened) {
  StatsWorld w;
  w.tapAndSettle("statsBt");
  ASSERT_EQ(w.scene(), kStatsScene);
  for (int n = 5; n <= 9; ++n) {
    const std::string p = std::to_string(n);
    EXPECT_EQ(w.text("statsLevels" + p), "0 / 10 solved");
    EXPECT_EQ(w.text("statsStars" + p), "\u2605 0 / 30");
    EXPECT_EQ(w.text("statsPar" + p), "+0.0 over par");
    EXPECT_EQ(w.text("statsTimes" + p), "best \u2013  \u00b7  median \u2013");
  }
  EXPECT_EQ(w.text("statsDailyText"), "Days played: 0  \u00b7  Streak: 0  \u00b7  Best: 0");
  EXPECT_EQ(w.text("statsTotalsText"), "Levels solved: 0  \u00b7  Hints used: 0");
  for (int stars : w.sc().chartStars) EXPECT_EQ(stars, 0);

  w.backAndSettle();
  EXPECT_EQ(w.scene(), kMenuScene);
  w.tapAndSettle("playBt");
  ASSERT_EQ(w.scene(), kPackScene);
  w.tapAndSettle("statsBt");
  ASSERT_EQ(w.scene(), kStatsScene);
  w.tapAndSettle("statsBackBt");
  EXPECT_EQ(w.scene(), kPackScene);
}

TEST(StatsScreen, CountsTheLevelsTheHintsAndTheDailyPlayed) {
  // Days solved before: a run of four at the start of the month, then the two days before today.
  StatsWorld w([](PreferenceStore& p) {
    p.setString(DailyPuzzle::RESULTS_KEY, "20261201:3;20261202:2;20261203:1;20261204:1;20261219:2;20261220:3");
  });
  w.tapAndSettle("playBt");
  w.tapAndSettle("playBt");  // the pack's current level, 1
  ASSERT_EQ(w.scene(), kGameScene);
  ASSERT_EQ(w.gc().par, 2);
  w.turn("tiles[0,2]");
  w.turn("tiles[0,2]");  // at par
  ASSERT_TRUE(w.gc().isPassed);
  w.moveOn();
  ASSERT_EQ(w.scene(), kGameScene);  // level 2
  w.game->tap("hintBt");
  w.game->wait(0.1);
  w.turn("tiles[0,1]");
  w.turn("tiles[0,1]");  // a straight turned half round: two moves for nothing
  w.turn("tiles[0,2]");
  w.turn("tiles[0,2]");
  ASSERT_TRUE(w.gc().isPassed);
  EXPECT_EQ(w.gc().moveCount, 4);
  const int level2Stars = w.gc().earnedStars;
  w.game->wait(2.0);
  for (int k = 0; k < 3 && w.scene() != kMenuScene; ++k) w.backAndSettle();  // nothing counts twice on the way
  ASSERT_EQ(w.scene(), kMenuScene);
  w.tapAndSettle("dailyBt");
  ASSERT_TRUE(w.gc().isDaily);
  solveShownBoard(*w.game, *w.gc().gameModel);
  ASSERT_TRUE(w.gc().isPassed);
  w.moveOn();
  ASSERT_EQ(w.scene(), kMenuScene);

  w.tapAndSettle("statsBt");
  ASSERT_EQ(w.scene(), kStatsScene);
  EXPECT_EQ(w.text("statsLevels5"), "2 / 10 solved");
  EXPECT_EQ(w.text("statsStars5"), "\u2605 " + std::to_string(3 + level2Stars) + " / 30");
  EXPECT_EQ(w.text("statsPar5"), "+1.0 over par");  // 0 and 2 over par
  EXPECT_EQ(w.text("statsLevels6"), "0 / 10 solved");
  EXPECT_EQ(w.text("statsTimes5"), "best \u2013  \u00b7  median \u2013") << "the timer was off";
  EXPECT_EQ(w.text("statsDailyText"), "Days played: 7  \u00b7  Streak: 3  \u00b7  Best: 4");
  EXPECT_EQ(w.text("statsTotalsText"), "Levels solved: 2  \u00b7  Hints used: 1");
  // Oldest first: 28 days end today; 1 December is 20 days before it.
  const auto& chart = w.sc().chartStars;
  EXPECT_EQ(chart[27], 3);
  EXPECT_EQ(chart[26], 3);
  EXPECT_EQ(chart[25], 2);
  EXPECT_EQ(chart[24], 0);
  EXPECT_EQ(chart[7], 3);
  EXPECT_EQ(chart[10], 1);
  EXPECT_EQ(chart[0], 0);
  // The bars stand as high as their stars.
  EXPECT_FLOAT_EQ(w.obj("statsDay27").transform().localScale().y, 3 * StatsController::kChartBarHeight);
  EXPECT_FLOAT_EQ(w.obj("statsDay25").transform().localScale().y, 2 * StatsController::kChartBarHeight);
  EXPECT_LT(w.obj("statsDay24").transform().localScale().y, StatsController::kChartBarHeight);

  // A screen reader reads every text shown, and the back button.
  AccessibleView view;
  w.sc().describe(view);
  EXPECT_EQ(view.screen, "Statistics");
  std::string read;
  for (const AccessibleItem& item : view.items) read += item.label + "\n";
  for (const char* name : {"statsLevels5", "statsPar5", "statsTimes9", "statsDailyText", "statsTotalsText"})
    EXPECT_NE(read.find(w.text(name)), std::string::npos) << name << " in\n" << read;
  EXPECT_NE(read.find(std::to_string(3 + level2Stars) + " / 30 stars"), std::string::npos) << read;
  EXPECT_NE(read.find("oldest first: 0, 0, 0, 0, 0, 0, 0, 3, 2, 1, 1,"), std::string::npos) << read;
  EXPECT_NE(read.find("Back"), std::string::npos);
}

// With the setting on, the game screen shows the time on the level: it stands while a dialog
// is open, the time out of sight is not counted, and the solve's time reaches the statistics.
TEST(LevelTimer, CountsOnlyTheTimeInSightWithNoDialogAndKeepsItForTheStatistics) {
  StatsWorld w([](PreferenceStore& p) { p.setInt(PlayPreferences::keyOf(PlayPreference::Timer), 1); });
  w.tapAndSettle("playBt");
  w.tapAndSettle("playBt");
  ASSERT_EQ(w.scene(), kGameScene);
  ASSERT_TRUE(w.obj("timerText").activeInHierarchy());
  const double frame = HeadlessGame::kFrameSeconds;
  auto shown = [&] { return stats::durationText(static_cast<std::int32_t>(w.gc().timer.seconds())); };
  double t = w.gc().timer.seconds();
  EXPECT_GT(t, 0.0);
  w.game->wait(3.0);
  EXPECT_NEAR(w.gc().timer.seconds(), t + 3.0, 2 * frame);
  EXPECT_EQ(w.text("timerText"), shown());

  w.game->tap("menuBt");
  w.game->wait(0.5);
  ASSERT_TRUE(w.gc().menuDialogOpen());
  t = w.gc().timer.seconds();
  w.game->wait(5.0);
  EXPECT_NEAR(w.gc().timer.seconds(), t, frame) << "held while the menu is open";
  w.game->tap("dialogMenuBt");
  w.game->wait(0.5);
  ASSERT_FALSE(w.gc().menuDialogOpen());

  t = w.gc().timer.seconds();
  w.game->hide();
  w.game->show(30.0);
  w.game->wait(1.0);
  EXPECT_NEAR(w.gc().timer.seconds(), t + 1.0, 2 * frame) << "the half minute out of sight is not counted";

  w.turn("tiles[0,2]");
  w.turn("tiles[0,2]");
  ASSERT_TRUE(w.gc().isPassed);
  t = w.gc().timer.seconds();
  w.game->wait(1.5);
  EXPECT_EQ(w.gc().timer.seconds(), t) << "a solved level's time stands";
  EXPECT_EQ(w.text("timerText"), shown());
  const auto kept = PlayStats::pack(5).seconds;
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0], static_cast<std::int32_t>(t));

  for (int k = 0; k < 3 && w.scene() != kPackScene; ++k) w.backAndSettle();
  w.tapAndSettle("statsBt");
  ASSERT_EQ(w.scene(), kStatsScene);
  const std::string time = stats::durationText(kept[0]);
  EXPECT_EQ(w.text("statsTimes5"), "best " + time + "  \u00b7  median " + time);
}

// A level left in progress (the page hidden, then reloaded) keeps its time with its board:
// the resumed timer goes on from there, so the solve's time counts the whole level.
TEST(LevelTimer, AResumedBoardGoesOnFromTheTimeItWasLeftAt) {
  StatsWorld w([](PreferenceStore& p) { p.setInt(PlayPreferences::keyOf(PlayPreference::Timer), 1); });
  w.tapAndSettle("playBt");
  w.tapAndSettle("playBt");
  ASSERT_EQ(w.scene(), kGameScene);
  w.turn("tiles[0,2]");
  w.game->wait(10.0);
  const double left = w.gc().timer.seconds();
  w.game->hide();
  w.game->show(0.0);
  w.game->engine().loadScene(kGameScene);  // as the next start opens the level
  w.settle();
  EXPECT_NEAR(w.gc().timer.seconds(), left, 1.5) << "whole seconds are kept; the fade-in runs on";
  w.turn("tiles[0,2]");
  ASSERT_TRUE(w.gc().isPassed);
  const auto kept = PlayStats::pack(5).seconds;
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_GE(kept[0], static_cast<std::int32_t>(left));
}

TEST(StatsTexts, DurationsMediansAndTheAverageOverPar) {
  const std::pair<std::int32_t, const char*> durations[] = {
      {0, "0:00"}, {59, "0:59"}, {61, "1:01"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"}, {-4, "0:00"}};
  for (const auto& [s, text] : durations) EXPECT_EQ(stats::durationText(s), text) << s;
  const std::pair<std::vector<std::int32_t>, std::int32_t> medians[] = {
      {{}, 0}, {{5}, 5}, {{9, 1, 5}, 5}, {{4, 1, 3, 2}, 2}, {{7, 7, 1}, 7}};
  for (const auto& [times, median] : medians) EXPECT_EQ(stats::medianOf(times), median);
  EXPECT_EQ(stats::timesText({70, 12, 40}), "best 0:12  \u00b7  median 0:40");
  const struct {
    std::int32_t solves, over;
    const char* text;
  } averages[] = {{0, 0, "+0.0"}, {1, 1, "+1.0"}, {3, 1, "+0.3"}, {3, 2, "+0.7"}, {2, 25, "+12.5"},
                  {1, PlayStats::kMaxCount, "+1000000000.0"}};
  for (const auto& a : averages) EXPECT_EQ(stats::overParText(a.solves, a.over), std::string(a.text) + " over par");
}

// Export on one device, import into a fresh one from the statistics: the import shows what it
// changes and stores nothing until the player says so; then the stored values are identical,
// and undo puts back what was there. A damaged text is refused with nothing changed.
TEST(StatsScreen, ProgressExportedImportsIntoAFreshGameAfterAskingAndTheImportIsUndone) {
  std::string file, exported;
  {
    StatsWorld w([](PreferenceStore& p) {
      p.setString(LevelStars::KEY_PREFIX + std::string("5"), "32");
      p.setInt("com.vasterop.connect.passed_5_str", 3);
      p.setString(DailyPuzzle::RESULTS_KEY, "20261220:3");
      p.setInt(PlayPreferences::keyOf(PlayPreference::Timer), 1);
    });
    w.tapAndSettle("statsBt");
    w.game->tap("exportBt");
    EXPECT_TRUE(w.obj("alertDialog").activeSelf());
    EXPECT_NE(w.text("alertText").find("Its code is copied."), std::string::npos) << w.text("alertText");
    const auto copied = callsOf(w.g().calls(), "share", "copyText");
    ASSERT_EQ(copied.size(), 1u);
    EXPECT_EQ(copied[0]["text"], ProgressTransfer::exportCode(w.g().prefs()));
    std::ifstream in(w.g().progressFiles().path(), std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), {});
    exported = ProgressTransfer::exportText(w.g().prefs());
    EXPECT_EQ(file, exported);
  }
  // The other device has progress of its own, which the import replaces and undo brings back.
  StatsWorld w([](PreferenceStore& p) {
    p.setString(LevelStars::KEY_PREFIX + std::string("5"), "1");
    p.setString(DailyPuzzle::RESULTS_KEY, "20261201:1");
  });
  const std::string before = ProgressTransfer::exportText(w.g().prefs());
  const auto entriesBefore = w.g().prefs().entries();
  auto offer = [&](const std::string& text) { std::ofstream(w.g().progressFiles().path(), std::ios::binary) << text; };
  w.tapAndSettle("statsBt");
  EXPECT_FALSE(w.obj("undoImportBt").activeInHierarchy());
  const std::string levelsBefore = w.text("statsLevels5");

  offer(file.substr(0, file.size() / 2));  // cut short
  w.game->tap("importBt");
  EXPECT_FALSE(w.obj("importDialog").activeSelf());
  ASSERT_TRUE(w.obj("alertDialog").activeSelf());
  EXPECT_EQ(w.obj("alertText").text()->color, nav::kToastFailed);
  w.game->tap("alertCloseBt");
  EXPECT_EQ(ProgressTransfer::exportText(w.g().prefs()), before);

  offer(file);
  w.game->tap("importBt");
  ASSERT_TRUE(w.obj("importDialog").activeSelf());
  EXPECT_NE(w.text("importText").find("Replace your progress?\n"), std::string::npos);
  EXPECT_NE(w.text("importText").find("stars 5x5: 1 \u2192 5"), std::string::npos) << w.text("importText");
  w.game->tap("importCancelBt");
  EXPECT_FALSE(w.obj("importDialog").activeSelf());
  EXPECT_EQ(ProgressTransfer::exportText(w.g().prefs()), before) << "cancelled: nothing stored";

  w.game->tap("importBt");
  w.game->tap("importReplaceBt");
  EXPECT_EQ(ProgressTransfer::exportText(w.g().prefs()), exported) << "the stored values are the exported ones";
  EXPECT_EQ(w.text("statsStars5"), "\u2605 5 / 30") << "the counts follow at once";
  ASSERT_NE(w.text("statsLevels5"), levelsBefore);
  w.game->tap("alertCloseBt");
  ASSERT_TRUE(w.obj("undoImportBt").activeInHierarchy());
  w.game->tap("undoImportBt");
  EXPECT_EQ(w.text("statsStars5"), "\u2605 1 / 30");
  EXPECT_FALSE(w.obj("undoImportBt").activeInHierarchy());
  EXPECT_EQ(w.g().prefs().getString(DailyPuzzle::RESULTS_KEY), "20261201:1");
  EXPECT_EQ(w.text("statsDailyText"), "Days played: 1  \u00b7  Streak: 0  \u00b7  Best: 1");
  // The keys the import added are gone again, and so is what the game had loaded from them.
  EXPECT_EQ(w.g().prefs().entries(), entriesBefore);
  EXPECT_EQ(w.text("statsLevels5"), levelsBefore);
}

// Damaged or extreme stored counts read within bounds, and the counts added to them stay so.
TEST(PlayStats, StoredCountsAreClampedAndTimesKeptNewestWithinBounds) {
  freshProcess({"", "", "", "", ""});
  GameOptions o = startOn(kMenuScene);
  HeadlessGame g(o, brindlemoorGame());
  PreferenceStore& p = g.prefs();
  p.setInt(PlayStats::KEY_PREFIX + "par_solves_5", -7);
  p.setInt(PlayStats::KEY_PREFIX + "over_par_5", 2'147'483'647);
  p.setString(PlayStats::KEY_PREFIX + "seconds_5", "12,x,-3,,99999999,40");
  PlayStats::Pack five = PlayStats::pack(5);
  EXPECT_EQ(five.parSolves, 0);
  EXPECT_EQ(five.overPar, PlayStats::kMaxCount);
  EXPECT_EQ(five.seconds, (std::vector<std::int32_t>{12, PlayStats::kMaxSeconds, 40}));
  PlayStats::recordSolve(5, 9, 4, 30);
  five = PlayStats::pack(5);
  EXPECT_EQ(five.parSolves, 1);
  EXPECT_EQ(five.overPar, PlayStats::kMaxCount);
  EXPECT_EQ(five.seconds.back(), 30);
  for (int k = 0; k < 400; ++k) PlayStats::recordSolve(6, 1, std::nullopt, k);
  const PlayStats::Pack six = PlayStats::pack(6);
  EXPECT_EQ(six.parSolves, 0) << "a board without par counts no moves";
  ASSERT_EQ(six.seconds.size(), PlayStats::kMaxTimes);
  EXPECT_EQ(six.seconds.front(), 100);
  EXPECT_EQ(six.seconds.back(), 399);
  PlayStats::recordSolve(4, 1, 1, 1);  // no such pack: nothing stored
  EXPECT_FALSE(p.hasKey(PlayStats::KEY_PREFIX + "par_solves_4"));
}

}  // namespace
}  // namespace bm
