// The invite flow against the scripted social network: every outcome's message, the
// bookkeeping as stored, and which pack unlocks.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/scene.h"
#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/scripted_social.h"
#include "platform/memory_preference_store.h"
#include "services/invite_flow.h"
#include "state/settings.h"

namespace bm {
namespace {

using nlohmann::json;

// Scripts the answers of a social network, clicks the invite button through InviteFlow and
// compares the toasts, the stored preferences, Settings and the SDK calls with what each answer
// should lead to. Answers are queued first, with the login answers ahead of the request answers,
// and a click then uses them up as frames run. The fake screen records what the flow asks of it,
// the preference journal shows the order of the writes, and the game's call log shows what reached
// the SDK and the log. InviteFlow and Settings are shared by the whole process, so the fixture
// attaches its screen and resets the settings around each test.
const std::string kFbKey = "com.DefaultCompany.Brindlemoor.FB";
const std::string kRetainKey = "com.DefaultCompany.Brindlemoor.FBRetain";
const std::string kExpireKey = "com.DefaultCompany.Brindlemoor.expire";
const std::string kUnlock8Key = "com.DefaultCompany.Brindlemoor.unlocked8x8";
const std::string kUnlock9Key = "com.DefaultCompany.Brindlemoor.unlocked9x9";

// Equality covers the text and the kind, so comparing whole vectors also catches a missing, extra
// or repeated toast.
struct Toast {
  std::string message;
  bool success;
  bool operator==(const Toast&) const = default;
};

// Records the flow's calls in order. `pack` is the answer to which dialog was opened last: 0
// stands for 8x8 and 1 for 9x9, so a test picks the pack to unlock by setting it before the
// invite.
struct FakePackScreen : InviteScreen {
  int pack = 0;
  std::vector<Toast> toasts;
  std::vector<int> unlocked;
  std::vector<bool> buttonsEnabled;
  int unlockDialogPack() const override { return pack; }
  void ToastFailed(const std::string& m) override { toasts.push_back({m, false}); }
  void ToastSuccess(const std::string& m) override { toasts.push_back({m, true}); }
  void showUnlocked(int p) override { unlocked.push_back(p); }
  void setDialogButtonsEnabled(bool e) override { buttonsEnabled.push_back(e); }
};

GameOptions quietOptions() { return {}; }

// Scene 0 holds one object and no real screen, so the screen that InviteFlow talks to is the fake
// one the fixture attaches.
HeadlessGame::SceneSetup emptyScene() {
  return [](Engine& e) { e.registerScene(0, [](Scene& s) { s.create("empty"); }); };
}

// A request answer as the SDK sends it, with the given recipients.
std::string sentTo(const std::vector<std::string>& ids) {
  // The SDK's answer is JSON text carried inside JSON: it is dumped once here and again as part of
  // the outer object, which escapes its quotes.
  json raw{{"request", "920001"}, {"to", ids}};
  return json{{"request", {{"error", nullptr}, {"cancelled", false}, {"raw", raw.dump()}}}}.dump();
}

// The same envelope as sentTo, with no error and not cancelled, but the inner text goes in
// untouched. That lets a test send text that is empty, cut short or of the wrong shape.
std::string answerRaw(const std::string& raw) {
  return json{{"request", {{"error", nullptr}, {"cancelled", false}, {"raw", raw}}}}.dump();
}

// Both ends are included: ids(1, 3) gives "1", "2", "3". A `from` above `to` gives an empty list.
std::vector<std::string> ids(int from, int to) {
  std::vector<std::string> out;
  for (int i = from; i <= to; ++i) out.push_back(std::to_string(i));
  return out;
}

class InviteFlowTest : public ::testing::Test {
 protected:
  InviteFlowTest() : game(quietOptions(), emptyScene()) {}

  // The scripted network has to be in place before the first click, or the flow would call the
  // game's own and the answers queued by script() would stay unused.
  void SetUp() override {
    Settings::resetToDefaults();
    game.services().social = &social;
    game.runFrames(1);
    InviteFlow::instance().attach(screen);
  }
  // InviteFlow outlives the fixture, so the screen is detached before it is destroyed; a later
  // answer would otherwise reach a dead object.
  void TearDown() override {
    InviteFlow::instance().detach(screen);
    Settings::resetToDefaults();
  }

