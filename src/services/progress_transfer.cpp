/*
 * Turns the game's stored values into a checksummed JSON document, as text or code, and back. Both
 * exports wrap the same document; parse undoes either form and gives back values or an error.
 * Those values then go to describeChanges for a preview and to apply for the write, and apply
 * checks nothing itself, so they must come from a parse that was ok. The backup apply leaves has
 * the same document form, which lets undoLastImport read it through parse.
 */
#include "services/progress_transfer.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "platform/json_nesting.h"
#include "platform/log_text.h"
#include "state/daily_puzzle.h"
#include "state/level_stars.h"

namespace bm {
namespace {

using json = nlohmann::json;

constexpr std::array<const char*, 3> kGamePrefixes = {"com.vasterop.connect.", "com.DefaultCompany.Brindlemoor.",
                                                      "com.ottervane.brindlemoor."};

// FNV-1a over the values as written: enough to tell a text that was cut or changed by hand
// (it guards against accidents, not against someone who means to forge one).
}  // namespace

std::string ProgressTransfer::checksum(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  // The unsigned char keeps bytes above 127 from being sign-extended into the high bits, and the
  // product wraps modulo 2^64 as unsigned arithmetic does.
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  // Sixteen zero-padded hex digits and the closing null.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

namespace {

json valuesJson(const ProgressTransfer::Values& values) {
  json out = json::object();
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) out[key] = *i;
    else out[key] = std::get<std::string>(value);
  }
  return out;
}

ProgressTransfer::Values gameValues(const PreferenceStore& prefs) {
  ProgressTransfer::Values values;
  for (const auto& [key, value] : prefs.entries())
    if (ProgressTransfer::isGameKey(key) && key != ProgressTransfer::BACKUP_KEY) values.emplace(key, value);
  return values;
}

// The whole document: the values and the checksum over them as JSON writes them.
json documentOf(const ProgressTransfer::Values& values) {
  const json v = valuesJson(values);
  // The checksum covers the compact dump of the values alone, whose keys the JSON library keeps
  // sorted. parse can therefore rebuild the same text from an indented file or a compact code.
  return {{"format", ProgressTransfer::FORMAT}, {"version", ProgressTransfer::kVersion}, {"values", v},
          {"checksum", ProgressTransfer::checksum(v.dump())}};
}

std::string textOf(const ProgressTransfer::Values& values) { return documentOf(values).dump(1) + "\n"; }

void store(PreferenceStore& prefs, const ProgressTransfer::Values& values) {
  for (const auto& [key, value] : values) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) prefs.setInt(key, *i);
    else prefs.setString(key, std::get<std::string>(value));
  }
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Collects bits in `acc` and writes a character for every six; leftover bits are filled up with
// zeros and no "=" is added. For "A" (65), 65 >> 2 = 16 gives "Q", and the last two bits, 01,
// become 010000 = 16, another "Q".
std::string base64(const std::string& in) {
  std::string out;
  std::uint32_t acc = 0;
  int bits = 0;
  for (unsigned char c : in) {
    acc = (acc << 8) | c;
    bits += 8;
    while (bits >= 6) out += kBase64[(acc >> (bits -= 6)) & 63];
  }
  if (bits) out += kBase64[(acc << (6 - bits)) & 63];
  return out;
}

// The reverse: "QQ" gives 16 * 64 + 16 = 1040, and 1040 >> 4 = 65 is "A"; the four bits left over
// are dropped. A character outside the alphabet, a line break within the code included, fails and
// may leave `out` partly filled.
bool unbase64(const std::string& in, std::string& out) {
  std::uint32_t acc = 0;
  int bits = 0;
  for (char c : in) {
    // Searching just 64 characters leaves out the array's closing null, so a null in the input is
    // refused.
    const char* at = std::char_traits<char>::find(kBase64, 64, c);
    if (!at) return false;
    acc = (acc << 6) | static_cast<std::uint32_t>(at - kBase64);
    bits += 6;
    if (bits >= 8) out += static_cast<char>((acc >> (bits -= 8)) & 0xFF);
  }
  return true;
}

std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

ProgressTransfer::Parsed refused(std::string why) {
  ProgressTransfer::Parsed p;
  p.error = std::move(why);
  return p;
}

