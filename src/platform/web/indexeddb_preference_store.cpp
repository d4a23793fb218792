#include "platform/web/indexeddb_preference_store.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/json_nesting.h"

namespace {
using nlohmann::json;

void (*readyCallback)() = nullptr;
bm::IndexedDbPreferenceStore* liveStore = nullptr;  // the one the other tabs' changes go to

// The record of earlier versions is a few KB; anything far larger is not the game's.
constexpr std::size_t kMaxLegacyBytes = 1 << 20;

// Module.brindlemoorPrefs: what early_storage.js read.
EM_JS(void, bm_js_prefs_load, (), {
  Module.brindlemoorStorage.prefs().then((found) => {
    Module.brindlemoorPrefs = found;
    _bm_web_prefs_ready();
  });
});

// What was read, as JSON text: a value that is neither a number nor a text becomes null (so
// it is set aside), and so does a number JSON cannot hold; the old record is told as its text,
// or as "other" when it is something else.
EM_JS(char*, bm_js_prefs_take, (), {
  const p = Module.brindlemoorPrefs;
  const plain = (v) => (typeof v === "string" || (typeof v === "number" && isFinite(v)) ? v : null);
  const text = JSON.stringify({
    db: !!p.db, failed: p.failed, problem: p.problem, more: p.more,
    entries: p.names.map((name, k) => [String(name).slice(5), plain(p.values[k])]),
    legacy: typeof p.legacy === "string" ? p.legacy : null,
    legacyOther: p.legacy !== undefined && typeof p.legacy !== "string",
  });
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// In one transaction: the old record's good values as entries of their own, the bad entries
// (and the old record, when it held any) moved under `asideKey`, the old record removed.
EM_JS(void, bm_js_prefs_repair, (const char* takeOverJson, const char* badJson, int asideLegacy, const char* asideKey), {
  const p = Module.brindlemoorPrefs;
  const takeOver = JSON.parse(UTF8ToString(takeOverJson)), bad = JSON.parse(UTF8ToString(badJson));
  try {
    const tx = p.db.transaction("prefs", "readwrite"), store = tx.objectStore("prefs");
    for (const key of Object.keys(takeOver)) store.put(takeOver[key], "pref:" + key);
    const aside = {}, read = new Map(p.names.map((name, k) => [name, p.values[k]]));
    for (const key of bad) {
      aside[key] = read.get("pref:" + key);
      store.delete("pref:" + key);
    }
    if (asideLegacy) aside["values"] = p.legacy;
    if (bad.length || asideLegacy) store.put(aside, UTF8ToString(asideKey));
    if (p.legacy !== undefined) store.delete("values");
    tx.onerror = (e) => { console.log("storage: cannot repair the preferences: " + tx.error); e.preventDefault(); };
    if (tx.commit) tx.commit();
  } catch (e) {
    console.log("storage: cannot repair the preferences: " + e);
  }
});

// Hands the changed keys to IndexedDB in a transaction of their own, committed at once (a null
// value deletes its key), and tells the other tabs once it is stored.
EM_JS(void, bm_js_prefs_put, (const char* changesJson), {
  const p = Module.brindlemoorPrefs;
  const text = UTF8ToString(changesJson);
  try {
    const tx = p.db.transaction("prefs", "readwrite"), store = tx.objectStore("prefs");
    const changes = JSON.parse(text);
    for (const key of Object.keys(changes)) {
      if (changes[key] === null) store.delete("pref:" + key);
      else store.put(changes[key], "pref:" + key);
    }
    tx.oncomplete = () => { if (Module.brindlemoorPrefsChannel) Module.brindlemoorPrefsChannel.postMessage(text); };
    tx.onerror = (e) => { console.log("storage: cannot save the preferences: " + tx.error); e.preventDefault(); };
    if (tx.commit) tx.commit();
  } catch (e) {
    console.log("storage: cannot save the preferences: " + e);
  }
});

EM_JS(void, bm_js_prefs_listen, (int on), {
  if (!on) {
    if (Module.brindlemoorPrefsChannel) Module.brindlemoorPrefsChannel.close();
    Module.brindlemoorPrefsChannel = null;
    return;
  }
  if (typeof BroadcastChannel === "undefined") return;
  const channel = new BroadcastChannel("brindlemoor-prefs");
  channel.onmessage = (e) => {
    if (typeof e.data !== "string") return;
    const size = lengthBytesUTF8(e.data) + 1, at = _malloc(size);
    stringToUTF8(e.data, at, size);
    _bm_web_prefs_changed(at);
    _free(at);
  };
  Module.brindlemoorPrefsChannel = channel;
});

EM_JS(double, bm_js_date_now, (), { return Date.now(); });

std::string takeRead() {
  char* p = bm_js_prefs_take();
  std::string s(p);
  std::free(p);
  return s;
}

// A stored value as the store keeps it: a 32-bit integer or a text; anything else is none.
std::optional<bm::PreferenceStore::Value> storedValue(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) {
    if (v.is_number_unsigned()) {
      if (v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return static_cast<std::int32_t>(v.get<std::uint64_t>());
      return std::nullopt;
    }
    const auto n = v.get<std::int64_t>();
    if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max())
      return static_cast<std::int32_t>(n);
  }
  return std::nullopt;
}

// Text that is not UTF-8 (a stored id, say) is written with replacement characters instead of
// throwing.
std::string jsonText(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// "values.broken-2027-01-01T23:40:12.345Z": the time the damage was found, in UTC.
std::string asideKeyNow() {
  const double ms = bm_js_date_now();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char buf[64];
  std::snprintf(buf, sizeof buf, "values.broken-%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(static_cast<long long>(ms) % 1000));
  return buf;
}
}  // namespace

// The pointer is cleared before the call, so `ready` runs once per load and may itself start
// another.
extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_prefs_ready() {
  if (auto ready = readyCallback) {
    readyCallback = nullptr;
    ready();
  }
}

extern "C" EMSCRIPTEN_KEEPALIVE void bm_web_prefs_changed(const char* json) {
  if (liveStore && json) liveStore->takeOthersChanges(json);
}

namespace bm {

void loadIndexedDbPreferences(void (*ready)()) {
  readyCallback = ready;
  bm_js_prefs_load();
}

IndexedDbPreferenceStore::IndexedDbPreferenceStore(LogFn log) : log_(std::move(log)) {
  auto say = [this](const std::string& line) {
    if (log_) log_(line);
  };
  const json read = json::parse(takeRead(), nullptr, false);
  if (read.is_discarded() || !read.value("db", false)) {
    say("prefs: IndexedDB unavailable (" + read.value("problem", std::string()) +
        "), progress is kept for this visit only");
    return;
  }
  if (read.value("failed", false)) {
    // Whatever is stored stays as it is: a later visit that can read it gets it all back.
    say("prefs: the stored preferences cannot be read (" + read.value("problem", std::string()) +
        "), progress is kept for this visit only");
    return;
  }
  if (read.value("more", false))
    say("prefs: more than 4096 stored values; only the first 4096 are read");

  json bad = json::array();
  for (const auto& entry : read["entries"]) {
    const std::string key = entry[0].get<std::string>();
    if (auto v = storedValue(entry[1])) values_[key] = std::move(*v);
    else bad.push_back(key);
  }

  // The single record of earlier versions: its good values that no entry holds are taken over.
  json takeOver = json::object();
  const bool hasLegacy = read["legacy"].is_string() || read.value("legacyOther", false);
  bool asideLegacy = read.value("legacyOther", false);
  if (read["legacy"].is_string()) {
    const std::string& text = read["legacy"].get_ref<const std::string&>();
    json record;
    if (text.size() <= kMaxLegacyBytes && !jsonNestsDeeperThan(text)) record = json::parse(text, nullptr, false);
    if (!record.is_object()) {
      asideLegacy = true;
    } else {
      for (const auto& [key, value] : record.items()) {
        auto v = storedValue(value);
        if (!v) {
          asideLegacy = true;
          continue;
        }
        if (values_.count(key)) continue;
        std::visit([&, &k = key](const auto& x) { takeOver[k] = x; }, *v);
        values_[key] = std::move(*v);
      }
    }
  }

  if (hasLegacy || !bad.empty()) {
    const std::string aside = asideKeyNow();
    bm_js_prefs_repair(jsonText(takeOver).c_str(), jsonText(bad).c_str(), asideLegacy ? 1 : 0, aside.c_str());
    if (asideLegacy && takeOver.empty() && values_.empty())
      say("prefs: the stored preferences do not read back; kept aside as " + aside + ", starting afresh");
    else if (asideLegacy || !bad.empty())
      say("prefs: " + (bad.empty() ? std::string("some") : std::to_string(bad.size())) +
          " stored values do not read back; kept aside as " + aside + ", the others are kept");
  }
  writable_ = true;
  liveStore = this;
  bm_js_prefs_listen(1);
}

IndexedDbPreferenceStore::~IndexedDbPreferenceStore() {
  if (liveStore != this) return;
  bm_js_prefs_listen(0);
  liveStore = nullptr;
}

void IndexedDbPreferenceStore::set(const std::string& key, Value value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;  // unchanged: nothing to write
  values_[key] = std::move(value);
  dirty_.insert(key);
}

void IndexedDbPreferenceStore::removeKey(const std::string& key) {
  if (values_.erase(key)) dirty_.insert(key);
}

void IndexedDbPreferenceStore::flush() {
  if (dirty_.empty()) return;
  if (!writable_) {
    dirty_.clear();
    return;
  }
  json changes = json::object();
  for (const std::string& key : dirty_) {
    const auto it = values_.find(key);
    if (it == values_.end()) changes[key] = nullptr;  // removed
    else std::visit([&](const auto& v) { changes[key] = v; }, it->second);
  }
  dirty_.clear();
  bm_js_prefs_put(jsonText(changes).c_str());
}

void IndexedDbPreferenceStore::takeOthersChanges(const std::string& text) {
  if (jsonNestsDeeperThan(text)) return;
  const json changes = json::parse(text, nullptr, false);
  if (!changes.is_object()) return;
  for (const auto& [key, value] : changes.items()) {
    if (dirty_.count(key)) continue;  // this tab's own change is newer and is about to be saved
    if (value.is_null()) values_.erase(key);
    else if (auto v = storedValue(value)) values_[key] = std::move(*v);
  }
}

}  // namespace bm