  // Adds to the answers already queued, so a test can call it several times. A refused line fails
  // the test with the reason, but ASSERT_TRUE only leaves this helper: the test body goes on.
  void script(const std::vector<std::string>& lines) {
    std::string text;
    for (auto& l : lines) text += l + "\n";
    std::string error;
    ASSERT_TRUE(social.addScript(text, &error)) << error;
  }
  // Logs in on the first invite: initialise, then log in.
  void scriptLogin() { script({R"({"init":{"loggedIn":false}})", R"({"login":{"loggedIn":true}})"}); }

  // The click only starts the flow; the answers arrive while frames run. Six frames are enough for
  // the longest chain used here, which is initialise, log in and request.
  void invite() {
    InviteFlow::instance().onInviteFBClick();
    game.runFrames(6);
  }

  // Lists the calls since the game was built, not since the last invite, so a second check has to
  // repeat the earlier ones.
  std::vector<std::string> socialOps() const {
    std::vector<std::string> ops;
    for (auto& c : game.calls())
      if (c.value("service", "") == "social") ops.push_back(c.value("op", ""));
    return ops;
  }
  // The cast is to a reference, so a game that keeps its preferences in another kind of store
  // throws std::bad_cast here instead of giving a null pointer.
  MemoryPreferenceStore& store() { return dynamic_cast<MemoryPreferenceStore&>(game.prefs()); }
  // Scans the whole log and keeps the latest match; the result is a null value when no request was
  // made.
  json lastAppRequest() const {
    json last;
    for (auto& c : game.calls())
      if (c.value("op", "") == "appRequest") last = c;
    return last;
  }

