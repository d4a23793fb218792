// The lesson, tap by tap, as a first-time player meets it.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/tutorial_controller.h"
#include "services/admob_utils.h"
#include "state/play_preferences.h"
#include "support/continue_prompt_check.h"

namespace bm::testing {
namespace {

constexpr const char* kPlayedKey = "com.DefaultCompany.Brindlemoor.tutorial";

struct Tutorial : NavigationWorld {
  explicit Tutorial(bool quickTaps = false) {
    start([quickTaps](PreferenceStore& p) {
      if (quickTaps) p.setInt(PlayPreferences::keyOf(PlayPreference::QuickTaps), 1);
    });
    tapAndSettle("playBt");
  }
  TutorialController& c() { return controller<TutorialController>("TutorialController"); }
  float angle(const std::string& tile) { return obj(tile).transform().localRotation(); }
  Vec3 borderAt() { return obj("selectedBorder").transform().localPosition(); }
  Vec3 at(const std::string& tile) { return obj(tile).transform().localPosition(); }
  Color tint(const std::string& tile) { return obj(tile).sprite()->color; }
  void turn(const std::string& tile) {
    g().tap(tile);
    g().wait(0.25);
  }
};

TEST(Tutorial, FreshPlayerIsLedThroughTheLessonAndThenToThePacks) {
  Tutorial t;
  ASSERT_EQ(t.scene(), kTutorialScene);
  EXPECT_EQ(t.text("guideText"), "Touch the pipes to complete\nthe plumbing system.");

  // The board as the script expects it: start angles, only tile1 live, border on tile1.
  EXPECT_FLOAT_EQ(t.angle("tile1"), -90);
  EXPECT_FLOAT_EQ(t.angle("tile2"), 0);
  EXPECT_FLOAT_EQ(t.angle("tile3"), -90);
  EXPECT_FLOAT_EQ(t.angle("tile5"), -90);
  for (const char* tile : {"tile2", "tile3", "tile4", "tile5"}) EXPECT_FALSE(t.obj(tile).collider()->enabled) << tile;
  EXPECT_TRUE(t.obj("tile1").collider()->enabled);
  EXPECT_EQ(t.borderAt().x, t.at("tile1").x);

  t.turn("tile1");
  EXPECT_FLOAT_EQ(t.angle("tile1"), -180);
  EXPECT_EQ(t.spriteOf("tile1"), "tile_6_on");
  EXPECT_EQ(t.tint("tile1"), TutorialController::CONNECTED_COLOR);
  EXPECT_FALSE(t.obj("tile1").collider()->enabled);
  EXPECT_EQ(t.borderAt().x, t.at("tile2").x);

  // Tile 2: a second tap while the first turn runs is ignored, silently; the first turn
  // keeps its grey look, the second joins it.
  const int before = t.clicks();
  t.g().tap("tile2");
  t.g().tap("tile2");
  t.g().wait(0.25);
  EXPECT_EQ(t.clicks(), before + 1);
  EXPECT_EQ(t.c().count2, 1);
  EXPECT_FLOAT_EQ(t.angle("tile2"), -90);
  EXPECT_EQ(t.spriteOf("tile2"), "tile_8_off");
  EXPECT_EQ(t.borderAt().x, t.at("tile2").x);
  t.turn("tile2");
  EXPECT_FLOAT_EQ(t.angle("tile2"), -180);
  EXPECT_EQ(t.spriteOf("tile2"), "tile_8_on");

  // Tile 3: joined after its first turn, but the border moves on only after the second,
  // which also joins tile 4.
  t.turn("tile3");
  EXPECT_EQ(t.spriteOf("tile3"), "tile_7_on");
  EXPECT_EQ(t.tint("tile3"), TutorialController::CONNECTED_COLOR);
  EXPECT_EQ(t.borderAt().x, t.at("tile3").x);
  EXPECT_NE(t.tint("tile4"), TutorialController::CONNECTED_COLOR);
  t.turn("tile3");
  EXPECT_FLOAT_EQ(t.angle("tile3"), -270);
  EXPECT_EQ(t.tint("tile4"), TutorialController::CONNECTED_COLOR);
  EXPECT_EQ(t.borderAt().x, t.at("tile5").x);
  EXPECT_FALSE(t.g().prefs().hasKey(kPlayedKey));

  t.turn("tile5");
  EXPECT_EQ(t.text("guideText"), "Good job!");
  EXPECT_EQ(t.g().prefs().getInt(kPlayedKey), 1);
  EXPECT_EQ(timesPlayed(t.g().calls(), "success"), 1);
  EXPECT_FALSE(t.obj("selectedBorder").activeSelf());
  EXPECT_EQ(t.obj("tile3").transform().parent(), &t.obj("board").transform());

  // The ending: circle grown, board shrunk and raised, texts white.
  t.g().wait(1.2);
  EXPECT_EQ(t.obj("circle").transform().localScale(), (Vec3{14, 14, 1}));
  EXPECT_EQ(t.obj("board").transform().localScale(), (Vec3{0.9f, 0.9f, 1}));
  EXPECT_EQ(t.obj("board").transform().localPosition(), (Vec3{0, 0.5f, 0}));
  EXPECT_EQ(t.obj("guideText").text()->color, (Color{1, 1, 1, 1}));
  EXPECT_TRUE(t.obj("hintTipText").activeSelf());  // the hint is named once, after the lesson

  // A tap anywhere moves on; from then on Play skips the lesson.
  t.g().tap(270, 880);
  t.settle();
  EXPECT_EQ(t.scene(), kPackScene);
  t.backAndSettle();
  ASSERT_EQ(t.scene(), kMenuScene);
  t.tapAndSettle("playBt");
  EXPECT_EQ(t.scene(), kPackScene);
}

TEST(Tutorial, WithQuickTapsTheLessonIsPlayedAtFullSpeed) {
  for (bool quick : {false, true}) {
    SCOPED_TRACE(quick);
    Tutorial t(quick);
    for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
      t.g().tap(tile);
      t.g().wait(0.05);
    }
    t.g().wait(0.25);
    EXPECT_EQ(t.c().isSuccess, quick);  // without them, taps during a turn are dropped
    if (quick) {
      EXPECT_EQ(t.clicks(), 6 + 1);  // and Play's
    }
  }
}

TEST(Tutorial, TapToContinueFadesInOnceTheEndingHasPlayed) {
  Tutorial t;
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) t.turn(tile);
  ASSERT_TRUE(t.c().isSuccess);
  Transform& circle = t.obj("circle").transform();
  expectContinueTextOnlyAfter(t.g(), [&] { return circle.localScale().x == 14; });
}

