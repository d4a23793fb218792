#include "platform/sqlite/sqlite_preference_store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace bm {

namespace fs = std::filesystem;

namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  // When preparing fails stmt_ stays null, which sqlite3_finalize accepts, so the destructor needs
  // no check. Callers test ok() before stepping.
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return rc_ == SQLITE_OK; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool execSql(sqlite3* db, const char* sql, int* rc) {
  *rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return *rc == SQLITE_OK;
}

// Joins the general text for the code with the connection's own message when the two differ. That
// message belongs to the latest call on the connection, so this has to run before a close or a
// ROLLBACK.
std::string describe(sqlite3* db, int rc) {
  std::string msg = sqlite3_errstr(rc);
  if (db) {
    const char* detail = sqlite3_errmsg(db);
    if (detail && msg != detail) msg += std::string(": ") + detail;
  }
  return msg;
}

// Only these prove the file itself damaged; anything else (no permission, locked, full
// disk, no memory) says nothing about its contents, and the file is left alone.
// Another program holds the file (a backup or sync tool, a second game): it is fine, and
// free again later.
bool inUse(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Only these prove the file itself damaged; anything else (no permission, locked, full
// disk, no memory) says nothing about its contents, and the file is left alone.
bool provesDamage(int rc) {
  // Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_INDEX is 779, and
  // 779 & 0xff is 11, SQLITE_CORRUPT.
  switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT: return true;
    default: return false;
  }
}

std::string utcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// The one table of a store, exactly as SQLite keeps its text in the schema.
constexpr const char* kTableSql =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID";

// Reading a store of a few dozen keys takes some thousands of steps; a file that needs
// far more (an endless view, a giant table) is not one the game wrote.
constexpr int kStepsPerTick = 1000;
constexpr int kMaxTicksToLoad = 20000;

// A non-zero return makes SQLite interrupt the running statement. The count runs on across all
// statements of one load, so the limit is about 1000 x 20000, or 20 million steps, for the load as
// a whole.
int countTicks(void* ticks) { return ++*static_cast<int*>(ticks) > kMaxTicksToLoad ? 1 : 0; }

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::string& path, LogFn log)
    : path_(path), log_(std::move(log)) {
  std::error_code ec;
  const fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);

  std::string reason;
  OpenResult r = openAndLoad(reason);
  if (r == OpenResult::Damaged) {
    std::string moveReason;
    if (moveAside(moveReason)) {
      say("Preferences: " + path_ + " could not be read (" + reason + "); moved it to " + movedAside_ +
          " and started with default settings.");
      r = openAndLoad(reason);
    } else {
      reason += "; it could not be moved aside: " + moveReason;
      r = OpenResult::Unavailable;
    }
  }
  if (r == OpenResult::InUse) {
    closeDb();
    say("Preferences: " + path_ + " is in use by another program (" + reason +
        "); the game goes on and saves there once it is free.");
    retryOpen_ = true;
    saveFailureLogged_ = true;
  } else if (r != OpenResult::Ok) {
    closeDb();
    say("Preferences: progress cannot be saved to " + path_ + " (" + reason +
        "); changes are kept only until the game closes.");
    saveFailureLogged_ = true;
  }
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  if (!dirty_.empty()) flush();
  closeDb();
}

void SqlitePreferenceStore::closeDb() {
  // openAndLoad closes while its Statement objects are still alive. sqlite3_close_v2 allows that
  // and puts off the real close until they are finalized.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void SqlitePreferenceStore::say(const std::string& line) const {
  if (log_) log_(line);
}

SqlitePreferenceStore::OpenResult SqlitePreferenceStore::openAndLoad(std::string& reason) {
  closeDb();
  values_.clear();
  std::error_code ec;
  const bool existed = fs::is_regular_file(path_, ec);

  int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  int ticks = 0;
  auto damaged = [&](std::string why) {
    reason = std::move(why);
    closeDb();
    return OpenResult::Damaged;
  };
  auto fail = [&](int code) {
    if (ticks > kMaxTicksToLoad) return damaged("it takes too long to read");
    reason = describe(db_, code);
    closeDb();
    if (inUse(code)) return OpenResult::InUse;
    // Only a file that opened and proved damaged is set aside.
    return existed && provesDamage(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc);
  sqlite3_extended_result_codes(db_, 1);
  // Never wait for another program's lock: the store is used on the main thread, and a
  // save that finds the file busy is tried again at the next one.
  sqlite3_busy_timeout(db_, 0);
  sqlite3_progress_handler(db_, kStepsPerTick, countTicks, &ticks);

  // WAL: a program reading the file (a backup holding a transaction) never holds up a save.
  // Where the folder cannot be written the file keeps the journal it has and is read as is.
  if (!execSql(db_, "PRAGMA journal_mode=WAL", &rc)) return fail(rc);
  if (!execSql(db_, "PRAGMA synchronous=FULL", &rc)) return fail(rc);
  {
    Statement check(db_, "PRAGMA quick_check");
    if (!check.ok()) return fail(check.rc());
    rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) return fail(rc);
    const unsigned char* text = sqlite3_column_text(check.get(), 0);
    if (!text || std::string(reinterpret_cast<const char*>(text)) != "ok") return damaged("integrity check failed");
  }
  {
    // Our table and nothing else: a view, trigger or index could run any query on a read
    // or a write.
    Statement schema(db_, "SELECT type, name, sql FROM sqlite_schema");
    if (!schema.ok()) return fail(schema.rc());
    int objects = 0;
    bool ours = false;
    while ((rc = sqlite3_step(schema.get())) == SQLITE_ROW) {
      ++objects;
      const auto* sql = reinterpret_cast<const char*>(sqlite3_column_text(schema.get(), 2));
      ours = sql && std::string(sql) == kTableSql;
    }
    if (rc != SQLITE_DONE) return fail(rc);
    if (objects == 0) {
      if (!execSql(db_, kTableSql, &rc)) return fail(rc);
    } else if (objects > 1 || !ours) {
      return damaged("it holds tables the game did not make");
    }
  }
  Statement select(db_, "SELECT key, value FROM prefs");
  if (!select.ok()) return fail(select.rc());
  while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
    sqlite3_stmt* s = select.get();
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    switch (sqlite3_column_type(s, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(s, 1);
        // Only 32-bit values are ever written; anything wider is not ours.
        if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max())
          values_[key] = static_cast<std::int32_t>(v);
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        values_[key] = std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 1)));
        break;
      }
      default: break;
    }
  }
  if (rc != SQLITE_DONE) return fail(rc);
  sqlite3_progress_handler(db_, 0, nullptr, nullptr);
  return OpenResult::Ok;
}

