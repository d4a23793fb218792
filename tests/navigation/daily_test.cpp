// The daily puzzle from the main menu: today's board, its result and the streak.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "navigation_world.h"
#include "screens/game/game_controller.h"
#include "screens/toast.h"
#include "state/daily_puzzle.h"

namespace bm {
namespace {

using namespace bm::testing;
using namespace std::chrono;

struct DailyWorld : NavigationWorld {
  explicit DailyWorld(DailyPuzzle::Date date, const std::function<void(PreferenceStore&)>& prefs = {}) {
    start(prefs);
    DailyPuzzle::today = [date] { return date; };
    // The menu read the clock as it started: start it again on the test's date.
    game->engine().loadScene(kMenuScene);
    settle();
  }
  ~DailyWorld() { DailyPuzzle::resetToDefaults(); }

  GameController& gc() { return controller<GameController>("GameController"); }

  void solve() { solveShownBoard(*game, *gc().gameModel); }
};

TEST(DailyPuzzle, PlayedFromTheMenuScoredAndStoredWithoutTouchingTheProgress) {
  const DailyPuzzle::Date monday = 2026y / December / 21;
  DailyWorld w(monday);
  EXPECT_EQ(w.text("dailyText"), "Daily 5x5");
  EXPECT_EQ(w.text("dailyStateText"), "New  \u00b7  Streak: 0");
  const int playsBefore = AdmobUtils::playCount;

  w.tapAndSettle("dailyBt");
  ASSERT_EQ(w.scene(), kGameScene);
  EXPECT_TRUE(w.gc().isDaily);
  EXPECT_EQ(w.text("dailyText"), "Daily \u00b7 Mon 21 Dec");
  EXPECT_FALSE(w.obj("levelText").activeInHierarchy());
  EXPECT_EQ(w.gc().gameModel->row(), 5);
  const int par = *w.gc().par;
  EXPECT_EQ(w.text("parText"), "Par: " + std::to_string(par));

  w.g().prefs().flush();
  w.solve();
  ASSERT_TRUE(w.gc().isPassed);
  EXPECT_EQ(w.gc().moveCount, par);
  EXPECT_EQ(w.gc().earnedStars, 3);
  EXPECT_EQ(DailyPuzzle::bestStars(monday), 3);
  EXPECT_EQ(w.g().prefs().getString(DailyPuzzle::RESULTS_KEY), "20261221:3");

  // A tap moves on: home, counted toward the interstitial, and no pack moved on.
  w.g().tap(60.0f, 900.0f);
  w.settle();
  EXPECT_EQ(w.scene(), kMenuScene);
  EXPECT_EQ(AdmobUtils::playCount, playsBefore + 1);
  EXPECT_FALSE(w.g().prefs().hasKey("com.vasterop.connect.curr_5_str"));
  EXPECT_EQ(GameParams::TotalPassedLevel(), 5);
  EXPECT_EQ(w.text("dailyStateText"), "Solved \u2605\u2605\u2605  \u00b7  Streak: 1");
  w.game->engine().loadScene(kGameScene);  // asked for nothing, the game screen plays the pack's level
  w.settle();
  EXPECT_FALSE(w.gc().isDaily);
}

// A solved daily is shared as a line of text with no board in it; a hint shows as a mark.
TEST(DailyPuzzle, ItsResultIsSharedAsTextWithoutTheBoard) {
  for (const bool hinted : {false, true}) {
    SCOPED_TRACE(hinted ? "after a hint" : "no hint");
    DailyWorld w(2026y / December / 21);
    w.tapAndSettle("dailyBt");
    ASSERT_EQ(w.scene(), kGameScene);
    EXPECT_FALSE(w.obj("dailyShareBt").activeSelf());
    if (hinted) {
      w.game->tap("hintBt");
      w.game->wait(0.1);
    }
    const int par = *w.gc().par;
    w.solve();
    ASSERT_TRUE(w.gc().isPassed);
    w.game->wait(2.0);  // the completion sequence shows the buttons
    ASSERT_TRUE(w.obj("dailyShareBt").activeSelf());
    w.game->tap("dailyShareBt");
    w.game->wait(0.1);
    EXPECT_EQ(w.scene(), kGameScene) << "the share button does not move on";
    const auto shared = callsOf(w.g().calls(), "share", "shareResult");
    ASSERT_EQ(shared.size(), 1u);
    const std::string stars = hinted ? "\u2605\u2605\u2606" : "\u2605\u2605\u2605";
    const std::string result = "Brindlemoor daily 2026-12-21 \u00b7 5x5 \u00b7 " + std::to_string(par) + " moves (par " +
                               std::to_string(par) + ") \u00b7 " + stars + " \u00b7 streak 1" +
                               (hinted ? " \u00b7 hint used" : "");
    EXPECT_EQ(shared[0]["text"], result);
    EXPECT_EQ(shared[0]["subject"], "Brindlemoor daily");
    // Headless there is no share sheet: the result went onto the clipboard, and a toast says so.
    ASSERT_TRUE(w.obj("toast").activeSelf());
    EXPECT_EQ(w.text("toastText"), "Copied");
    AccessibleView view;
    w.gc().describe(view);
    EXPECT_TRUE(std::any_of(view.items.begin(), view.items.end(), [](const AccessibleItem& i) { return i.label == "Copied"; }))
        << "a screen reader reads the toast too";
    w.game->wait(Toast::kSeconds);
    EXPECT_FALSE(w.obj("toast").activeSelf());

    // The menu's daily card, solved today, shares the same result, through the same toast.
    w.game->tap(60.0f, 900.0f);
    w.settle();
    ASSERT_EQ(w.scene(), kMenuScene);
    ASSERT_TRUE(w.obj("dailyCardShareBt").activeInHierarchy());
    w.game->tap("dailyCardShareBt");
    w.game->wait(0.1);
    EXPECT_EQ(w.scene(), kMenuScene) << "the card's share button does not open the board";
    const auto again = callsOf(w.g().calls(), "share", "shareResult");
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[1]["text"], result);
    EXPECT_EQ(w.text("toastText"), "Copied");
    EXPECT_TRUE(w.obj("toast").activeSelf());
  }
}

// The card offers no share before today's board is solved, nor the next day.
TEST(DailyPuzzle, TheCardSharesOnlyTodaysSolvedResult) {
  for (const char* kept : {"", "20261220:12:12:3:0", "20261221:12:12:3:0", "20261221:12:x:3:0"}) {
    SCOPED_TRACE(kept);
    DailyWorld w(2026y / December / 21, [kept](PreferenceStore& p) {
      p.setString(DailyPuzzle::RESULTS_KEY, "20261220:3;20261221:3");
      if (*kept) p.setString(DailyPuzzle::RESULT_KEY, kept);
    });
    EXPECT_EQ(w.obj("dailyCardShareBt").activeInHierarchy(), std::string(kept) == "20261221:12:12:3:0");
  }
}

// The daily is opened from the menu, so leaving it goes back there; the board has no next level.
TEST(DailyPuzzle, ItsMenuOffersNoNextLevelAndTheBackKeyReturnsToTheMenu) {
  for (const bool solved : {false, true}) {
    SCOPED_TRACE(solved ? "solved" : "unsolved");
    DailyWorld w(2026y / December / 21);
    w.tapAndSettle("dailyBt");
    ASSERT_EQ(w.scene(), kGameScene);
    if (solved) w.solve();
    else {
      w.tapAndSettle("menuBt");
      EXPECT_FALSE(w.obj("nextBt").activeInHierarchy());
      for (const char* kept : {"restartBt", "levelBt", "homeBt", "dialogScreenshotBt"})
        EXPECT_TRUE(w.obj(kept).activeInHierarchy()) << kept;
      w.backAndSettle();  // closes the menu
      ASSERT_FALSE(w.obj("menuDialog").activeInHierarchy());
      w.backAndSettle();  // an unsolved board asks first
      ASSERT_TRUE(w.obj("confirmDialog").activeInHierarchy());
      w.game->tap("yesBt");
    }
    if (solved) w.game->back();
    w.settle();
    EXPECT_EQ(w.scene(), kMenuScene);
  }
  // A pack's level still offers its next one.
  DailyWorld w(2026y / December / 21, [](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1); });
  w.tapAndSettle("playBt");
  w.tapAndSettle("playBt");
  ASSERT_EQ(w.scene(), kGameScene);
  w.tapAndSettle("menuBt");
  EXPECT_TRUE(w.obj("nextBt").activeInHierarchy());
}

