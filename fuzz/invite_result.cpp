// The social network's raw app-request result, whatever its text: handling it must
// never crash, and the friends it keeps stay within the list's bound, each once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/memory_preference_store.h"
#include "platform/services.h"
#include "services/invite_flow.h"
#include "state/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  bm::MemoryPreferenceStore prefs;  // fresh per input: its journal grows with every write
  bm::Services services;
  services.prefs = &prefs;
  bm::installServices(&services);
  bm::Settings::resetToDefaults();

  bm::AppRequestResult result;
  result.raw.assign(reinterpret_cast<const char*>(data), size);
  bm::InviteFlow::instance().InviteCallback(result);

  if (bm::Settings::fbList.size() > static_cast<std::size_t>(bm::Settings::EXCLUDE_SIZE_LIST)) std::abort();
  if (bm::Settings::fbFriendsRetain < 0) std::abort();
  // Each friend counts once: the kept list has no repeats.
  std::set<std::string> ids(bm::Settings::fbList.begin(), bm::Settings::fbList.end());
  if (ids.size() != bm::Settings::fbList.size()) std::abort();
  bm::installServices(nullptr);
  return 0;
}
