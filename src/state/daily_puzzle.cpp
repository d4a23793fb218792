/*
 * Keeps the best stars of each solved date in one sorted map and works the streaks out from it on
 * demand. getFromCache fills the map from a stored string and recordSolved writes the whole map
 * back, so loading has to come first or the next write replaces the older results. A second stored
 * string holds one solve in detail; keptResult reads it afresh on each call, and keepResult
 * compares against it before writing.
 */
#include "state/daily_puzzle.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
using std::chrono::day;
using std::chrono::days;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::weekday;
using std::chrono::year;

// 2026-12-23 becomes 20261223, so the map's number order is date order and its first entry is the
// oldest day.
std::int32_t dayKey(DailyPuzzle::Date d) {
  return static_cast<int>(d.year()) * 10000 + static_cast<int>(static_cast<unsigned>(d.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(d.day()));
}

// What is kept of the results: the newest days, a year and more of them. A stored text of
// 740,000 entries cost a 160-174 ms menu frame; beyond kMaxResultBytes only its tail (the newest,
// as the game writes them in date order) is read, less the entry it cuts.
constexpr std::size_t kMaxResults = 400;
// An entry with a four-digit year takes 11 bytes with its semicolon, so 400 of them need about
// 4,400 bytes and a text the game wrote stays far below this.
constexpr std::size_t kMaxResultBytes = 64 * 1024;

// "YYYYMMDD:S;YYYYMMDD:S"; entries that do not read are skipped.
std::map<std::int32_t, std::int32_t> parseResults(const std::string& stored) {
  std::map<std::int32_t, std::int32_t> out;
  std::string_view text = stored;
  if (text.size() > kMaxResultBytes) {
    text = text.substr(text.size() - kMaxResultBytes);
    // The cut can fall inside an entry, and half a date could still read as a number, so
    // everything up to the first semicolon goes. A tail without one gives no results.
    const auto semi = text.find(';');
    text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
  }
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find(';', pos);
    if (end == std::string::npos) end = text.size();
    const std::string_view entry = text.substr(pos, end - pos);
    // Moved on before the checks, so that a skipped entry cannot hold the loop in place.
    pos = end + 1;
    std::int32_t date = 0, stars = 0;
    const std::size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    auto a = std::from_chars(entry.data(), entry.data() + colon, date);
    auto b = std::from_chars(entry.data() + colon + 1, entry.data() + entry.size(), stars);
    // Both numbers must use up their whole side of the colon: "20261223x:2" is skipped rather than
    // read as a shorter number.
    if (a.ec != std::errc{} || a.ptr != entry.data() + colon || b.ec != std::errc{} ||
        b.ptr != entry.data() + entry.size() || stars < 1 || stars > 3)
      continue;
    const DailyPuzzle::Date d{year(date / 10000), month(static_cast<unsigned>(date / 100 % 100)),
                              day(static_cast<unsigned>(date % 100))};
    // 20261301 splits into month 13 and is dropped here. When a date occurs twice, the later entry
    // wins.
    if (date > 0 && d.ok()) out[date] = stars;
  }
  while (out.size() > kMaxResults) out.erase(out.begin());  // the oldest go
  return out;
}

std::string formatResults(const std::map<std::int32_t, std::int32_t>& results) {
  std::string out;
  // The map's ascending order puts the newest day last, which the tail reading in parseResults
  // relies on.
  for (const auto& [date, stars] : results) {
    if (!out.empty()) out += ';';
    out += std::to_string(date) + ':' + std::to_string(stars);
  }
  return out;
}
}  // namespace

DailyPuzzle::Date DailyPuzzle::localToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0: 126 and 11 give December 2026.
  return Date{year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
              day(static_cast<unsigned>(local.tm_mday))};
}

void DailyPuzzle::getFromCache() {
  if (PreferenceStore* prefs = services().prefs) results_ = parseResults(prefs->getString(RESULTS_KEY));
}

std::int32_t DailyPuzzle::bestStars(Date date) {
  auto it = results_.find(dayKey(date));
  return it == results_.end() ? 0 : it->second;
}

std::int32_t DailyPuzzle::streak(Date today) {
  if (!today.ok()) return 0;
  sys_days d{today};
  // Only today may be open. With the 21st and 22nd solved and the 23rd open, the count starts at
  // the 22nd and gives 2; with the 22nd open as well it gives 0.
  if (!bestStars(Date{d})) d -= days(1);
  std::int32_t run = 0;
  while (bestStars(Date{d})) {
    ++run;
    d -= days(1);
  }
  return run;
}

std::int32_t DailyPuzzle::daysSolved() { return static_cast<std::int32_t>(results_.size()); }