// Back on a solved board leaves as Levels does, which moves a pack's level on; the daily
// board is no pack level, so the pack's current level must stay where it was.
TEST(DailyPuzzle, BackAfterSolvingItLeavesThePacksLevelAlone) {
  DailyWorld w(2026y / December / 21);
  const int levelBefore = GameParams::currentLevelOf(5);
  const int passedBefore = GameParams::TotalPassedLevel();
  w.tapAndSettle("dailyBt");
  w.solve();
  ASSERT_TRUE(w.gc().isPassed);

  w.backAndSettle();
  EXPECT_NE(w.scene(), kGameScene);
  EXPECT_EQ(GameParams::currentLevelOf(5), levelBefore);
  EXPECT_EQ(GameParams::TotalPassedLevel(), passedBefore);
  EXPECT_FALSE(w.g().prefs().hasKey("com.vasterop.connect.curr_5_str"));
}

// A restart plays the same daily board again, even once the clock has passed midnight.
TEST(DailyPuzzle, ARestartKeepsItsBoardPastMidnight) {
  DailyWorld w(2026y / December / 21);
  w.tapAndSettle("dailyBt");
  const std::string board = w.gc().gameModel->toString(), title = w.text("dailyText");
  DailyPuzzle::today = [] { return DailyPuzzle::Date{2026y / December / 22}; };
  w.tapAndSettle("menuBt");
  w.game->tap("restartBt");
  w.tapAndSettle("yesBt");
  ASSERT_EQ(w.scene(), kGameScene);
  EXPECT_TRUE(w.gc().isDaily);
  EXPECT_EQ(w.text("dailyText"), title);
  EXPECT_EQ(w.gc().gameModel->toString(), board);
}

