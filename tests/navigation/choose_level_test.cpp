// The level chooser: pages of 42 buttons, the open, current and locked looks, paging.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/choose_level_controller.h"
#include "screens/level_button_controller.h"

namespace bm::testing {
namespace {

// Opens the chooser the way a player does, through the menu and the pack screen, with progress and
// list length set by the test.
struct Chooser : NavigationWorld {
  // Pack 5 with `count` levels; `current` and `passed` stored before the menu starts.
  void open(int count, int current = 1, int passed = 1) {
    levels.write(5, levelList(count));
    start([=](PreferenceStore& p) {
      // Marks the tutorial as done; otherwise Play leads a new player into the lesson instead of
      // the packs.
      p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
      p.setInt("com.vasterop.connect.curr_5_str", current);
      p.setInt("com.vasterop.connect.passed_5_str", passed);
    });
    tapAndSettle("playBt");
    tapAndSettle("pack5");
  }
  ChooseLevelController& c() { return controller<ChooseLevelController>("ChooseLevelController"); }
  float boardX() { return obj("board").transform().localPosition().x; }
  int currentLooks() {
    int n = 0;
    // Adds one for each button wearing the current look, so a test can also notice a second one.
    for (SceneObject* b : c().buttons) n += b->sprite()->sprite->name == "level_current";
    return n;
  }
};

TEST(LevelChooser, PagesOfFortyTwo) {
  struct Case {
    int count, current;
    int maxPage, page;
    float boardX;
  };
  // maxPage is the number of pages, while currentPage counts from 0. Level 42 is still on page 0
  // and level 43 opens page 1, with the board moved 123 to the left.
  for (const Case& k : {Case{42, 1, 1, 0, 0}, Case{43, 1, 2, 0, 0}, Case{43, 42, 2, 0, 0}, Case{44, 43, 2, 1, -123}}) {
    Chooser t;
    t.open(k.count, k.current, k.count - 1);
    ASSERT_EQ(t.scene(), kChooseLevelScene);
    const auto& buttons = t.c().buttons;
    ASSERT_EQ(static_cast<int>(buttons.size()), k.count);
    EXPECT_EQ(t.c().maxPage, k.maxPage) << k.count;
    EXPECT_EQ(t.c().currentPage, k.page) << k.current;
    EXPECT_FLOAT_EQ(t.boardX(), k.boardX);
    EXPECT_EQ(t.obj("buttons[" + std::to_string(k.current - 1) + "]").sprite()->sprite->name, "level_current");
    EXPECT_EQ(t.currentLooks(), 1);
    // Grid: level 7 starts the second row; level 43 is alone at the top left of page two.
    const Vec3 seventh = buttons[6]->transform().localPosition();
    EXPECT_NEAR(seventh.x, -38.0f, 1e-3);
    EXPECT_NEAR(seventh.y, 46.0f, 1e-3);
    if (k.count > 42) {
      const Vec3 p = buttons[42]->transform().localPosition();
      // The first column's -38 plus the page step of 123 gives 85, so moving the board by -123
      // puts this button where level 1 stands on the first page.
      EXPECT_NEAR(p.x, 85.0f, 1e-3);
      EXPECT_NEAR(p.y, 61.2f, 1e-3);
    }
    EXPECT_EQ(t.text("packText"), "5x5");
  }
}

TEST(LevelChooser, PagingSlidesInAFifthOfASecondAndStopsAtTheEnds) {
  Chooser t;
  t.open(43);
  t.g().tap("nextBt");
  // Half of the slide's time: the board must be strictly between the two pages, which rules out a
  // jump.
  t.g().wait(0.1);
  EXPECT_LT(t.boardX(), 0.0f);
  EXPECT_GT(t.boardX(), -123.0f);
  t.g().wait(0.2);
  EXPECT_FLOAT_EQ(t.boardX(), -123.0f);
  t.g().tap("nextBt");  // the last page: no movement
  t.g().wait(0.3);
  EXPECT_FLOAT_EQ(t.boardX(), -123.0f);
  EXPECT_EQ(t.c().currentPage, 1);
  t.g().tap("previewBt");
  t.g().wait(0.3);
  EXPECT_FLOAT_EQ(t.boardX(), 0.0f);
  // Already on the first page, so this tap must change neither the page nor the board.
  t.g().tap("previewBt");
  t.g().wait(0.3);
  EXPECT_EQ(t.c().currentPage, 0);
  EXPECT_FLOAT_EQ(t.boardX(), 0.0f);
}

TEST(LevelChooser, WithPassedLevelOneOnlyLevelOneReacts) {
  Chooser t;
  t.open(10);
  SceneObject& second = t.obj("buttons[1]");
  EXPECT_FALSE(second.collider()->enabled);
  EXPECT_EQ(second.sprite()->color, LevelButtonController::DISBLE_TEXT_COLOR);
  // Press feedback is a change of scale, so an unchanged scale under the finger shows that the
  // locked button ignored the press.
  const Vec3 rest = second.transform().localScale();
  t.g().press("buttons[1]");
  EXPECT_EQ(second.transform().localScale(), rest);
  t.g().release("buttons[1]");
  t.settle();
  EXPECT_EQ(t.scene(), kChooseLevelScene);
  // The pack's last level never opens.
  EXPECT_FALSE(t.obj("buttons[9]").collider()->enabled);

  t.g().press("buttons[0]");
  // The press only enlarges the button; the level opens after the release.
  EXPECT_GT(t.obj("buttons[0]").transform().localScale().x, t.c().buttonScls[0].x);
  t.g().release("buttons[0]");
  t.settle();
  EXPECT_EQ(t.scene(), kGameScene);
  EXPECT_EQ(t.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 1);
}

TEST(LevelChooser, ChosenLevelIsStoredAndPlayOpensTheStoredOne) {
  Chooser t;
  // Level 2 is current and levels up to 6 are open, so choosing button 4, level 5, must replace
  // the stored 2 both in the preferences and in GameParams.
  t.open(10, 2, 6);
  t.tapAndSettle("buttons[4]");
  EXPECT_EQ(t.scene(), kGameScene);
  EXPECT_EQ(t.g().prefs().getInt("com.vasterop.connect.curr_5_str"), 5);
  EXPECT_EQ(GameParams::currentLevel5, 5);
}

TEST(LevelChooser, DamagedProgressOrAnEmptyPackOpenSafelyOnTheFirstPage) {
  struct Case {
    int count, current, passed;
    int open;  // buttons that take a press
  };
  // A current level outside 1 to count marks no button and falls back to page 0, even 99, which by
  // 42 per page would land on page 2. The passed value is held between 0 and the count: -5 opens
  // nothing and 400 opens all 50.
  for (const Case& k : {Case{50, 0, 45, 45}, Case{50, -3, 45, 45}, Case{50, 99, 45, 45}, Case{50, 9, -5, 0},
                        Case{50, 9, 400, 50}, Case{0, 1, 1, 0}}) {
    Chooser t;
    t.open(k.count, k.current, k.passed);
    ASSERT_EQ(t.scene(), kChooseLevelScene) << k.current;
    const bool inList = k.current >= 1 && k.current <= k.count;
    EXPECT_EQ(t.currentLooks(), inList ? 1 : 0) << k.current;
    EXPECT_EQ(t.c().currentPage, 0);
    EXPECT_FLOAT_EQ(t.boardX(), 0.0f);
    int open = 0;
    // An enabled collider is what lets a button take a press, so this counts the open levels.
    for (SceneObject* b : t.c().buttons) open += b->collider()->enabled;
    EXPECT_EQ(open, k.open) << k.passed;
  }
}

TEST(LevelChooser, BackReturnsToThePacksAndCountsOnceHoweverOftenPressed) {
  Chooser t;
  t.open(10);
  // All three requests come before the screen change has settled; only the first may count toward
  // the interstitial.
  t.g().back();
  t.g().back();
  t.g().tap("BackBt");
  t.settle();
  EXPECT_EQ(t.scene(), kPackScene);
  EXPECT_EQ(AdmobUtils::playCount, 1);
  // A new visit must be able to leave again, so the guard against repeated presses may not outlast
  // the screen it belongs to.
  t.tapAndSettle("pack6");
  t.tapAndSettle("BackBt");
  EXPECT_EQ(t.scene(), kPackScene);
}

}  // namespace
}  // namespace bm::testing