  HeadlessGame game{GameOptions{}, brindlemoorGame()};
  // Built from the game's queue and call log, so it must stay declared after `game`: members are
  // constructed in the order of their declaration.
  ScriptedSocial social{*game.services().mainQueue, game.callLog()};
  FakePackScreen screen;
};

// A pack costs five friends. The first answer brings 3, so 5 - 3 = 2 more are asked for; the
// second makes 3 + 2 = 5, which unlocks a pack and leaves 0.
TEST_F(InviteFlowTest, ThreeThenTwoNewFriendsUnlockThePackOfTheLastOpenedDialog) {
  scriptLogin();
  script({sentTo({"11", "12", "13"}), sentTo({"14", "15"})});
  using Journal = std::vector<std::string>;
  const std::string list = "set " + kFbKey, expire = "set " + kExpireKey, retain = "set " + kRetainKey;

  invite();
  // The order counts as much as the keys: friend list, expiry, then count, each with its own
  // flush.
  EXPECT_EQ(store().journal(), (Journal{list, "flush", expire, "flush", retain, "flush"}));
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Please invite more\n2 others.", false}}));
  EXPECT_EQ(Settings::fbFriendsRetain, 3);
  EXPECT_EQ(game.prefs().getString(kFbKey), "11|12|13");
  EXPECT_EQ(game.prefs().getInt(kRetainKey), 3);
  EXPECT_TRUE(game.prefs().hasKey(kExpireKey));
  // Only a lower bound is checked, because the exact expiry depends on the moment the answer was
  // handled.
  EXPECT_GT(Settings::expire_at, nowDateTime() + std::chrono::hours(119));
  EXPECT_FALSE(game.prefs().hasKey(kUnlock8Key));

  screen.pack = 1;  // the 9x9 dialog was opened since
  store().clearJournal();
  invite();
  // The unlock is flushed before the reduced count. If the game stopped between the two, the
  // player would have the pack and not have lost the friends that paid for it.
  EXPECT_EQ(store().journal(),
            (Journal{list, "flush", expire, "flush", "set " + kUnlock9Key, "flush", retain, "flush"}));
  // Friends counted by the first invite are left out of the second request.
  EXPECT_EQ(lastAppRequest()["exclude"], json({"11", "12", "13"}));
  EXPECT_EQ(screen.toasts.back(), (Toast{"Pack 9x9 unlocked!", true}));
  EXPECT_EQ(screen.unlocked, std::vector<int>{1});
  EXPECT_TRUE(Settings::unlocked9x9);
  EXPECT_FALSE(Settings::unlocked8x8);
  EXPECT_EQ(game.prefs().getInt(kUnlock9Key), 1);
  EXPECT_EQ(game.prefs().getInt(kRetainKey), 0);
  EXPECT_EQ(game.prefs().getString(kFbKey), "11|12|13|14|15");
}

// One answer unlocks at most one pack, even when it brings enough friends for two: 12 - 5 = 7 stay
// counted. The next invite adds one friend, and 7 + 1 - 5 = 3 remain.
TEST_F(InviteFlowTest, TwelveNewFriendsUnlockOnePackAndTheRemainderUnlocksTheNextAtOnce) {
  scriptLogin();
  script({sentTo(ids(1, 12)), sentTo({"99"})});

  invite();
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Pack 8x8 unlocked!", true}}));
  EXPECT_TRUE(Settings::unlocked8x8);
  EXPECT_EQ(game.prefs().getInt(kUnlock8Key), 1);
  EXPECT_EQ(game.prefs().getInt(kRetainKey), 7);

  screen.pack = 1;
  invite();
  EXPECT_EQ(screen.toasts.back(), (Toast{"Pack 9x9 unlocked!", true}));
  EXPECT_EQ(game.prefs().getInt(kUnlock9Key), 1);
  EXPECT_EQ(game.prefs().getInt(kRetainKey), 3);
}

TEST_F(InviteFlowTest, OutcomesThatChangeNothing) {
  struct Case {
    const char* name;
    std::string answer;
    std::optional<std::string> message;  // none: no alert at all
  };
  const std::string failed = "Facebook invite\nfailed!", cancelled = "Facebook invite\ncancelled!";
  const std::vector<Case> cases = {
      {"error text", R"({"request":{"error":"network down","cancelled":false,"raw":"{\"to\":[\"1\"]}"}})", failed},
      {"empty error text", R"({"request":{"error":"","cancelled":false,"raw":"{\"to\":[\"1\"]}"}})", failed},
      {"cancelled", R"({"request":{"error":null,"cancelled":true,"raw":"{\"to\":[\"1\"]}"}})", cancelled},
      {"error member", answerRaw(R"({"error":{"code":4201},"to":["1"]})"), failed},
      {"no to", answerRaw(R"({"request":"1"})"), cancelled},
      {"empty to", answerRaw(R"({"to":[]})"), cancelled},
      {"to not an array", answerRaw(R"({"to":"1,2,3"})"), cancelled},
      {"raw not an object", answerRaw(R"([1,2])"), cancelled},
      {"all known", sentTo({"5", " 6"}), "Invited already!\nTry with others"},
      {"empty raw", answerRaw(""), std::nullopt},
      {"raw not JSON", answerRaw("{\"to\":["), std::nullopt},
  };
  // One login serves the whole table: the SDK stays logged in, so each case uses up just its own
  // request answer.
  scriptLogin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::resetToDefaults();
    // The list and the count start out non-empty, in memory and in the store alike, so that an
    // outcome which cleared or rewrote them would show. The list also makes "5" and " 6" known
    // friends, the second after trimming.
    Settings::fbList = {"5", "6"};
    Settings::fbFriendsRetain = 2;
    game.prefs().setString(kFbKey, "5|6");
    game.prefs().setInt(kRetainKey, 2);
    screen.toasts.clear();
    script({c.answer});
    // Cleared after the setup writes above, so an empty journal means the invite wrote nothing,
    // not even the same values again.
    store().clearJournal();
    invite();
    EXPECT_TRUE(store().journal().empty());
    if (c.message) EXPECT_EQ(screen.toasts, (std::vector<Toast>{{*c.message, false}}));
    else EXPECT_TRUE(screen.toasts.empty());
    EXPECT_EQ(Settings::fbList, (std::vector<std::string>{"5", "6"}));
    EXPECT_EQ(Settings::fbFriendsRetain, 2);
    EXPECT_EQ(game.prefs().getString(kFbKey), "5|6");
    EXPECT_EQ(game.prefs().getInt(kRetainKey), 2);
    EXPECT_FALSE(game.prefs().hasKey(kExpireKey));
  }
}