// Counts for the change lines.
std::int32_t intOf(const ProgressTransfer::Values& v, const std::string& key) {
  // A missing key and a value of the other type both count as 0.
  auto it = v.find(key);
  const auto* i = it == v.end() ? nullptr : std::get_if<std::int32_t>(&it->second);
  return i ? *i : 0;
}
std::string stringOf(const ProgressTransfer::Values& v, const std::string& key) {
  auto it = v.find(key);
  const auto* s = it == v.end() ? nullptr : std::get_if<std::string>(&it->second);
  return s ? *s : "";
}
// Digits 1 to 3 add their value, other characters nothing: "3021" gives 6.
int starSum(const std::string& digits) {
  int sum = 0;
  for (char c : digits)
    if (c >= '1' && c <= '3') sum += c - '0';
  return sum;
}
// Counts the entries by their colons.
int dailyCount(const std::string& results) {
  int n = 0;
  for (char c : results) n += c == ':';
  return n;
}

// Beside a backup's values: the keys that import added (a backup of earlier versions has none).
constexpr const char* kAbsentField = "absent";

// Those keys, of the game's own only: a backup changed by hand removes nothing else.
std::vector<std::string> absentKeys(const std::string& backup) {
  // A text that does not parse or has no such array gives an empty list, and unfit entries are
  // skipped, so undo simply removes less.
  std::vector<std::string> keys;
  const json doc = json::parse(backup, nullptr, false);
  if (!doc.is_object() || !doc.contains(kAbsentField) || !doc[kAbsentField].is_array()) return keys;
  for (const json& key : doc[kAbsentField])
    if (key.is_string() && ProgressTransfer::isGameKey(key.get<std::string>()) && key != ProgressTransfer::BACKUP_KEY)
      keys.push_back(key.get<std::string>());
  return keys;
}

// The level a pack has reached, as GameParams stores it.
std::string passedKey(int pack) { return "com.vasterop.connect.passed_" + std::to_string(pack) + "_str"; }

}  // namespace

bool ProgressTransfer::isGameKey(const std::string& key) {
  for (const char* prefix : kGamePrefixes)
    if (key.rfind(prefix, 0) == 0 && key.size() > std::char_traits<char>::length(prefix)) return true;
  return false;
}

std::string ProgressTransfer::exportText(const PreferenceStore& prefs) { return textOf(gameValues(prefs)); }

std::string ProgressTransfer::exportCode(const PreferenceStore& prefs) {
  return CODE_PREFIX + base64(documentOf(gameValues(prefs)).dump());
}

// Each check relies on the ones before it, and every refusal returns a fresh Parsed, so a caller
// never gets some of the values together with an error.
ProgressTransfer::Parsed ProgressTransfer::parse(const std::string& input) {
  // A code is about a third longer than its text: 1048576 bytes become some 1.4 million
  // characters. Twice the limit lets that through, and the exact limit is applied after decoding.
  if (input.size() > 2 * kMaxTextBytes) return refused("This is too large to be saved progress.");
  std::string text = trimmed(input);
  if (text.rfind(CODE_PREFIX, 0) == 0) {
    std::string decoded;
    if (!unbase64(text.substr(CODE_PREFIX.size()), decoded)) return refused("This code is damaged.");
    text = std::move(decoded);
  }
  if (text.size() > kMaxTextBytes) return refused("This is too large to be saved progress.");
  if (jsonNestsDeeperThan(text)) return refused("This is not saved progress from Brindlemoor.");
  const json doc = json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return refused("This is not saved progress from Brindlemoor.");
  const auto format = doc.find("format");
  if (format == doc.end() || !format->is_string() || *format != FORMAT)
    return refused("This is not saved progress from Brindlemoor.");
  // Judged before the values, so that a text from a newer game asks for an update instead of being
  // called damaged.
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() < 1)
    return refused("This saved progress is damaged.");
  if (version->get<std::int64_t>() > kVersion)
    return refused("This progress was saved by a newer version of Brindlemoor; update the game to read it.");
  const auto values = doc.find("values");
  const auto checksum = doc.find("checksum");
  if (values == doc.end() || !values->is_object() || checksum == doc.end() || !checksum->is_string())
    return refused("This saved progress is damaged.");
  if (*checksum != ProgressTransfer::checksum(values->dump())) return refused("This saved progress is damaged (its checksum does not match).");
  if (values->size() > kMaxValues) return refused("This saved progress holds more than the game ever stores.");
  Parsed out;
  for (const auto& [key, value] : values->items()) {
    // One foreign key refuses the whole text. The backup key is refused too, as storing it would
    // overwrite the backup apply has just written.
    if (!isGameKey(key) || key == BACKUP_KEY)
      return refused("This saved progress holds a value that is not the game's (" + escapedForLog(key, 80) + ").");
    if (value.is_number_integer()) {
      // Read as 64 bits first, so that 3000000000 is refused rather than cut down to 32 bits.
      const auto n = value.get<std::int64_t>();
      if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
        return refused("This saved progress holds a number out of range (" + escapedForLog(key, 80) + ").");
      out.values.emplace(key, static_cast<std::int32_t>(n));
    } else if (value.is_string() && value.get_ref<const std::string&>().size() <= kMaxStringBytes) {
      out.values.emplace(key, value.get<std::string>());
    } else {
      return refused("This saved progress holds a value of the wrong kind (" + escapedForLog(key, 80) + ").");
    }
  }
  return out;
}

