#include <gtest/gtest.h>

#include "engine/fade_animator.h"
#include "game/game_screen.h"

namespace bm {
namespace {

using namespace bm::testing;

void openMenu(GameScreen& s) {
  s.g().tap("menuBt");
  s.g().wait(0.35);
}

TEST(GameMenu, SlidesInAndOutWithTheDimming) {
  GameScreen s(kOneRow);
  SceneObject& dim = s.obj("menuDialogTransparent");
  s.g().tap("menuBt");
  EXPECT_TRUE(s.obj("menuDialog").activeSelf());
  s.g().wait(0.35);
  EXPECT_EQ(s.obj("menuDialog").transform().localPosition().y, 0.0f);
  EXPECT_EQ(dim.sprite()->color.a, 0.4f);
  s.g().tap("dialogMenuBt");
  s.g().wait(0.35);
  EXPECT_FALSE(s.obj("menuDialog").activeSelf());
  EXPECT_EQ(s.obj("menuDialog").transform().localPosition().y, 4.0f);
  EXPECT_EQ(dim.sprite()->color.a, 0.0f);
}

// Reduced motion: the menu is in place at once and comes in by a 0.1 s cross-fade; it goes by a cut.
TEST(GameMenu, WithReducedMotionItIsACutAndAShortCrossFade) {
  GameScreen s(kOneRow);
  FadeAnimator::setReducedMotion(true);
  SceneObject& dim = s.obj("menuDialogTransparent");
  s.g().tap("menuBt");
  EXPECT_EQ(s.obj("menuDialog").transform().localPosition().y, 0.0f);
  s.g().runFrames(1);
  const float homeAlpha = s.obj("homeBt").sprite()->color.a;
  EXPECT_GT(homeAlpha, 0.0f);
  EXPECT_LT(homeAlpha, 1.0f);
  s.g().wait(0.12);
  EXPECT_EQ(s.obj("homeBt").sprite()->color.a, 1.0f);
  EXPECT_EQ(dim.sprite()->color.a, 0.4f);
  s.g().tap("dialogMenuBt");
  s.g().runFrames(1);
  EXPECT_FALSE(s.obj("menuDialog").activeSelf());
  FadeAnimator::setReducedMotion(false);
}

TEST(GameMenu, NextButtonSitsAtTheBoardsLowerEdge) {
  GameScreen s(squareLevel(7));
  EXPECT_EQ(s.obj("nextBt").transform().localPosition(), (Vec3{0, -s.c().tileBound, 0}));
}

TEST(GameMenu, TilesDoNotReactWhileTheMenuIsOpen) {
  GameScreen s(kOneRow);
  openMenu(s);
  s.g().tap("tiles[0,0]");  // off the panel: the house tile stays reachable by the pointer
  s.g().wait(0.25);
  EXPECT_EQ(s.c().moveCount, 0);
}

TEST(GameMenu, PressAndReleaseOnDifferentButtonsRunNothing) {
  GameScreen s(kOneRow);
  openMenu(s);
  s.g().press("restartBt");
  EXPECT_GT(s.obj("restartBt").transform().localScale().x, s.c().press.restingScale(&s.obj("restartBt")).x);
  s.g().release("homeBt");
  s.g().runFrames(2);
  EXPECT_FALSE(s.obj("confirmDialog").activeSelf());
  EXPECT_EQ(s.c().exitType, 0);
  for (const char* bt : {"restartBt", "homeBt"})
    EXPECT_EQ(s.obj(bt).transform().localScale(), s.c().press.restingScale(&s.obj(bt))) << bt;
  EXPECT_EQ(s.c().press.selectedObj, nullptr);
}

// Restart, Levels and Home: on a solved level they act at once; on an unsolved one they
// ask first and Yes acts without touching the progress.
struct LeaveCase {
  const char* button;
  void (GameController::*action)();
  bool solved;
  int scene;      // where the player ends up
  int level5;     // pack 5's current level afterwards
  int playCount;  // counted leave actions
};

std::string caseName(const LeaveCase& k) { return std::string(k.button) + (k.solved ? "_solved" : "_unsolved"); }
void PrintTo(const LeaveCase& k, std::ostream* os) { *os << caseName(k); }

class LeaveActions : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeaveActions, GoWhereTheyShould) {
  const LeaveCase& k = GetParam();
  GameScreen s(k.solved ? kSolvedAtStart : kOneRow);
  if (k.solved) {
    // The menu button is hidden once solved; the actions are reached from the menu
    // opened before, or through the back key.
    (s.c().*k.action)();
  } else {
    openMenu(s);
    s.g().tap(k.button);
    ASSERT_TRUE(s.obj("confirmDialog").activeSelf());
    EXPECT_EQ(s.obj("confirmText").text()->text, "Do you want to exit\nthis level ?");
    s.g().wait(0.6);
    EXPECT_EQ(s.scene(), kGameScene);
    s.g().tap("yesBt");
  }
  s.g().wait(0.6);  // the fade-out
  EXPECT_EQ(s.scene(), k.scene);
  EXPECT_EQ(GameParams::currentLevel5, k.level5);
  EXPECT_EQ(AdmobUtils::playCount, k.playCount);
}

INSTANTIATE_TEST_SUITE_P(
    GameScreen, LeaveActions,
    ::testing::Values(LeaveCase{"restartBt", &GameController::onRestartClick, true, kGameScene, 1, 0},
                      LeaveCase{"levelBt", &GameController::onLevelsClick, true, kPackScene, 2, 0},
                      LeaveCase{"homeBt", &GameController::onHomeClick, true, kMenuScene, 2, 1},
                      LeaveCase{"restartBt", &GameController::onRestartClick, false, kGameScene, 1, 0},
                      LeaveCase{"levelBt", &GameController::onLevelsClick, false, kPackScene, 1, 1},
                      LeaveCase{"homeBt", &GameController::onHomeClick, false, kMenuScene, 1, 1}),
    [](const auto& info) { return caseName(info.param); });

TEST(GameInterstitial, TheThirdCountedLeaveShowsIt) {
  GameScreen s(kOneRow);
  AdmobUtils::loadInterstitial();
  AdmobUtils::playCount = 2;  // two counted leave actions before this visit
  openMenu(s);
  s.g().tap("homeBt");
  s.g().tap("yesBt");
  EXPECT_EQ(callsOf(s.g().calls(), "ads", "showInterstitial").size(), 1u);
  s.g().wait(0.6);
  EXPECT_EQ(s.scene(), kMenuScene);
}

TEST(ConfirmDialog, NoClosesItAndChangesNothing) {
  GameScreen s(kOneRow);
  openMenu(s);
  s.g().tap("homeBt");
  s.g().tap("noBt");
  EXPECT_FALSE(s.obj("confirmDialog").activeSelf());
  EXPECT_EQ(s.c().exitType, 0);
  s.g().wait(0.6);
  EXPECT_EQ(s.scene(), kGameScene);
}

// A dialog opened over the menu takes the presses: the menu's buttons underneath stay still.
TEST(GameDialogs, ADialogOverTheMenuLeavesTheMenuButtonsInert) {
  GameScreen s(kOneRow);
  openMenu(s);
  s.g().tap("restartBt");  // the confirm dialog opens over the menu
  s.g().tap("homeBt");
  EXPECT_EQ(s.c().exitType, GameController::RESET);
  s.g().tap("noBt");

  GameParams::passedLevel5 = 6;  // the rating prompt is due
  s.g().tap("nextBt");
  ASSERT_TRUE(s.obj("rateDialog").activeSelf());
  s.g().tap("levelBt");
  s.g().wait(0.6);
  EXPECT_FALSE(s.obj("confirmDialog").activeSelf());
  EXPECT_TRUE(s.obj("rateDialog").activeSelf());
  EXPECT_EQ(s.scene(), kGameScene);
  EXPECT_EQ(GameParams::currentLevel5, 1);
}

TEST(GameBackKey, ClosesTheOpenDialogOrActsAsLevels) {
  GameScreen s(kOneRow);
  s.g().wait(0.5);
  s.g().back();  // nothing open: Levels, which asks first on an unsolved level
  EXPECT_TRUE(s.obj("confirmDialog").activeSelf());
  EXPECT_EQ(s.c().exitType, GameController::LEVELS);
  s.g().back();  // confirm open: No
  EXPECT_FALSE(s.obj("confirmDialog").activeSelf());
  EXPECT_EQ(s.c().exitType, 0);
  openMenu(s);
  s.g().back();  // menu open: closes it
  s.g().wait(0.35);
  EXPECT_FALSE(s.obj("menuDialog").activeSelf());
  EXPECT_FALSE(s.obj("confirmDialog").activeSelf());
  EXPECT_EQ(s.scene(), kGameScene);
}

TEST(GameBackKey, OnASolvedLevelGoesToThePacks) {
  GameScreen s(kSolvedAtStart);
  s.g().back();
  s.g().wait(0.6);
  EXPECT_EQ(s.scene(), kPackScene);
  EXPECT_EQ(GameParams::currentLevel5, 2);
}

// The prompt comes when the passed levels add up to a multiple of 10.
struct RatingFixture : ::testing::Test {
  std::unique_ptr<GameScreen> s;
  void SetUp() override {
    s = std::make_unique<GameScreen>(kSolvedAtStart);
  }
  void moveOnWithSum10() {
    GameParams::passedLevel5 = 6;  // 6 + 1 + 1 + 1 + 1
    s->tapEmpty();
  }
};

TEST_F(RatingFixture, ShowsOnceAndLaterKeepsItPossible) {
  moveOnWithSum10();
  ASSERT_TRUE(s->obj("rateDialog").activeSelf());
  s->g().back();  // ignored while the prompt is open
  EXPECT_TRUE(s->obj("rateDialog").activeSelf());
  s->g().tap("rateLaterBt");
  EXPECT_FALSE(s->obj("rateDialog").activeSelf());
  EXPECT_EQ(s->g().prefs().getInt("com.DefaultCompany.Brindlemoor.user_rated"), Settings::USER_RATE_LATER);
  EXPECT_EQ(GameParams::currentLevel5, 1);
  s->tapEmpty();  // shown on this visit already: moves on
  s->g().runFrames(1);
  EXPECT_EQ(GameParams::currentLevel5, 2);
}

TEST_F(RatingFixture, OkStoresTheAnswerThenOpensTheStore) {
  moveOnWithSum10();
  s->g().tap("rateOkBt");
  EXPECT_EQ(Settings::userRated, Settings::USER_RATE_OK);
  EXPECT_EQ(s->g().prefs().getInt("com.DefaultCompany.Brindlemoor.user_rated"), Settings::USER_RATE_OK);
  auto urls = callsOf(s->g().calls(), "url", "open");
  ASSERT_EQ(urls.size(), 1u);
  EXPECT_EQ(urls[0]["url"], "market://details?id=com.ottervane.brindlemoor");
}

TEST_F(RatingFixture, TapOutsideThePromptOnASolvedLevelMovesOn) {
  moveOnWithSum10();
  s->tapEmpty();
  s->g().runFrames(1);
  EXPECT_EQ(GameParams::currentLevel5, 2);
  EXPECT_EQ(Settings::userRated, Settings::USER_RATE_NOT_SHOW);
}

TEST(RatingPrompt, NeverAfterOkAndNotFromMenuNextOnOtherSums) {
  GameScreen s(kOneRow);
  Settings::userRated = Settings::USER_RATE_OK;
  GameParams::passedLevel5 = 6;
  openMenu(s);
  s.g().tap("nextBt");  // Next moves on from an unsolved level too
  s.g().runFrames(1);
  EXPECT_EQ(GameParams::currentLevel5, 2);
  EXPECT_EQ(GameParams::passedLevel5, 6);
}

TEST(RatingPrompt, FromMenuNextOnAnUnsolvedLevelOnlyItsButtonsAct) {
  GameScreen s(kOneRow);
  GameParams::passedLevel5 = 6;
  openMenu(s);
  s.g().tap("nextBt");
  ASSERT_TRUE(s.obj("rateDialog").activeSelf());
  s.tapEmpty();
  s.g().tap("tiles[0,2]");
  s.g().runFrames(2);
  EXPECT_TRUE(s.obj("rateDialog").activeSelf());
  EXPECT_EQ(s.c().moveCount, 0);
  EXPECT_EQ(GameParams::currentLevel5, 1);
  s.g().tap("rateLaterBt");
  s.g().tap("nextBt");  // the prompt has been shown on this visit
  s.g().runFrames(1);
  EXPECT_EQ(GameParams::currentLevel5, 2);
}

TEST(Sharing, SolvedBoardSharesTheFrameAtItsEnd) {
  GameScreen s(kSolvedAtStart);
  s.g().wait(1.2);
  s.g().tap("screenshotBt");
  EXPECT_EQ(timesPlayed(s.g().calls(), "shutter"), 1);
  auto shares = callsOf(s.g().calls(), "share");
  ASSERT_EQ(shares.size(), 1u);
  const std::string file = (std::filesystem::path(s.g().services().paths.cacheDir) / "vasterop.png").string();
  EXPECT_EQ(shares[0]["file"], file);
  EXPECT_EQ(shares[0]["mime"], "image/*");
  EXPECT_EQ(shares[0]["subject"], "Game Brindlemoor");
  EXPECT_EQ(shares[0]["text"],
            "Link Download Game: https://play.google.com/store/apps/details?id=com.ottervane.brindlemoor");
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(GameParams::currentLevel5, 1);  // the share button does not move on
}

TEST(Sharing, FromTheMenuWaitsForTheSlideOut) {
  GameScreen s(squareLevel(5));
  openMenu(s);
  s.g().tap("dialogScreenshotBt");
  s.g().wait(0.4);
  EXPECT_TRUE(callsOf(s.g().calls(), "share").empty());
  EXPECT_FALSE(s.obj("menuDialog").activeSelf());
  s.g().wait(0.15);
  EXPECT_EQ(callsOf(s.g().calls(), "share").size(), 1u);
}

}  // namespace
}  // namespace bm
