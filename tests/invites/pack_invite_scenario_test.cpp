// Invites on the real pack selection screen: from the locked pack's button to the
// unlock, and an answer that arrives after the screen was left.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/scene.h"
#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scripted_social.h"
#include "screens/scenes.h"
#include "state/settings.h"

namespace bm {
namespace {

// Logged in from the start; keeps the request's callback for the test to answer.
struct HeldSocial : SocialSdk {
  // Empty until the flow makes a request. The test then decides when the answer arrives, which a
  // scripted answer that comes by itself within a few frames would not allow.
  std::function<void(const AppRequestResult&)> pending;
  // Never calls back. The flow does not wait for it, because the SDK reports itself initialised
  // and logged in and the flow goes straight to the request.
  void init(std::function<void()>, std::function<void(bool)>) override {}
  bool isInitialized() const override { return true; }
  bool isLoggedIn() const override { return true; }
  void logInWithReadPermissions(const std::vector<std::string>&, std::function<void(const LoginResult&)>) override {}
  void appRequest(const AppRequest&, std::function<void(const AppRequestResult&)> cb) override { pending = std::move(cb); }
};

// The inner text of an answer, not a whole script line. Five new friends are the price of one
// pack, so a single answer unlocks from a count of zero.
std::string fiveFriends() { return nlohmann::json{{"request", "1"}, {"to", {"a", "b", "c", "d", "e"}}}.dump(); }

class PackInviteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings::resetToDefaults();
    game.prefs().setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
    game.wait(1.0);  // the menu loads everything
    game.engine().loadScene(kPackScene);
    game.wait(1.5);  // past the fade-in
  }
  void TearDown() override { Settings::resetToDefaults(); }
  SceneObject* find(const char* name) { return game.engine().scene().find(name); }

  HeadlessGame game{GameOptions{}, brindlemoorGame()};
};

TEST_F(PackInviteTest, FiveInvitedFriendsUnlockTheLockedPackOnScreen) {
  std::string error;
  ASSERT_TRUE(game.social().addScript(R"({"init":{"loggedIn":false}})"
                                      "\n"
                                      R"({"login":{"loggedIn":true}})"
                                      "\n" +
                                          nlohmann::json{{"request", {{"error", nullptr}, {"cancelled", false}, {"raw", fiveFriends()}}}}.dump(),
                                      &error))
      << error;
  // The lock is checked before the invite as well, so its absence at the end is known to come from
  // the unlock.
  ASSERT_TRUE(find("locked8x8Icon")->activeInHierarchy());
  game.tap("pack8");
  ASSERT_TRUE(find("unlockDialog")->activeInHierarchy());
  game.tap("inviteFbBt");
  game.runFrames(8);

  EXPECT_FALSE(find("unlockDialog")->activeInHierarchy());
  ASSERT_TRUE(find("alertDialog")->activeInHierarchy());
  // The alert's text is looked up by its message, so the test does not depend on the name of the
  // text object; a wrong message leaves the pointer null and stops the test below.
  const SceneObject* text = nullptr;
  for (SceneObject* o : game.engine().scene().objects())
    if (o->text() && o->text()->text == "Pack 8x8 unlocked!") text = o;
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text()->color, (Color{0.0f, 0.6784314f, 0.3137255f, 1.0f}));
  EXPECT_FALSE(find("locked8x8Icon")->activeInHierarchy());
  EXPECT_TRUE(find("level8")->activeInHierarchy());
  EXPECT_EQ(game.prefs().getInt("com.DefaultCompany.Brindlemoor.unlocked8x8"), 1);
}

TEST_F(PackInviteTest, AnAnswerAfterTheScreenWasLeftStillUnlocks) {
  HeldSocial social;
  game.services().social = &social;
  game.tap("pack9");
  game.tap("inviteFbBt");
  // Shows that the tap has already reached the SDK. Calling an empty std::function further down
  // would throw.
  ASSERT_TRUE(social.pending);
  game.back();
  game.wait(2.0);
  // The answer must come only once the pack screen is gone, or the test would cover the ordinary
  // case.
  ASSERT_EQ(game.engine().currentSceneIndex(), kMenuScene);

  // Only `raw` is filled in; the other fields keep their defaults, which the flow takes as a
  // successful answer.
  AppRequestResult r;
  r.raw = fiveFriends();
  // Called directly and with no frame run afterwards, so the unlock and its writes have to be
  // complete when the callback returns.
  social.pending(r);
  EXPECT_TRUE(Settings::unlocked9x9);
  EXPECT_EQ(game.prefs().getInt("com.DefaultCompany.Brindlemoor.unlocked9x9"), 1);
  EXPECT_EQ(game.prefs().getString("com.DefaultCompany.Brindlemoor.FB"), "a|b|c|d|e");
}

}  // namespace
}  // namespace bm
