// The desktop social network stand-in: its picker offers the right friends, keeps to
// the recipient limit and answers like the real SDK, on the main queue.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/sdl/social_standin.h"

namespace bm {
namespace {

constexpr int kW = 540, kH = 960;

struct StandinTest : ::testing::Test {
  MainThreadQueue queue;
  // Must stay below queue, which has to be built before it is handed over here.
  SocialStandin sdk{queue, "Brindlemoor"};
  std::vector<bool> gameShown;

  void SetUp() override {
    sdk.init([] {}, [this](bool shown) { gameShown.push_back(shown); });
    queue.drain();
  }
  void click(const SDL_FRect& r) { sdk.pointer(r.x + r.w / 2, r.y + r.h / 2, true, kW, kH, 1.0f); }
  SocialStandin::Layout layout() const { return sdk.layout(kW, kH, 1.0f); }
};

TEST_F(StandinTest, ThePickerOffersUnexcludedFriendsUpToTheLimitAndAnswersWithTheirIds) {
  const auto& all = SocialStandin::madeUpFriends();
  ASSERT_EQ(all.size(), 20u);
  AppRequest request;
  request.maxRecipients = 15;
  request.excludeIds = {all[0].id, all[5].id};
  // Stays empty until the callback runs, which tells an answer not yet given from one that was.
  std::optional<AppRequestResult> result;
  sdk.appRequest(request, [&](const AppRequestResult& r) { result = r; });
  queue.drain();
  EXPECT_TRUE(sdk.showing());

  const auto offered = sdk.offered();
  ASSERT_EQ(offered.size(), 18u);
  for (const auto& f : offered) EXPECT_NE(f.id, all[0].id);
  for (const auto& row : layout().rows) click(row);  // all 18 tried: only 15 stick
  EXPECT_EQ(sdk.ticked().size(), 15u);
  click(layout().rows[0]);  // and one can be unticked
  EXPECT_EQ(sdk.ticked().size(), 14u);

  click(layout().confirm);
  EXPECT_FALSE(result);  // answers only at the frame boundary
  queue.drain();
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->error);
  EXPECT_FALSE(result->cancelled);
  const auto raw = nlohmann::json::parse(result->raw);
  EXPECT_TRUE(raw["request"].is_string());
  ASSERT_EQ(raw["to"].size(), 14u);
  // offered[0] belongs to the first row, ticked in the loop and unticked again afterwards.
  for (const auto& id : raw["to"]) EXPECT_NE(id, offered[0].id);
  EXPECT_EQ(gameShown, (std::vector<bool>{false, true}));
}

TEST_F(StandinTest, CancelAndTheBackKeyCancelSendNeedsAFriend) {
  std::vector<AppRequestResult> results;
  sdk.appRequest({}, [&](const AppRequestResult& r) { results.push_back(r); });
  click(layout().confirm);  // nobody ticked: Send does nothing
  EXPECT_TRUE(sdk.showing());
  click(layout().cancel);
  sdk.appRequest({}, [&](const AppRequestResult& r) { results.push_back(r); });
  // back() returns whether it had something to close: the open picker first, then nothing.
  EXPECT_TRUE(sdk.back());
  EXPECT_FALSE(sdk.back());
  queue.drain();
  // One answer for each request; the click on Send with nobody ticked added none.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_TRUE(results[0].cancelled && results[1].cancelled);
}

TEST_F(StandinTest, LoginPromptLogsInOrNot) {
  std::vector<bool> cancelled;
  sdk.logInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult& r) { cancelled.push_back(r.cancelled); });
  // The login prompt is worked through the same confirm and cancel rectangles as the picker.
  click(layout().cancel);
  EXPECT_FALSE(sdk.isLoggedIn());
  sdk.logInWithReadPermissions({"public_profile", "email"}, [&](const LoginResult& r) { cancelled.push_back(r.cancelled); });
  click(layout().confirm);
  queue.drain();
  EXPECT_TRUE(sdk.isLoggedIn());
  // Both logins are answered, the refused one too, in the order they were asked.
  EXPECT_EQ(cancelled, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace bm