std::int32_t DailyPuzzle::longestStreak() {
  std::int32_t best = 0, run = 0;
  sys_days last{};
  for (const auto& [key, stars] : results_) {
    const sys_days d{Date{year(key / 10000), month(static_cast<unsigned>(key / 100 % 100)),
                          day(static_cast<unsigned>(key % 100))}};
    // Compared as day counts, so 31 December and 1 January are neighbours although their keys are
    // far apart. The test of run keeps the first entry from being measured against the initial
    // value of last.
    run = run > 0 && d == last + days(1) ? run + 1 : 1;
    last = d;
    best = std::max(best, run);
  }
  return best;
}

void DailyPuzzle::recordSolved(Date date, std::int32_t stars) {
  if (!date.ok() || stars < 1 || stars > 3) return;
  // A new date is inserted with 0, which any accepted star count beats, so no entry is left at 0.
  std::int32_t& best = results_[dayKey(date)];
  if (stars <= best) return;
  // Set before the trim below: a date older than the 400 kept is itself erased there, and the
  // reference must not be used after that.
  best = stars;
  while (results_.size() > kMaxResults) results_.erase(results_.begin());
  if (PreferenceStore* prefs = services().prefs) {
    prefs->setString(RESULTS_KEY, formatResults(results_));
    prefs->flush();
  }
}

namespace {
// Bounds both moves and par, on writing as well as on reading, so a clamped number is accepted
// when it is read back.
constexpr std::int32_t kMaxKeptMoves = 1'000'000;
}  // namespace

std::optional<DailyPuzzle::Result> DailyPuzzle::keptResult() {
  const PreferenceStore* prefs = services().prefs;
  if (!prefs) return std::nullopt;
  // "YYYYMMDD:moves:par:stars:hint"
  const std::string text = prefs->getString(RESULT_KEY);
  std::int32_t v[5] = {};
  const char* p = text.data();
  const char* end = text.data() + text.size();
  for (int k = 0; k < 5; ++k) {
    const auto r = std::from_chars(p, end, v[k]);
    // The first four numbers must be followed by a colon and the fifth by the end of the text; the
    // end is tested before the character is looked at.
    if (r.ec != std::errc{} || (k < 4 ? r.ptr == end || *r.ptr != ':' : r.ptr != end)) return std::nullopt;
    p = r.ptr + 1;
  }
  const Date date{year(v[0] / 10000), month(static_cast<unsigned>(v[0] / 100 % 100)), day(static_cast<unsigned>(v[0] % 100))};
  if (v[0] <= 0 || !date.ok() || v[1] < 0 || v[1] > kMaxKeptMoves || v[2] < 0 || v[2] > kMaxKeptMoves || v[3] < 1 ||
      v[3] > 3 || v[4] < 0 || v[4] > 1)
    return std::nullopt;
  return Result{date, v[1], v[2], v[3], v[4] == 1};
}

void DailyPuzzle::keepResult(const Result& r) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs || !r.date.ok()) return;
  // For the same date, a kept 3 stars in 20 moves gives way to 3 stars in 18, but not to 3 in 20
  // or 2 in 10.
  if (const auto kept = keptResult(); kept && kept->date == r.date &&
                                      (kept->stars > r.stars || (kept->stars == r.stars && kept->moves <= r.moves)))
    return;
  prefs->setString(RESULT_KEY, std::to_string(dayKey(r.date)) + ':' + std::to_string(std::clamp(r.moves, 0, kMaxKeptMoves)) +
                                   ':' + std::to_string(std::clamp(r.par, 0, kMaxKeptMoves)) + ':' +
                                   std::to_string(std::clamp(r.stars, 1, 3)) + ':' + (r.hintUsed ? '1' : '0'));
  prefs->flush();
}

std::string DailyPuzzle::isoText(Date date) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return buf;
}

std::string DailyPuzzle::shortText(Date date) {
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  // An invalid date has no weekday, and its month could index past the table.
  if (!date.ok()) return isoText(date);
  // c_encoding counts from Sunday as 0, matching kDays: 2026-12-23 gives 3, "Wed".
  const weekday wd{sys_days{date}};
  return std::string(kDays[wd.c_encoding()]) + " " + std::to_string(static_cast<unsigned>(date.day())) + " " +
         kMonths[static_cast<unsigned>(date.month()) - 1];
}

bool DailyPuzzle::parseIso(const std::string& text, Date& out) {
  int y = 0;
  unsigned m = 0, d = 0;
  // The length is tested first, so the fixed positions read here and below lie inside the text.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  auto num = [&](std::size_t at, std::size_t len, auto& v) {
    auto r = std::from_chars(text.data() + at, text.data() + at + len, v);
    return r.ec == std::errc{} && r.ptr == text.data() + at + len;
  };
  if (!num(0, 4, y) || !num(5, 2, m) || !num(8, 2, d)) return false;
  const Date date{year(y), month(m), day(d)};
  if (!date.ok()) return false;
  // Written only once everything has passed, so a failed parse leaves the caller's date as it was.
  out = date;
  return true;
}

// Puts the device's clock back as well. The stored strings stay, and getFromCache would load the
// results again.
void DailyPuzzle::resetToDefaults() {
  today = [] { return localToday(); };
  results_.clear();
}

}  // namespace bm
