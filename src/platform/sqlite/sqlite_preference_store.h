#pragma once
// The preference store kept in one SQLite file: one table of keys with typed
// values (32-bit integer or text). Reads come from memory; writes are kept in
// memory until flush() commits the changed and removed keys in one transaction (WAL,
// synchronous=FULL: a committed value survives the process being killed; another
// program reading the file never holds up a commit). Nothing waits for another
// program's lock: a flush that finds the file locked keeps its values for the next
// one, and a file locked at start is opened at the first flush after it is free,
// with the session's changes written over what it holds.
//
// A file that opened and proved damaged (not a database, failed integrity check, a
// schema other than our one table, far too slow to read) is moved aside
// ("prefs.db.broken-<UTC time>") and the store starts empty. A file that cannot be
// opened (no permission, locked) is left untouched and, like a folder where nothing
// can be written (read-only, full disk), leaves the store going on in memory; a
// failed flush keeps its values pending for the next one. Each case is told in one
// log line.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/preference_store.h"

struct sqlite3;

namespace bm {

class SqlitePreferenceStore : public HeldPreferenceStore {
 public:
  using LogFn = std::function<void(const std::string&)>;
  SqlitePreferenceStore(const std::string& path, LogFn log);
  ~SqlitePreferenceStore() override;  // commits what is left
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  void setInt(const std::string& key, std::int32_t value) override;
  void setString(const std::string& key, const std::string& value) override;
  void removeKey(const std::string& key) override;
  void flush() override;

  // False when the file could not be opened at all and the store lives in memory.
  bool persistent() const { return db_ != nullptr; }
  // Where a damaged file was moved; empty when none was.
  const std::string& movedAsideTo() const { return movedAside_; }

  // How the open connection meets another program: the milliseconds a statement waits for
  // its lock (0: never) and the journal mode ("wal"). Null while the store lives in memory.
  struct Connection {
    int busyTimeoutMs = -1;
    std::string journalMode;
  };
  std::optional<Connection> connection() const;
  // Commits tried so far: one at each flush with changes while the file is open.
  int commitsTried() const { return commitsTried_; }
  // Whether changes wait for a flush that succeeds.
  bool unsaved() const { return !dirty_.empty(); }

 private:
  enum class OpenResult { Ok, Damaged, InUse, Unavailable };
  OpenResult openAndLoad(std::string& reason);
  bool moveAside(std::string& reason);
  bool commitDirty(std::string& reason);
  // After the file was in use at start: opens it now, keeping this session's changes.
  bool reopenKeepingChanges();
  void closeDb();
  void say(const std::string& line) const;

  std::string path_;
  LogFn log_;
  sqlite3* db_ = nullptr;
  std::set<std::string> dirty_;  // written or removed (a dirty key missing from values_) since the last commit
  std::string movedAside_;
  bool saveFailureLogged_ = false;
  bool retryOpen_ = false;  // the file was in use when the store started
  int commitsTried_ = 0;
};

}  // namespace bm
