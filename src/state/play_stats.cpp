/*
 * Keeps play counters and solve times as text and integers in the preference store, holding
 * nothing in memory between calls. Recording reads the pack's stored figures, adds to them, writes
 * them back and flushes once. Reads and additions both go through the same limits, so a damaged
 * stored figure is brought into range before it is used.
 */
#include "state/play_stats.h"

#include <algorithm>
#include <charconv>

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
bool isPack(std::int32_t pack) { return pack >= 5 && pack <= 9; }
std::string key(const std::string& what, std::int32_t pack) {
  return PlayStats::KEY_PREFIX + what + "_" + std::to_string(pack);
}
// Built at start-up from KEY_PREFIX, which is initialised first because the header defines it
// above this line.
const std::string kHintsKey = PlayStats::KEY_PREFIX + "hints";

std::int32_t count(const PreferenceStore& prefs, const std::string& k) {
  return std::clamp(prefs.getInt(k, 0), 0, PlayStats::kMaxCount);
}
// The 64-bit b widens the sum, so it cannot wrap before the clamp: 1,000,000,000 + 1 stays
// 1,000,000,000.
std::int32_t added(std::int32_t a, std::int64_t b) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(a + b, 0, PlayStats::kMaxCount));
}
}  // namespace

std::vector<std::int32_t> PlayStats::parseSeconds(const std::string& text) {
  std::vector<std::int32_t> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(',', pos);
    if (end == std::string::npos) end = text.size();
    std::int32_t v = 0;
    const auto r = std::from_chars(text.data() + pos, text.data() + end, v);
    // The whole entry must be a number: "12,x,,7" gives 12 and 7, since "x" and the empty entry
    // fail to parse.
    if (r.ec == std::errc{} && r.ptr == text.data() + end && v >= 0) out.push_back(std::min(v, kMaxSeconds));
    pos = end + 1;
  }
  // Times are stored oldest first, so the surplus is cut from the front.
  if (out.size() > kMaxTimes) out.erase(out.begin(), out.end() - static_cast<std::ptrdiff_t>(kMaxTimes));
  return out;
}

std::string PlayStats::formatSeconds(const std::vector<std::int32_t>& seconds) {
  std::string out;
  for (const std::int32_t s : seconds) {
    if (!out.empty()) out += ',';
    out += std::to_string(s);
  }
  return out;
}

PlayStats::Pack PlayStats::pack(std::int32_t pack) {
  const PreferenceStore* prefs = services().prefs;
  if (!prefs || !isPack(pack)) return {};
  Pack p;
  p.parSolves = count(*prefs, key("par_solves", pack));
  p.overPar = count(*prefs, key("over_par", pack));
  p.seconds = parseSeconds(prefs->getString(key("seconds", pack)));
  return p;
}

std::int32_t PlayStats::hintsShown() {
  const PreferenceStore* prefs = services().prefs;
  return prefs ? count(*prefs, kHintsKey) : 0;
}

void PlayStats::recordSolve(std::int32_t pack, std::int32_t moves, std::optional<std::int32_t> par,
                            std::optional<std::int32_t> seconds) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs || !isPack(pack)) return;
  Pack p = PlayStats::pack(pack);
  // Without a par neither figure changes, so overPar sums over just the solves that parSolves
  // counts.
  if (par) {
    prefs->setInt(key("par_solves", pack), added(p.parSolves, 1));
    // 14 moves on a par of 11 add 3; 9 moves add 0, so a solve under par never lowers the sum.
    prefs->setInt(key("over_par", pack), added(p.overPar, std::max<std::int64_t>(0, std::int64_t{moves} - *par)));
  }
  if (seconds) {
    p.seconds.push_back(std::clamp(*seconds, 0, kMaxSeconds));
    // parseSeconds returned at most kMaxTimes entries, so dropping one is enough after a single
    // push.
    if (p.seconds.size() > kMaxTimes) p.seconds.erase(p.seconds.begin());
    prefs->setString(key("seconds", pack), formatSeconds(p.seconds));
  }
  prefs->flush();
}

void PlayStats::recordHint() {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  prefs->setInt(kHintsKey, added(count(*prefs, kHintsKey), 1));
  prefs->flush();
}

}  // namespace bm