TEST(Tutorial, LeavingBeforeTheEndDoesNotCountAsPlayed) {
  struct Case {
    const char* how;
    int to;
  };
  for (const Case& k : {Case{"nextBt", kPackScene}, Case{"homeBt", kMenuScene}, Case{"back", kMenuScene}}) {
    Tutorial t;
    t.turn("tile1");
    if (std::string(k.how) == "back")
      t.backAndSettle();
    else
      t.tapAndSettle(k.how);
    EXPECT_EQ(t.scene(), k.to) << k.how;
    EXPECT_FALSE(t.g().prefs().hasKey(kPlayedKey)) << k.how;
  }
}

// Home, the back key and Next each count once toward the interstitial, as leaving any
// screen does; from the third such action on, leaving shows one instead.
TEST(Tutorial, EveryWayOutCountsOnceTowardTheInterstitial) {
  struct Case {
    const char* how;
    int to;
  };
  for (const Case& k : {Case{"homeBt", kMenuScene}, Case{"back", kMenuScene}, Case{"nextBt", kPackScene}}) {
    SCOPED_TRACE(k.how);
    for (const int before : {0, 2}) {
      Tutorial t;
      AdmobUtils::playCount = before;
      const std::size_t shown = callsOf(t.g().calls(), "ads", "showInterstitial").size();
      if (std::string(k.how) == "back") {
        t.g().back();
        t.g().back();  // a second press while fading out counts for nothing
        t.settle();
      } else {
        t.tapAndSettle(k.how);
      }
      EXPECT_EQ(t.scene(), k.to);
      EXPECT_EQ(AdmobUtils::playCount, before == 0 ? 1 : 2);
      EXPECT_EQ(callsOf(t.g().calls(), "ads", "showInterstitial").size(), shown + (before == 0 ? 0 : 1));
    }
  }
}

TEST(Tutorial, OnceSolvedAPressStartedOnHomeAndReleasedElsewhereDoesNothing) {
  Tutorial t;
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) t.turn(tile);
  t.g().wait(1.2);
  t.g().press("homeBt");
  t.g().release(270, 300);
  t.settle();
  EXPECT_EQ(t.scene(), kTutorialScene);
  EXPECT_EQ(t.obj("homeBt").transform().localScale(), t.c().feedback().restingScale(&t.obj("homeBt")));
}

}  // namespace
}  // namespace bm::testing
