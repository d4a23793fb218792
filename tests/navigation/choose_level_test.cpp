// The level chooser: pages of 42 buttons, the open, current and locked looks, paging.
#include <gtest/gtest.h>

#include "engine/fade_animator.h"
#include "navigation/navigation_world.h"
#include "screens/choose_level_controller.h"
#include "screens/level_button_controller.h"
#include "screens/look.h"
#include "state/look_preferences.h"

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

// Reduced motion: a page is there at once and comes in by a 0.1 s cross-fade; quick pages in a
// row never leave one half clear.
TEST(LevelChooser, WithReducedMotionAPageIsACutAndAShortCrossFade) {
  Chooser t;
  t.open(100);
  t.g().prefs().setInt(LookPreferences::REDUCED_MOTION_KEY, static_cast<int>(MotionChoice::Reduced));
  applyMotionSetting();  // as the settings row does
  auto alpha = [&] { return t.c().buttons[42]->sprite()->color.a; };
  t.g().tap("nextBt");
  EXPECT_FLOAT_EQ(t.boardX(), -123.0f);
  EXPECT_LT(alpha(), 1.0f);
  t.g().tap("nextBt");  // before the first fade ends
  EXPECT_FLOAT_EQ(t.boardX(), -246.0f);
  t.g().wait(0.12);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_FLOAT_EQ(t.c().buttons[84]->sprite()->color.a, 1.0f);
  FadeAnimator::setReducedMotion(false);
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


TEST(LevelChooser, ASwipeOfMoreThanAThirdOfTheGridTurnsThePageAndTheGridFollowsTheFinger) {
  struct Case {
    const char* what;
    int startPage;
    float dxThirds;  // the drag, in thirds of the grid's width on screen (negative: to the left)
    int page;
  };
  const Case cases[] = {
      {"left, past a third", 0, -1.2f, 1}, {"left, short of a third", 0, -0.8f, 0},
      {"right, past a third", 1, 1.2f, 0},  {"right on the first page", 0, 1.2f, 0},
      {"left on the last page", 2, -1.2f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chooser t;
    t.open(100, 1 + 42 * k.startPage, 99);
    ASSERT_EQ(t.c().currentPage, k.startPage);
    const Engine& e = t.game->engine();
    const float ppu = e.scene().camera().pixelsPerUnit(e.screenHeight());
    const float third = (2 * ChooseLevelController::MAX_X + 12.4f) / 3 * ppu;
    // From a level button of the page shown, so the swipe must not open that level.
    const Vec3 from = t.game->screenPositionOf("buttons[" + std::to_string(42 * k.startPage + 8) + "]");
    const float x1 = from.x + k.dxThirds * third;
    t.game->press(from.x, from.y);
    for (int f = 1; f <= 10; ++f) t.game->move(from.x + (x1 - from.x) * static_cast<float>(f) / 10, from.y);
    // Held: the grid has moved with the finger.
    EXPECT_NEAR(t.boardX(), -123.0f * static_cast<float>(k.startPage) + (x1 - from.x) / ppu, 0.01f);
    t.game->release(x1, from.y);
    t.game->wait(0.3);
    EXPECT_EQ(t.scene(), kChooseLevelScene);
    EXPECT_EQ(t.c().currentPage, k.page);
    EXPECT_FLOAT_EQ(t.boardX(), -123.0f * static_cast<float>(k.page));
    // One dot a page, under the grid; the page shown has the full colour.
    for (int d = 0; d < 3; ++d) {
      const SceneObject& dot = t.obj("pageDots[" + std::to_string(d) + "]");
      EXPECT_EQ(dot.sprite()->color.a == 1.0f, d == k.page) << d;
      EXPECT_LT(dot.transform().worldPosition().y, t.c().buttons[36]->transform().worldPosition().y);
    }
    // Only the page shown is on screen: its neighbours are hidden.
    EXPECT_TRUE(t.c().buttons[static_cast<std::size_t>(42 * k.page)]->activeInHierarchy());
    if (k.page < 2) {
      EXPECT_FALSE(t.c().buttons[static_cast<std::size_t>(42 * (k.page + 1))]->activeInHierarchy());
    }
  }
}

TEST(LevelChooser, TheScriptsDragTurnsThePage) {
  Chooser t;
  t.open(100, 1, 99);
  const Vec3 from = t.game->screenPositionOf("buttons[9]");
  t.game->drag(0.3, from.x, from.y, from.x - t.game->screenWidth() * 0.6f, from.y);
  t.game->wait(0.3);
  EXPECT_EQ(t.c().currentPage, 1);
  EXPECT_EQ(t.scene(), kChooseLevelScene);
}

}  // namespace
}  // namespace bm::testing
