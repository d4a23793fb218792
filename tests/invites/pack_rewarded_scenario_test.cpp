// The unlock dialog's video button on the real pack selection screen: a rewarded video
// watched to the end unlocks the dialog's pack; anything less unlocks nothing.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/scene.h"
#include "platform/headless/headless_game.h"
#include "screens/scenes.h"
#include "screens/select_pack_controller.h"
#include "services/admob_utils.h"
#include "services/rewarded_unlock.h"
#include "state/settings.h"
#include "support/game_world.h"

namespace bm {
namespace {

using testing::callsOf;
using C = SelectPackController;

// Opens the pack selection with ads that load, fail or never come, taps a locked pack and then its
// video button, and lets game time pass before it checks the screen, Settings, the preferences and
// the call log. open() builds a new game and has to come first, since the other helpers read
// `game`. The waits follow the length of the video: it still plays 4.5 seconds after the tap and
// is over a second later. Three friends are stored beforehand, so a video that changed their count
// would show.
constexpr const char* kRetainKey = "com.DefaultCompany.Brindlemoor.FBRetain";

class PackRewardedTest : public ::testing::Test {
 protected:
  void TearDown() override { Settings::resetToDefaults(); }

  // The pack selection, past its fade-in, with three friends counted toward an unlock.
  void open(AdsMode mode) {
    // Both hold static state that outlives a game, so they are reset before the new game is built;
    // a pack unlocked in one case would otherwise be open in the next.
    Settings::resetToDefaults();
    AdmobUtils::resetToDefaults();
    GameOptions o;
    o.ads = mode;
    // The new game is built before the old one is destroyed, so for a moment both exist when
    // open() is called again in a loop.
    game = std::make_unique<HeadlessGame>(o, brindlemoorGame());
    game->prefs().setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
    // Stored before the first frame runs, because the count gets from the store into Settings when
    // the menu loads.
    game->prefs().setInt(kRetainKey, 3);
    game->wait(1.0);  // the menu loads everything
    game->engine().loadScene(kPackScene);
    game->wait(1.5);
  }
  // Throws instead of returning null, so a wrong name fails the test with that name and the
  // callers can use the result unchecked.
  SceneObject& find(const char* name) {
    SceneObject* o = game->engine().scene().find(name);
    if (!o) throw std::runtime_error(std::string("no object ") + name);
    return *o;
  }
  bool visible(const char* name) { return find(name).activeInHierarchy(); }
  // Counts from the start of the current game, so every open() begins again at 0.
  std::size_t shows() { return callsOf(game->calls(), "ads", "showRewarded").size(); }
  const C& controller() { return *find("SelectPackController").get<C>(); }
  void expectVideoButtonLook(bool active) {
    const SceneObject& bt = find("videoAdsBt");
    EXPECT_EQ(bt.sprite()->sprite, active ? controller().videoAdsActiveSpr : controller().videoAdsLoadingSpr);
    EXPECT_EQ(bt.sprite()->color, active ? C::REWARD_ACTIVE_BT_COLOR : C::REWARD_DEACTIVE_BT_COLOR);
    const Color caption = find("unlockCaption0").text()->color;
    // Checks both directions: the caption has the inactive colour exactly when the button is
    // inactive. Which colour it has when active is left open.
    EXPECT_EQ(caption == C::REWARD_DEACTIVE_TEXT_COLOR, !active);
  }