// An answer nested far deeper than any real one is refused before it is parsed (a walk of
// such a value overflowed the stack); one just within the limit is read as usual. The log
// gets a bounded, escaped prefix of each answer, never the whole text.
TEST_F(InviteFlowTest, DeeplyNestedAnswersAreRefusedAndAnswersAreLoggedBounded) {
  // Puts `depth` copies of `open` before `inner` and as many of `close` after it: nested(2, "[",
  // "]", "1") gives [[1]].
  auto nested = [](int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
  };
  struct Case {
    const char* name;
    std::string raw;
    std::optional<std::string> message;  // none: refused without an alert
  };
  // The limit is 64 levels. The inner {"to":["1"]} has two of its own, the object and the array,
  // so 63 arrays around it make 65 and are refused without an alert. With 62 the text is 64 deep
  // and gets parsed, and then counts as cancelled because its outermost value is not an object.
  const std::vector<Case> cases = {
      {"arrays 100,000 deep", nested(100000, "[", "]", ""), std::nullopt},
      {"objects 100,000 deep", nested(100000, "{\"a\":", "}", "1"), std::nullopt},
      {"deep inside \"to\"", R"({"to":["1",)" + nested(100000, "[", "]", "") + "]}", std::nullopt},
      {"65 deep", nested(63, "[", "]", R"({"to":["1"]})"), std::nullopt},
      // brackets inside strings do not nest
      {"brackets in an id", R"({"to":[")" + std::string(5000, '[') + R"("]})", "Please invite more\n4 others."},
      {"64 deep, not an object", nested(62, "[", "]", R"({"to":["1"]})"), "Facebook invite\ncancelled!"},
  };
  scriptLogin();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings::resetToDefaults();
    screen.toasts.clear();
    script({answerRaw(c.raw)});
    // The log keeps growing over the cases, so this index marks where the entries of the coming
    // invite start.
    const std::size_t before = game.calls().size();
    invite();
    if (c.message) EXPECT_EQ(screen.toasts, (std::vector<Toast>{{*c.message, false}}));
    else EXPECT_TRUE(screen.toasts.empty());
    std::size_t logged = 0;
    for (std::size_t k = before; k < game.calls().size(); ++k) {
      const auto& call = game.calls()[k];
      if (call.value("service", "") != "log") continue;
      // The deep arrays alone are 200,000 characters long, so an entry that held the whole answer
      // would fail here.
      EXPECT_LT(call.value("text", "").size(), 2100u);
      ++logged;
    }
    EXPECT_GE(logged, 2u);  // the answer, then what it parsed to or why it was refused
  }
}

// " 7 " is already known once trimmed, "8" and "8 " are one friend and "\t9" is another. That
// makes two new ones, and 5 - 2 = 3 are still needed.
TEST_F(InviteFlowTest, IdsAreTrimmedAndCountedOnce) {
  Settings::fbList = {"7"};
  scriptLogin();
  script({sentTo({" 7 ", "8", "8 ", "\t9"})});
  invite();
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Please invite more\n3 others.", false}}));
  EXPECT_EQ(game.prefs().getString(kFbKey), "7|8|9");
}

// Ids that are not text, are empty or hold the list's separator count for nothing: the
// last two would read back as other ids from the stored list.
TEST_F(InviteFlowTest, OnlyNonEmptyTextIdsWithoutTheSeparatorCount) {
  scriptLogin();
  // Only "8", "8" and " 8" pass, and they are one id, so the count becomes 1 and 5 - 1 = 4 are
  // asked for. The 9 appears only inside an object and an array, and neither is searched for ids.
  script({answerRaw(R"({"to":[7,"",null,"  ","a|b","|",true,{"id":"9"},["9"],"8","8"," 8"]})")});
  invite();
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Please invite more\n4 others.", false}}));
  EXPECT_EQ(Settings::fbList, (std::vector<std::string>{"8"}));
  EXPECT_EQ(game.prefs().getString(kFbKey), "8");

  // Nothing countable at all is "invited already", as when every id was known.
  script({answerRaw(R"({"to":[1,"","x|y"]})")});
  screen.toasts.clear();
  invite();
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Invited already!\nTry with others", false}}));
  EXPECT_EQ(game.prefs().getString(kFbKey), "8");
}

