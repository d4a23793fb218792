// Across the screens: where each action leads, which leave actions count toward an
// interstitial, and the one sound player however often the menu comes back.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"

namespace bm::testing {
namespace {

int interstitialsShown(HeadlessGame& g) { return static_cast<int>(callsOf(g.calls(), "ads", "showInterstitial").size()); }

TEST(ScreenFlow, InterstitialOnTheThirdCountedLeaveActionOnly) {
  NavigationWorld t;
  t.start([](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1); });
  // Uncounted: menu Play, pack button, chooser Play, menu Help.
  t.tapAndSettle("playBt");
  t.tapAndSettle("pack5");
  ASSERT_EQ(t.scene(), kChooseLevelScene);
  t.backAndSettle();  // counted: 1
  ASSERT_EQ(t.scene(), kPackScene);
  t.tapAndSettle("backBt");  // counted: 2
  ASSERT_EQ(t.scene(), kMenuScene);
  EXPECT_EQ(AdmobUtils::playCount, 2);
  t.tapAndSettle("HelpBt");
  ASSERT_EQ(t.scene(), kTutorialScene);
  EXPECT_EQ(interstitialsShown(t.g()), 0);
  t.tapAndSettle("nextBt");  // counted: the third shows one
  EXPECT_EQ(t.scene(), kPackScene);
  EXPECT_EQ(interstitialsShown(t.g()), 1);
  t.g().wait(1.5);  // the stand-in closes it after a second; the count starts again
  EXPECT_EQ(AdmobUtils::playCount, 0);
  t.tapAndSettle("playBt");  // pack Play: uncounted
  EXPECT_EQ(t.scene(), kGameScene);
  EXPECT_EQ(AdmobUtils::playCount, 0);
}

TEST(ScreenFlow, NewPlayerGoesThroughTheLessonPlaysALevelAndComesBack) {
  NavigationWorld t;
  t.start();
  t.tapAndSettle("playBt");
  ASSERT_EQ(t.scene(), kTutorialScene);
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
    t.g().tap(tile);
    t.g().wait(0.25);
  }
  t.g().wait(1.2);
  t.g().tap(270, 880);
  t.settle();
  ASSERT_EQ(t.scene(), kPackScene);
  t.tapAndSettle("pack6");
  ASSERT_EQ(t.scene(), kChooseLevelScene);
  t.tapAndSettle("buttons[0]");
  ASSERT_EQ(t.scene(), kGameScene);
  // Home from an unsolved level asks first, then returns to the menu.
  t.tapAndSettle("menuBt");
  t.tapAndSettle("homeBt");
  t.tapAndSettle("yesBt");
  ASSERT_EQ(t.scene(), kMenuScene);
  EXPECT_EQ(t.text("packText"), "Size: 6x6");
  t.tapAndSettle("playBt");
  EXPECT_EQ(t.scene(), kPackScene);
}

TEST(ScreenFlow, ExactlyOneSoundPlayerAfterThreeVisitsOfTheMenu) {
  NavigationWorld t;
  t.start([](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.music", 1); });
  for (int visit = 0; visit < 2; ++visit) {
    t.tapAndSettle("HelpBt");
    ASSERT_EQ(t.scene(), kTutorialScene);
    t.backAndSettle();
    ASSERT_EQ(t.scene(), kMenuScene);
  }
  int players = 0;
  for (SceneObject* o : t.g().engine().allObjects()) players += o->name() == "MusicSingleton";
  EXPECT_EQ(players, 1);
  EXPECT_EQ(timesPlayed(t.g().calls(), "music"), 1);  // never restarted
}

}  // namespace
}  // namespace bm::testing