  std::unique_ptr<HeadlessGame> game;
};

TEST_F(PackRewardedTest, WatchedToTheEndUnlocksTheDialogsPackAsTheFifthFriendWould) {
  struct Case {
    const char* button;
    const char* alert;
    const char* key;
    const char* lockIcon;
    const char* label;
  };
  const Case cases[] = {
      {"pack8", "Pack 8x8 unlocked!", "com.DefaultCompany.Brindlemoor.unlocked8x8", "locked8x8Icon", "level8"},
      {"pack9", "Pack 9x9 unlocked!", "com.DefaultCompany.Brindlemoor.unlocked9x9", "locked9x9Icon", "level9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    open(AdsMode::Loaded);
    game->tap(c.button);
    expectVideoButtonLook(true);
    game->tap("videoAdsBt");
    ASSERT_EQ(shows(), 1u);

    // The video covers the game: the dialog's buttons cannot be hit while it plays.
    game->tap("noBt");
    game->wait(4.5);
    EXPECT_TRUE(visible("unlockDialog"));
    EXPECT_FALSE(visible("alertDialog"));
    // A disabled collider is what keeps the tap above from closing the dialog.
    EXPECT_FALSE(find("noBt").collider()->enabled);
    // Nothing is stored while the video plays; the unlock comes only with its end.
    EXPECT_FALSE(game->prefs().hasKey(c.key));

    game->wait(1.0);
    EXPECT_FALSE(visible("unlockDialog"));
    ASSERT_TRUE(visible("alertDialog"));
    EXPECT_EQ(find("alertText").text()->text, c.alert);
    EXPECT_EQ(find("alertText").text()->color, C::TOAST_SUCCESS_COLOR);
    EXPECT_FALSE(visible(c.lockIcon));
    EXPECT_TRUE(visible(c.label));
    EXPECT_EQ(game->prefs().getInt(c.key), 1);
    // Three friends and a video do not add up: the video pays for the whole pack, so 3 remain and
    // two more friends would open the next one.
    EXPECT_EQ(game->prefs().getInt(kRetainKey), 3);  // the friends counted so far stay counted
    EXPECT_EQ(Settings::fbFriendsRetain, 3);
    EXPECT_TRUE(find("noBt").collider()->enabled);
    EXPECT_EQ(callsOf(game->calls(), "ads", "rewardedOutcome").back()["outcome"], "watched");
    expectVideoButtonLook(true);  // the next video was asked for and has loaded
  }
}

TEST_F(PackRewardedTest, AVideoNotWatchedToTheEndUnlocksNothingAndSaysWhy) {
  enum class Close { No, BackKey, EscapeKey };
  struct Case {
    AdsMode mode;
    Close closeWhilePlaying;
    const char* alert;
  };
  // The loaded videos are cut short by a key two seconds in. The failing one needs no key, and its
  // alert speaks of availability, not of watching to the end.
  const Case cases[] = {
      {AdsMode::Loaded, Close::BackKey, "Watch the whole video\nto unlock"},
      {AdsMode::Loaded, Close::EscapeKey, "Watch the whole video\nto unlock"},
      {AdsMode::Failing, Close::No, "Video not available\nTry again later"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.alert << " " << int(c.closeWhilePlaying));
    open(c.mode);
    game->tap("pack8");
    game->tap("videoAdsBt");
    ASSERT_EQ(shows(), 1u);
    game->wait(2.0);
    // The video takes the key and closes early; the game does not see it.
    if (c.closeWhilePlaying == Close::BackKey) game->back();
    if (c.closeWhilePlaying == Close::EscapeKey) game->key("Escape");
    game->runFrames(2);
    ASSERT_TRUE(visible("alertDialog"));
    EXPECT_EQ(find("alertText").text()->text, c.alert);
    EXPECT_EQ(find("alertText").text()->color, C::TOAST_FAILED_COLOR);
    EXPECT_TRUE(visible("unlockDialog"));  // the player may try again
    // The button has to come back after a failure, or the dialog left open would offer no second
    // try.
    EXPECT_TRUE(find("videoAdsBt").collider()->enabled);
    EXPECT_TRUE(visible("locked8x8Icon"));
    EXPECT_FALSE(Settings::unlocked8x8);
    EXPECT_FALSE(game->prefs().hasKey("com.DefaultCompany.Brindlemoor.unlocked8x8"));
    game->back();  // the game has the key again: it closes the alert
    EXPECT_FALSE(visible("alertDialog"));
    EXPECT_TRUE(visible("unlockDialog"));
  }
}

TEST_F(PackRewardedTest, WithoutALoadedVideoTheButtonKeepsItsLoadingLookAndDoesNothing) {
  open(AdsMode::Never);
  game->tap("pack9");
  expectVideoButtonLook(false);
  // Counted after the dialog was opened, so a click sound from that tap is not taken for one from
  // the video button.
  const int clicks = testing::timesPlayed(game->calls(), "click");
  game->tap("videoAdsBt");
  // Longer than a whole video, so a reward that came late would still be caught.
  game->wait(6.0);
  EXPECT_EQ(shows(), 0u);
  EXPECT_EQ(testing::timesPlayed(game->calls(), "click"), clicks);
  EXPECT_TRUE(visible("unlockDialog"));
  EXPECT_FALSE(visible("alertDialog"));
  EXPECT_FALSE(Settings::unlocked9x9);
  expectVideoButtonLook(false);
}

TEST_F(PackRewardedTest, AVideoThatEndsAfterTheScreenWasLeftStillUnlocks) {
  open(AdsMode::Loaded);
  game->tap("pack9");
  game->tap("videoAdsBt");
  // The scene is changed directly because the back key would go to the playing video and end it
  // early.
  game->engine().loadScene(kMenuScene);
  game->wait(6.0);
  ASSERT_EQ(game->engine().currentSceneIndex(), kMenuScene);
  EXPECT_TRUE(Settings::unlocked9x9);
  EXPECT_EQ(game->prefs().getInt("com.DefaultCompany.Brindlemoor.unlocked9x9"), 1);
  // The late reward follows the same rule as one on screen: it unlocks the pack and leaves the
  // counted friends alone.
  EXPECT_EQ(game->prefs().getInt(kRetainKey), 3);
}

}  // namespace
}  // namespace bm