TEST(DailyPuzzle, TheResultSurvivesARestartAndTheNextDayKeepsTheStreak) {
  const DailyPuzzle::Date monday = 2026y / December / 21;
  std::vector<std::pair<std::string, PreferenceStore::Value>> stored;
  {
    DailyWorld w(monday);
    w.tapAndSettle("dailyBt");
    w.solve();
    stored = w.g().prefs().entries();
  }
  auto restore = [&](PreferenceStore& p) {
    for (const auto& [key, value] : stored) {
      if (const auto* i = std::get_if<std::int32_t>(&value)) p.setInt(key, *i);
      if (const auto* s = std::get_if<std::string>(&value)) p.setString(key, *s);
    }
  };
  {
    DailyWorld w(monday, restore);
    EXPECT_EQ(w.text("dailyStateText"), "Solved \u2605\u2605\u2605  \u00b7  Streak: 1");
  }
  {
    DailyWorld w(2026y / December / 22, restore);  // Tuesday: a new 6x6 board, yesterday's run holds
    EXPECT_EQ(w.text("dailyText"), "Daily 6x6");
    EXPECT_EQ(w.text("dailyStateText"), "New  \u00b7  Streak: 1");
  }
  {
    DailyWorld w(2026y / December / 23, restore);  // a day missed
    EXPECT_EQ(w.text("dailyStateText"), "New  \u00b7  Streak: 0");
  }
}

}  // namespace
}  // namespace bm
