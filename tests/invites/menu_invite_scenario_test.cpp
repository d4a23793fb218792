// Invites from the main menu's invite button: the unlock dialog's flow and messages, shown in
// the menu's alert, counting toward the first pack still locked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/game_setup.h"
#include "engine/scene.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scripted_social.h"
#include "screens/scenes.h"
#include "state/settings.h"

namespace bm {
namespace {

using nlohmann::json;

// Queues a login and four request answers, then taps the menu's invite button once for each
// request and follows the alert, the stored unlocks and the friend count from step to step. The
// steps build on each other: friends left from one invite count in the next, and a pack unlocked
// in one decides what the next can unlock. The answers and the expected steps therefore have to
// stay in the same order and number.
std::string sentTo(const std::vector<std::string>& ids) {
  json raw{{"request", "1"}, {"to", ids}};
  return json{{"request", {{"error", nullptr}, {"cancelled", false}, {"raw", raw.dump()}}}}.dump();
}

TEST(MenuInvite, InvitesUnlockTheLockedPacksInTurnThenOnlyCountFriends) {
  Settings::resetToDefaults();
  HeadlessGame game{GameOptions{}, brindlemoorGame()};
  std::string script = R"({"init":{"loggedIn":false}})" "\n" R"({"login":{"loggedIn":true}})" "\n";
  for (const auto& ids : std::vector<std::vector<std::string>>{{"a", "b", "c"}, {"d", "e"}, {"f", "g", "h", "i", "j"}, {"k"}})
    script += sentTo(ids) + "\n";
  std::string error;
  ASSERT_TRUE(game.social().addScript(script, &error)) << error;
  game.wait(1.0);  // past the menu's fade-in
  ASSERT_EQ(game.engine().currentSceneIndex(), kMenuScene);

  struct Step { const char* message; bool success; bool unlocked8, unlocked9; int retain; };
  // With five friends to a pack: 3 leave 2 to go, 3 + 2 = 5 open 8x8, and the next 5 open 9x9,
  // both times leaving 0. The last friend finds no locked pack and stays counted.
  const Step steps[] = {
      {"Please invite more\n2 others.", false, false, false, 3},
      {"Pack 8x8 unlocked!", true, true, false, 0},
      {"Pack 9x9 unlocked!", true, true, true, 0},
      {"Friends invited!\nEvery pack is open.", true, true, true, 1},  // nothing left to spend them on
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.message);
    game.tap("fbInviteBt");
    game.runFrames(8);
    SceneObject* alert = game.engine().scene().find("alertDialog");
    ASSERT_TRUE(alert && alert->activeInHierarchy());
    const SceneObject* text = game.engine().scene().find("alertText");
    ASSERT_TRUE(text && text->text());
    EXPECT_EQ(text->text()->text, step.message);
    EXPECT_EQ(text->text()->color, step.success ? (Color{0.0f, 0.6784314f, 0.3137255f, 1.0f})
                                                : (Color{1.0f, 0.29411766f, 0.29411766f, 1.0f}));
    EXPECT_EQ(game.prefs().getInt("com.DefaultCompany.Brindlemoor.unlocked8x8"), step.unlocked8 ? 1 : 0);
    EXPECT_EQ(game.prefs().getInt("com.DefaultCompany.Brindlemoor.unlocked9x9"), step.unlocked9 ? 1 : 0);
    EXPECT_EQ(Settings::fbFriendsRetain, step.retain);
    // Closed before the next tap, so that the alert seen in each step was opened by that step's
    // own invite.
    game.tap("alertCloseBt");
    EXPECT_FALSE(alert->activeInHierarchy());
  }
  EXPECT_EQ(game.prefs().getString("com.DefaultCompany.Brindlemoor.FB"), "a|b|c|d|e|f|g|h|i|j|k");
  Settings::resetToDefaults();
}

}  // namespace
}  // namespace bm