std::vector<std::string> ProgressTransfer::describeChanges(const PreferenceStore& prefs, const Values& values) {
  const Values now = gameValues(prefs);
  // Plays the import on a copy: the new values are laid over the stored ones, so keys the import
  // does not hold show no change.
  Values after = now;
  for (const auto& [key, value] : values) after[key] = value;
  std::vector<std::string> lines;
  auto change = [&](const std::string& what, long from, long to) {
    if (from != to) lines.push_back(what + ": " + std::to_string(from) + " \u2192 " + std::to_string(to));
  };
  for (int pack = 5; pack <= 9; ++pack) {
    const std::string name = std::to_string(pack) + "x" + std::to_string(pack);
    change("levels " + name, intOf(now, passedKey(pack)), intOf(after, passedKey(pack)));
    const std::string starsKey = LevelStars::KEY_PREFIX + std::to_string(pack);
    change("stars " + name, starSum(stringOf(now, starsKey)), starSum(stringOf(after, starsKey)));
  }
  change("daily puzzles", dailyCount(stringOf(now, DailyPuzzle::RESULTS_KEY)),
         dailyCount(stringOf(after, DailyPuzzle::RESULTS_KEY)));
  // The remaining keys are counted, not named: those that are new and those whose value differs.
  int others = 0;
  for (const auto& [key, value] : after) {
    if (key == DailyPuzzle::RESULTS_KEY || key.rfind(LevelStars::KEY_PREFIX, 0) == 0) continue;
    bool counted = false;
    for (int pack = 5; pack <= 9; ++pack) counted = counted || key == passedKey(pack);
    auto it = now.find(key);
    if (!counted && (it == now.end() || it->second != value)) ++others;
  }
  if (others) lines.push_back(std::to_string(others) + (others == 1 ? " other setting" : " other settings"));
  if (lines.empty()) lines.emplace_back("nothing changes");
  return lines;
}

// The old values and the list of missing keys must be taken before store, which wipes out both
// facts. If 12 is stored and the import brings 140 and a new key, the backup holds 12 and names
// that key. There is one backup, so a second import replaces the first one's.
void ProgressTransfer::apply(PreferenceStore& prefs, const Values& values) {
  // The backup is a text of the values as they were, and the keys the import adds, which an
  // undo removes again.
  json backup = documentOf(gameValues(prefs));
  json absent = json::array();
  for (const auto& [key, value] : values)
    if (!prefs.hasKey(key)) absent.push_back(key);
  // Added beside the checksummed values, and parse ignores fields it does not know, so the backup
  // still passes its checks.
  backup[kAbsentField] = std::move(absent);
  prefs.setString(BACKUP_KEY, backup.dump(1) + "\n");
  store(prefs, values);
  prefs.flush();
}

bool ProgressTransfer::undoLastImport(PreferenceStore& prefs) {
  const std::string backup = prefs.getString(BACKUP_KEY);
  if (backup.empty()) return false;
  const Parsed parsed = parse(backup);
  // A backup that parse refuses changes nothing and stays stored.
  if (!parsed.ok()) return false;
  // Also overwrites what was stored under these keys since the import.
  store(prefs, parsed.values);
  for (const std::string& key : absentKeys(backup)) prefs.removeKey(key);
  prefs.removeKey(BACKUP_KEY);  // one backup, used once; absent as before the first import
  prefs.flush();
  return true;
}

}  // namespace bm