// A huge answer is counted once per id (it used to take seconds in one frame).
TEST_F(InviteFlowTest, FortyThousandRecipientsAreEachCountedOnce) {
  std::vector<std::string> many = ids(1, 40000);
  many.insert(many.end(), many.begin(), many.begin() + 100);  // repeated ones count once
  scriptLogin();
  script({sentTo(many)});
  invite();
  // The repeated ids 1 to 100 add nothing: 40000 different friends less one pack's five. They also
  // come last in the answer, so a list that took them again would end in "100" and not in "40000".
  EXPECT_EQ(Settings::fbFriendsRetain, 40000 - 5);
  EXPECT_EQ(Settings::fbList, ids(39951, 40000));
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"Pack 8x8 unlocked!", true}}));
}

// A stored count outside what inviting can produce is taken at the nearest end of the
// range before it is added to or shown.
TEST_F(InviteFlowTest, StoredExtremeCountsAreClamped) {
  struct Case {
    std::int32_t stored;
    std::string toast;
    std::int32_t retainAfter;
  };
  // Each case but the last invites one new friend. At the top of the range that friend adds
  // nothing: the sum stays at MAX_FRIENDS_RETAIN and five come off. A negative count is taken as
  // 0, so the friend makes it 1 and 5 - 1 = 4 are still needed.
  const Case cases[] = {
      {std::numeric_limits<std::int32_t>::max(), "Pack 8x8 unlocked!", Settings::MAX_FRIENDS_RETAIN - 5},
      {Settings::MAX_FRIENDS_RETAIN, "Pack 8x8 unlocked!", Settings::MAX_FRIENDS_RETAIN - 5},
      {std::numeric_limits<std::int32_t>::min(), "Please invite more\n4 others.", 1},
      {-1, "Please invite more\n4 others.", 1},
      {3, "Pack 8x8 unlocked!", 0},  // in range: as stored (3 + 2 new)
  };
  scriptLogin();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Settings::resetToDefaults();
    // The values go into the store first and are then read into Settings, because the clamping
    // under test concerns a stored count. The stored friend "0" is not among the ids invited
    // below, so those count as new.
    game.prefs().setInt(kRetainKey, c.stored);
    game.prefs().setString(kFbKey, "0");
    Settings::GetFBSaveFromCache();
    screen.toasts.clear();
    script({sentTo(c.stored == 3 ? ids(1, 2) : ids(1, 1))});
    invite();
    // Must stop the test on a wrong number of toasts, since the next line reads the first one.
    ASSERT_EQ(screen.toasts.size(), 1u);
    EXPECT_EQ(screen.toasts[0].message, c.toast);
    EXPECT_EQ(game.prefs().getInt(kRetainKey), c.retainAfter);
  }
}

TEST_F(InviteFlowTest, OnlyTheLastFiftyCountedFriendsAreKept) {
  scriptLogin();
  script({sentTo(ids(1, 15)), sentTo(ids(16, 30)), sentTo(ids(31, 45)), sentTo(ids(46, 60)), sentTo({"3"})});
  for (int i = 0; i < 4; ++i) invite();
  // Ids 1 to 10 have dropped off the front, the oldest first. Each of the four answers brought 15
  // friends and cost 5, so the count grew by 10 each time.
  EXPECT_EQ(Settings::fbList, ids(11, 60));
  EXPECT_EQ(game.prefs().getString(kFbKey), Settings::joinFbList(ids(11, 60)));
  EXPECT_EQ(lastAppRequest()["exclude"].size(), 45u);  // the exclusion list as it stood before the 4th

  // A friend that dropped out of the list counts again; the expiry plays no part.
  Settings::expire_at = MIN_DATE_TIME;
  EXPECT_EQ(Settings::fbFriendsRetain, 40);  // 60 counted, 4 packs' worth spent
  invite();
  // 40 + 1 - 5 = 36: friend "3" had left the list and so counts as new. It joins at the back,
  // which pushes "11" off the front and makes "12" the oldest.
  EXPECT_EQ(Settings::fbFriendsRetain, 36);
  EXPECT_EQ(Settings::fbList.back(), "3");
  EXPECT_EQ(Settings::fbList.front(), "12");
}

