// The social network's raw app-request result, whatever its text: handling it must
// never crash, and the friends it keeps stay within the list's bound, each once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/memory_preference_store.h"
#include "platform/services.h"
#include "platform/social_sdk.h"
#include "services/invite_flow.h"
#include "state/settings.h"

namespace {

// A logged-in social network that answers every app request at once with `raw`.
class AnsweringSdk final : public bm::SocialSdk {
 public:
  std::string raw;
  void init(std::function<void()> done, std::function<void(bool)>) override { done(); }
  bool isInitialized() const override { return true; }
  bool isLoggedIn() const override { return true; }
  void logInWithReadPermissions(const std::vector<std::string>&,
                                std::function<void(const bm::LoginResult&)> done) override {
    done({});
  }
  void appRequest(const bm::AppRequest&, std::function<void(const bm::AppRequestResult&)> done) override {
    bm::AppRequestResult r;
    r.raw = raw;
    done(r);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::MemoryPreferenceStore prefs;  // fresh per input: its journal grows with every write
  AnsweringSdk sdk;
  sdk.raw.assign(reinterpret_cast<const char*>(data), size);
  bm::Services services;
  services.prefs = &prefs;
  services.social = &sdk;
  bm::installServices(&services);
  bm::Settings::resetToDefaults();

  bm::InviteFlow::instance().onInviteFBClick();

  if (bm::Settings::fbList.size() > static_cast<std::size_t>(bm::Settings::EXCLUDE_SIZE_LIST)) std::abort();
  if (bm::Settings::fbFriendsRetain < 0) std::abort();
  // Each friend counts once: the kept list has no repeats.
  std::set<std::string> ids(bm::Settings::fbList.begin(), bm::Settings::fbList.end());
  if (ids.size() != bm::Settings::fbList.size()) std::abort();
  bm::installServices(nullptr);
  return 0;
}