// Expects the database to be closed already, as openAndLoad leaves it when it returns Damaged.
// Returns false with a reason if the main file cannot be renamed; a failure to move a side file is
// ignored.
bool SqlitePreferenceStore::moveAside(std::string& reason) {
  std::string target = path_ + ".broken-" + utcStamp();
  std::error_code ec;
  // A name already taken gets "-2", then "-3" and so on, so an earlier set-aside file is not
  // overwritten.
  for (int n = 2; fs::exists(target, ec); ++n) target = path_ + ".broken-" + utcStamp() + "-" + std::to_string(n);
  fs::rename(path_, target, ec);
  if (ec) {
    reason = ec.message();
    return false;
  }
  // A leftover journal belongs to the old file; it must not be replayed into the new one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path_ + suffix, ignored)) fs::rename(path_ + suffix, target + suffix, ignored);
  }
  movedAside_ = target;
  return true;
}

// Only the key is marked, and commitDirty looks its value up later. Setting one key three times
// between flushes therefore writes one row with the last value.
void SqlitePreferenceStore::setInt(const std::string& key, std::int32_t value) {
  values_[key] = value;
  dirty_.insert(key);
}

void SqlitePreferenceStore::setString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_.insert(key);
}

void SqlitePreferenceStore::removeKey(const std::string& key) {
  // Dirty even when memory never held it: the file may (a value too wide to read, say).
  values_.erase(key);
  dirty_.insert(key);
}

std::optional<SqlitePreferenceStore::Connection> SqlitePreferenceStore::connection() const {
  if (!db_) return std::nullopt;
  Connection c;
  Statement busy(db_, "PRAGMA busy_timeout");
  if (busy.ok() && sqlite3_step(busy.get()) == SQLITE_ROW) c.busyTimeoutMs = sqlite3_column_int(busy.get(), 0);
  Statement journal(db_, "PRAGMA journal_mode");
  if (journal.ok() && sqlite3_step(journal.get()) == SQLITE_ROW)
    if (const unsigned char* mode = sqlite3_column_text(journal.get(), 0)) c.journalMode = reinterpret_cast<const char*>(mode);
  return c;
}

bool SqlitePreferenceStore::commitDirty(std::string& reason) {
  ++commitsTried_;
  int rc = SQLITE_OK;
  if (!execSql(db_, "BEGIN IMMEDIATE", &rc)) {
    reason = describe(db_, rc);
    return false;
  }
  auto rollback = [&](int code) {
    reason = describe(db_, code);
    int ignored;
    execSql(db_, "ROLLBACK", &ignored);
    return false;
  };
  {
    Statement upsert(db_,
                     "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    if (!upsert.ok()) return rollback(upsert.rc());
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove.ok()) return rollback(remove.rc());
    for (const std::string& key : dirty_) {
      const auto held = values_.find(key);
      sqlite3_stmt* s = held == values_.end() ? remove.get() : upsert.get();
      sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      if (held != values_.end()) {  // a removed key binds only itself
        if (auto* i = std::get_if<std::int32_t>(&held->second)) {
          sqlite3_bind_int64(s, 2, *i);
        } else {
          const std::string& text = std::get<std::string>(held->second);
          sqlite3_bind_text(s, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        }
      }
      rc = sqlite3_step(s);
      if (rc != SQLITE_DONE) return rollback(rc);
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
  if (!execSql(db_, "COMMIT", &rc)) return rollback(rc);
  return true;
}

bool SqlitePreferenceStore::reopenKeepingChanges() {
  const auto held = values_;
  std::string reason;
  const OpenResult r = openAndLoad(reason);
  if (r != OpenResult::Ok) {
    closeDb();
    values_ = held;
    if (r != OpenResult::InUse) retryOpen_ = false;  // it will not get better by waiting
    return false;
  }
  // What is stored now, with this session's changes over it.
  for (const std::string& key : dirty_) {
    if (auto it = held.find(key); it != held.end()) values_[key] = it->second;
    else values_.erase(key);  // removed in this session
  }
  retryOpen_ = false;
  return true;
}

void SqlitePreferenceStore::flush() {
  if (dirty_.empty()) return;
  if (!db_ && !(retryOpen_ && reopenKeepingChanges())) return;
  std::string reason;
  if (commitDirty(reason)) {
    dirty_.clear();
    if (saveFailureLogged_) say("Preferences: saving to " + path_ + " works again.");
    saveFailureLogged_ = false;
    return;
  }
  // The values stay in memory and dirty, so a later flush may still save them.
  if (!saveFailureLogged_)
    say("Preferences: progress cannot be saved to " + path_ + " (" + reason +
        "); changes are kept only until the game closes.");
  saveFailureLogged_ = true;
}

}  // namespace bm