TEST_F(InviteFlowTest, TheSdkStateDecidesWhereTheFlowStarts) {
  // Fresh: initialise, log in, invite. Then logged in: invite at once.
  scriptLogin();
  script({sentTo({"1"}), sentTo({"2"})});
  invite();
  EXPECT_EQ(socialOps(), (std::vector<std::string>{"init", "login", "appRequest"}));
  invite();
  EXPECT_EQ(socialOps(), (std::vector<std::string>{"init", "login", "appRequest", "appRequest"}));

  // The logged call holds the arguments the flow gave to the SDK, so these checks pin the request
  // itself and not its answer.
  const json request = lastAppRequest();
  EXPECT_EQ(request["message"], "Play game Brindlemoor");
  EXPECT_EQ(request["title"], "Brindlemoor");
  EXPECT_EQ(request["filters"], json({"app_non_users"}));
  EXPECT_EQ(request["maxRecipients"], 15);
  EXPECT_EQ(request["data"], "");
  EXPECT_TRUE(request["actionType"].is_null());
  EXPECT_TRUE(request["objectId"].is_null());
  for (auto& c : game.calls()) {
    if (c.value("op", "") == "login") {
      EXPECT_EQ(c["permissions"], json({"public_profile", "email"}));
    }
  }
}

TEST_F(InviteFlowTest, AnInitialisedSdkWithoutAUserGoesToLoginAndAFailedLoginSaysSo) {
  // Each SDK call takes one answer. The failed login ends the first invite before any request,
  // which leaves the last two lines for the second; that one starts at the login because the SDK
  // is already initialised.
  script({R"({"init":{"loggedIn":false}})", R"({"login":{"loggedIn":false}})", R"({"login":{"loggedIn":true}})",
          sentTo({"1"})});
  invite();
  EXPECT_EQ(screen.toasts, (std::vector<Toast>{{"User cancelled\nlogin!", false}}));
  invite();
  EXPECT_EQ(socialOps(), (std::vector<std::string>{"init", "login", "login", "appRequest"}));
  EXPECT_EQ(screen.toasts.back(), (Toast{"Please invite more\n4 others.", false}));
}

// Initialising does not cover the game, so three SDK calls give only two pairs. The last value
// must be true, or the dialog would stay dead after the answer.
TEST_F(InviteFlowTest, TheDialogButtonsCannotBeHitWhileTheSdkCoversTheGame) {
  scriptLogin();
  script({sentTo({"1"})});
  invite();
  // Covered and uncovered once for the login, once for the request.
  EXPECT_EQ(screen.buttonsEnabled, (std::vector<bool>{false, true, false, true}));
}

TEST_F(InviteFlowTest, AResultAfterTheScreenWasLeftIsStillCountedButTouchesNoScreen) {
  Settings::fbFriendsRetain = 4;
  scriptLogin();
  script({sentTo({"1"})});
  screen.pack = 1;
  // No frame runs between the click and the detach, so the answers are still to come when the
  // screen goes.
  InviteFlow::instance().onInviteFBClick();
  InviteFlow::instance().detach(screen);  // the player leaves while the SDK is busy
  FakePackScreen next;                     // and comes back to a new pack selection
  InviteFlow::instance().attach(next);
  game.runFrames(6);
  InviteFlow::instance().detach(next);

  EXPECT_TRUE(screen.toasts.empty());
  EXPECT_TRUE(screen.unlocked.empty());
  EXPECT_TRUE(next.toasts.empty());
  EXPECT_TRUE(next.unlocked.empty());
  // 4 + 1 = 5 friends unlock 9x9, the pack of the screen that was left. The new screen reports
  // pack 0, so asking it instead would have unlocked 8x8.
  EXPECT_TRUE(Settings::unlocked9x9);
  EXPECT_EQ(game.prefs().getInt(kUnlock9Key), 1);
  EXPECT_EQ(game.prefs().getInt(kRetainKey), 0);
  EXPECT_EQ(game.prefs().getString(kFbKey), "1");
}

}  // namespace
}  // namespace bm
