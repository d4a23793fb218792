/*
 * Holds the preferences in memory and saves them to IndexedDB as one JSON text.
 * loadIndexedDbPreferences has to have called `ready` before a store is built: the constructor
 * reads what the load left in Module.brindlemoorPrefs without waiting, and flush() writes through
 * the database handle kept there.
 */
#include "platform/web/indexeddb_preference_store.h"

#include <emscripten.h>

#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

namespace {
void (*readyCallback)() = nullptr;

// Module.brindlemoorPrefs: what early_storage.js read, { db (null without IndexedDB), text (the
// stored record or null), problem }.
EM_JS(void, bm_js_prefs_load, (), {
  Module.brindlemoorStorage.prefs().then((found) => {
    Module.brindlemoorPrefs = found;
    _bm_web_prefs_ready();
  });
});

// Null stands for "not there", which an empty text could not say; for the database itself an empty
// text means yes. The caller frees the result.
EM_JS(char*, bm_js_prefs_take, (int what), {
  const prefs = Module.brindlemoorPrefs;
  const text = what === 0 ? prefs.text : what === 1 ? prefs.problem : (prefs.db ? "" : null);
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

// Hands the write to IndexedDB in a transaction of its own, committed at once.
EM_JS(void, bm_js_prefs_put, (const char* key, const char* text), {
  const prefs = Module.brindlemoorPrefs;
  if (!prefs || !prefs.db) return;
  const name = UTF8ToString(key), value = UTF8ToString(text);
  try {
    // Opening a transaction can throw, for instance on a closed connection; a write that fails
    // later reports to onerror instead.
    const tx = prefs.db.transaction("prefs", "readwrite");
    tx.objectStore("prefs").put(value, name);
    tx.onerror = (e) => { console.log("storage: cannot save the preferences: " + tx.error); e.preventDefault(); };
    // Without commit() the browser commits by itself once no request is left.
    if (tx.commit) tx.commit();
  } catch (e) {
    console.log("storage: cannot save the preferences: " + e);
  }
});

std::string take(int what, bool* present = nullptr) {
  char* p = bm_js_prefs_take(what);
  if (present) *present = p != nullptr;
  if (!p) return {};
  std::string s(p);
  std::free(p);
  return s;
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

namespace bm {

void loadIndexedDbPreferences(void (*ready)()) {
  readyCallback = ready;
  bm_js_prefs_load();
}

IndexedDbPreferenceStore::IndexedDbPreferenceStore(LogFn log) : log_(std::move(log)) {
  bool haveDb = false;
  take(2, &haveDb);
  if (!haveDb) {
    if (log_) log_("prefs: IndexedDB unavailable (" + take(1) + "), progress is kept for this visit only");
    return;
  }
  bool stored = false;
  const std::string text = take(0, &stored);
  if (!stored) return;  // a first visit
  // With `false` a text that does not parse gives a discarded value, not an exception, and
  // is_object() is false for it.
  const auto record = nlohmann::json::parse(text, nullptr, false);
  bool sound = record.is_object();
  if (sound) {
    for (const auto& [key, value] : record.items()) {
      // Values must fit 32 bits: 2147483647 is kept, 2147483648 makes the whole record unsound, as
      // do fractions, booleans, nulls and nested values.
      if (value.is_number_integer() && value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
          value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max())
        values_[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
      else if (value.is_string())
        values_[key] = value.get<std::string>();
      else
        sound = false;
    }
  }
  if (!sound) {
    // Drops the values accepted before the bad one. The text goes under another key because the
    // next flush overwrites "values".
    values_.clear();
    const std::string aside = "values.broken-" + std::to_string(static_cast<long long>(emscripten_get_now()));
    bm_js_prefs_put(aside.c_str(), text.c_str());
    if (log_) log_("prefs: the stored preferences do not read back; kept aside as " + aside + ", starting afresh");
  }
}

void IndexedDbPreferenceStore::flush() {
  // Starts as an object so that an empty store is written as {}; a plain null would not pass the
  // constructor's check.
  nlohmann::json record = nlohmann::json::object();
  for (const auto& [key, value] : values_) std::visit([&, &k = key](const auto& v) { record[k] = v; }, value);
  bm_js_prefs_put("values", record.dump().c_str());
}

}  // namespace bm
