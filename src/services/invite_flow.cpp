/*
 * Carries a friend invite from the button, through SDK initialisation and login where needed, to
 * the app request, then turns the answer into stored friends and perhaps an unlocked pack. Each
 * click makes a Session that the callbacks share, and its screen id tells whether the screen that
 * started the invite is still there. The friend list, the counter and the expiry time live in
 * Settings.
 */
#include "services/invite_flow.h"

#include <algorithm>
#include <unordered_set>

#include "platform/json_nesting.h"
#include "platform/log_text.h"
#include "platform/services.h"
#include "services/pack_unlock.h"
#include "state/settings.h"

namespace bm {

using nlohmann::json;

namespace {

void debugLog(const std::string& line) {
  if (auto* log = services().log) log->line(line);
}

constexpr std::size_t kLoggedAnswerBytes = 256;

const char* trueFalse(bool b) { return b ? "True" : "False"; }

std::string trimmed(const std::string& s) {
  const char* ws = " \t\n\r\f\v";
  const auto first = s.find_first_not_of(ws);
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

}  // namespace

InviteFlow& InviteFlow::instance() {
  static InviteFlow flow;
  return flow;
}

void InviteFlow::attach(InviteScreen& screen) { screen_.attach(screen); }

void InviteFlow::detach(InviteScreen& screen) {
  // Read before the slot lets go of the screen. If the detach is refused, the remembered screen
  // and pack stay as they were.
  const std::uint64_t id = screen_.id();
  if (!screen_.detach(screen)) return;
  leftScreenId_ = id;
  leftScreenPack_ = screen.unlockDialogPack();
}

InviteScreen* InviteFlow::screenOf(const Session& s) const { return screen_.of(s.screenId); }

// Asks the live screen first, then the pack remembered if that screen was the last to leave, and
// falls back on the pack at the click once another screen has left since. Opening the other dialog
// while an invite is pending therefore changes which pack it unlocks.
int InviteFlow::packOf(const Session& s) const {
  if (auto* screen = screenOf(s)) return screen->unlockDialogPack();
  if (s.screenId == leftScreenId_) return leftScreenPack_;
  return s.packAtStart;
}

void InviteFlow::toast(const Session& s, const std::string& message, bool success) const {
  auto* screen = screenOf(s);
  if (!screen) {
    debugLog("Invite result after the pack selection was left: " + message);
    return;
  }
  if (success) screen->ToastSuccess(message);
  else screen->ToastFailed(message);
}

void InviteFlow::onInviteFBClick() {
  auto s = std::make_shared<Session>();
  s->screenId = screen_.id();
  s->packAtStart = screen_.current() ? screen_.current()->unlockDialogPack() : 0;
  SocialSdk* sdk = services().social;
  if (!sdk) {
    debugLog("No social network SDK on this device");
    return;
  }
  // All three ways end in InviteFacebook: directly, after init and login, or after login alone.
  if (sdk->isLoggedIn()) InviteFacebook(s);
  else if (!sdk->isInitialized()) CallFBInit(s);
  else CallFBLogin(s);
}

void InviteFlow::CallFBInit(SessionPtr s) {
  // The flow is a function-local static, so the captured `this` outlives the screens; the shared
  // pointer keeps the session alive until the SDK has answered.
  services().social->init([this, s] { OnInitComplete(s); }, [this](bool shown) { OnHideGame(shown); });
}

void InviteFlow::OnInitComplete(SessionPtr s) {
  debugLog(std::string("FB init completed, logged in: ") + trueFalse(services().social->isLoggedIn()));
  CallFBLogin(s);
}

// Not tied to a session: it acts on whichever screen is current, turning its dialog buttons off
// while the game is hidden and on again when it returns.
void InviteFlow::OnHideGame(bool isGameShown) {
  debugLog(std::string("Is game showing? ") + trueFalse(isGameShown));
  if (auto* screen = screen_.current()) screen->setDialogButtonsEnabled(isGameShown);
}

void InviteFlow::CallFBLogin(SessionPtr s) {
  services().social->logInWithReadPermissions({"public_profile", "email"},
                                               [this, s](const LoginResult&) { LoginCallback(s); });
}

// The login result itself is dropped and the SDK's state asked instead, so anything short of being
// logged in is told as a cancel.
void InviteFlow::LoginCallback(SessionPtr s) {
  if (services().social->isLoggedIn()) InviteFacebook(s);
  else toast(*s, "User cancelled\nlogin!", false);
}

void InviteFlow::InviteFacebook(SessionPtr s) {
  AppRequest request;
  request.message = std::string("Play game ") + Settings::GAME_NAME;
  request.filters = {"app_non_users"};
  request.excludeIds = Settings::fbList;
  request.maxRecipients = 15;
  request.data = "";
  request.title = Settings::GAME_NAME;
  services().social->appRequest(request, [this, s](const AppRequestResult& r) { InviteCallback(*s, r); });
}

std::optional<json> InviteFlow::ProcessDataFromServer(const std::string& data) {
  if (data.empty()) return std::nullopt;
  // The answer comes from outside: the log gets a bounded, escaped prefix of it and of what
  // it parsed to, never the whole text or a re-serialisation of a value of any size.
  debugLog("Invite result: " + escapedForLog(data, kLoggedAnswerBytes));
  // Depth is checked on the raw text, before the parser builds any value from it.
  if (jsonNestsDeeperThan(data)) {
    debugLog("Invite result refused: nested deeper than " + std::to_string(kMaxJsonDepth));
    return std::nullopt;
  }
  // With exceptions off, bad JSON comes back as a discarded value instead of a throw.
  json parsed = json::parse(data, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  debugLog("Invite result parsed: " + std::string(parsed.type_name()) +
           (parsed.is_structured() ? " of " + std::to_string(parsed.size()) : std::string()));
  return parsed;
}

// Settings are changed only after the last early return, so a failed, cancelled or repeated invite
// leaves the stored friends as they were.
void InviteFlow::InviteCallback(const Session& s, const AppRequestResult& result) {
  if (result.error) {
    toast(s, "Facebook invite\nfailed!", false);
    return;
  }
  if (result.cancelled) {
    toast(s, "Facebook invite\ncancelled!", false);
    return;
  }
  const auto parsed = ProcessDataFromServer(result.raw);
  if (!parsed) return;
  const bool isObject = parsed->is_object();
  if (isObject) {
    auto error = parsed->find("error");
    if (error != parsed->end() && !error->is_null()) {
      toast(s, "Facebook invite\nfailed!", false);
      return;
    }
  }
  // A "to" that is missing or is not an array counts as empty.
  static const json kNoRecipients = json::array();
  const json* to = &kNoRecipients;
  if (isObject) {
    auto it = parsed->find("to");
    if (it != parsed->end() && it->is_array()) to = &*it;
  }
  if (to->empty()) {
    toast(s, "Facebook invite\ncancelled!", false);
    return;
  }

  std::vector<std::string> list = Settings::fbList;
  // Starts with the stored ids and takes in each new one, so an id counts once even if the answer
  // repeats it.
  std::unordered_set<std::string> known(list.begin(), list.end());
  std::int32_t newFriends = 0;
  for (const auto& element : *to) {
    // Only a real id counts: one that is not text, is empty or holds the list's separator
    // would change meaning when the stored list is read back.
    if (!element.is_string()) continue;
    std::string id = trimmed(element.get_ref<const std::string&>());
    if (id.empty() || id.find('|') != std::string::npos) continue;
    if (known.insert(id).second) {
      list.push_back(std::move(id));
      if (newFriends < Settings::MAX_FRIENDS_RETAIN) ++newFriends;
    }
  }
  if (newFriends == 0) {
    toast(s, "Invited already!\nTry with others", false);
    return;
  }

  const std::int32_t retain = Settings::clampedFriendsRetain(Settings::fbFriendsRetain);
  // Adds only the room that is left, so the sum cannot pass the maximum: were it 100, then 98 kept
  // and 5 new would give 98 + min(5, 2) = 100.
  Settings::fbFriendsRetain = retain + std::min(newFriends, Settings::MAX_FRIENDS_RETAIN - retain);
  const auto limit = static_cast<std::size_t>(Settings::EXCLUDE_SIZE_LIST);
  // Drops the oldest ids from the front; a friend dropped here counts as new if invited again.
  if (list.size() > limit) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(limit));
  Settings::fbList = std::move(list);
  Settings::expire_at = nowDateTime() + Settings::CACHED_TIME;
  Settings::SaveFbList();
  Settings::SaveExpire();

  if (Settings::unlocked8x8 && Settings::unlocked9x9) {
    // Nothing left to unlock (an invite from the menu): the friends are counted, none spent.
    toast(s, "Friends invited!\nEvery pack is open.", true);
  } else if (Settings::fbFriendsRetain < kUnlockPrice) {
    toast(s, "Please invite more\n" + std::to_string(kUnlockPrice - Settings::fbFriendsRetain) + " others.", false);
  } else {
    // One answer buys one pack at most: 12 friends leave 7, which count towards the next invite.
    Settings::fbFriendsRetain -= kUnlockPrice;
    const int pack = packOf(s);
    const std::string unlocked = unlockPack(pack);
    // The unlock is already stored here, so it holds without a screen. Any pack but 0 is shown as
    // 1, as unlockPack treats it.
    if (auto* screen = screenOf(s)) screen->showUnlocked(pack != 0 ? 1 : 0);
    toast(s, unlocked, true);
  }
  // Saved after the branches, so that the stored count is the one left after spending.
  Settings::SaveFbFriendRetain();
}

}  // namespace bm
