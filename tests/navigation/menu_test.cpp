// The main menu: what it loads at every start, what it shows, its buttons and its back key.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/menu_controller.h"

namespace bm::testing {
namespace {

TEST(MainMenu, ShowsTheStoredProgressOfTheCurrentPack) {
  NavigationWorld t;
  t.start([](PreferenceStore& p) {
    p.setInt("com.vasterop.connect.curr_pack", 7);
    p.setInt("com.vasterop.connect.curr_7_str", 12);
    p.setInt("com.vasterop.connect.passed_7_str", 20);
    p.setInt("com.vasterop.connect.curr_5_str", 3);
  });
  EXPECT_EQ(t.text("levelText"), "Level: 12");
  EXPECT_EQ(t.text("passedText"), "Passed: 20");
  EXPECT_EQ(t.text("packText"), "Size: 7x7");
  // The banner is created and an interstitial requested when the menu is created; a later
  // menu shows the same banner again and requests nothing while one is loaded.
  EXPECT_EQ(callsOf(t.g().calls(), "ads", "createBanner").size(), 1u);
  EXPECT_EQ(callsOf(t.g().calls(), "ads", "loadInterstitial").size(), 1u);
  t.tapAndSettle("HelpBt");
  t.backAndSettle();
  ASSERT_EQ(t.scene(), kMenuScene);
  EXPECT_EQ(callsOf(t.g().calls(), "ads", "createBanner").size(), 1u);
  EXPECT_EQ(callsOf(t.g().calls(), "ads", "showBanner").size(), 1u);
  EXPECT_EQ(callsOf(t.g().calls(), "ads", "loadInterstitial").size(), 1u);
}

TEST(MainMenu, ReadsTheLevelFilesAtEveryStartAndLogsAMissingOne) {
  NavigationWorld t;
  std::filesystem::remove(std::filesystem::path(t.levels.path()) / "9x9.txt");
  t.start();
  EXPECT_EQ(GameFactory::levelCount(5), 10);
  EXPECT_EQ(GameFactory::levelCount(9), 0);
  bool logged = false;
  for (const auto& c : callsOf(t.g().calls(), "log"))
    logged = logged || c.value("text", "").find("9x9.txt") != std::string::npos;
  EXPECT_TRUE(logged);

  // Coming back to the menu parses the lists again; a leading byte-order mark is skipped.
  t.levels.write(5, levelList(20));
  t.levels.write(6, "\xEF\xBB\xBF" + levelList(7));
  t.g().prefs().setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
  t.tapAndSettle("HelpBt");
  t.backAndSettle();
  ASSERT_EQ(t.scene(), kMenuScene);
  EXPECT_EQ(GameFactory::levelCount(5), 20);
  EXPECT_EQ(GameFactory::levelCount(6), 7);
  EXPECT_TRUE(GameFactory::getGameModelByLevel(1, 6).has_value());
}

TEST(MainMenu, SoundAndMusicButtonsFlipAndStoreTheirSetting) {
  NavigationWorld t;
  t.start();
  EXPECT_EQ(t.spriteOf("soundBt"), "btn_sound_on");
  EXPECT_EQ(t.spriteOf("musicBt"), "btn_music_off");

  int clicks = t.clicks();
  t.g().tap("soundBt");  // the click comes before sound goes off
  EXPECT_EQ(t.clicks(), clicks + 1);
  EXPECT_EQ(t.g().prefs().getInt("com.DefaultCompany.Brindlemoor.sound"), 0);
  EXPECT_EQ(t.spriteOf("soundBt"), "btn_sound_off");
  clicks = t.clicks();
  t.g().tap("soundBt");  // and is not heard when it comes back on
  EXPECT_EQ(t.clicks(), clicks);
  EXPECT_EQ(t.g().prefs().getInt("com.DefaultCompany.Brindlemoor.sound"), 1);

  t.g().tap("musicBt");
  EXPECT_EQ(t.spriteOf("musicBt"), "btn_music_on");
  EXPECT_EQ(t.g().prefs().getInt("com.DefaultCompany.Brindlemoor.music"), 1);
  t.g().runFrames(1);
  EXPECT_EQ(timesPlayed(t.g().calls(), "music"), 1);
}

TEST(MainMenu, RateOpensTheStorePageShareHandsOnTheGamesLinkInviteStartsTheInvites) {
  NavigationWorld t;
  t.start();
  t.g().tap("rateBt");
  const auto opened = callsOf(t.g().calls(), "url", "open");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].value("url", ""), "market://details?id=com.ottervane.brindlemoor");

  for (const char* name : {"fbShareBt", "fbInviteBt"}) {
    SceneObject& bt = t.obj(name);
    const Vec3 rest = bt.transform().localScale();
    t.g().press(name);
    EXPECT_NEAR(bt.transform().localScale().x, rest.x * 1.025f, 1e-5) << name;
    const int clicks = t.clicks();
    t.g().release(name);
    EXPECT_EQ(bt.transform().localScale(), rest);
    EXPECT_EQ(t.clicks(), clicks + 1) << name;
  }
  const auto shared = callsOf(t.g().calls(), "share");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0], (nlohmann::ordered_json{{"service", "share"}, {"op", "shareLink"}, {"subject", "Game Brindlemoor"},
                                               {"text", "Play Brindlemoor with me!"},
                                               {"url", "https://play.google.com/store/apps/details?id=com.ottervane.brindlemoor"}}));
  // The invite flow of the unlock dialog, from its first step: the SDK is not initialised yet.
  EXPECT_EQ(callsOf(t.g().calls(), "social").size(), 1u);
  EXPECT_EQ(callsOf(t.g().calls(), "social", "init").size(), 1u);

  // A configured link (the browser's page sets its own) is what Share hands on.
  t.g().services().config.gameLink = "https://games.example.org/brindlemoor/";
  t.g().tap("fbShareBt");
  const auto again = callsOf(t.g().calls(), "share");
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].value("url", ""), "https://games.example.org/brindlemoor/");
  t.settle();
  EXPECT_EQ(t.scene(), kMenuScene);
}

TEST(MainMenu, BackKeyClosesTheAlertFirstThenQuits) {
  NavigationWorld t;
  t.start();
  t.controller<MenuController>("MenuController").ToastFailed("No network.");
  EXPECT_TRUE(t.obj("alertDialog").activeSelf());
  t.g().tap("playBt");  // only the close button takes a press
  t.settle();
  EXPECT_EQ(t.scene(), kMenuScene);
  t.g().back();
  EXPECT_FALSE(t.obj("alertDialog").activeSelf());
  EXPECT_FALSE(t.g().quitRequested());
  t.g().back();
  EXPECT_TRUE(t.g().quitRequested());
}

}  // namespace
}  // namespace bm::testing
