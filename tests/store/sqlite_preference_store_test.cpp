#include "platform/sqlite/sqlite_preference_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/memory_preference_store.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name keep runs side by side apart; the removal below clears what an
    // earlier run with the same id left behind.
    dir_ = fs::temp_directory_path() /
           ("bm-store-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    path_ = (dir_ / "prefs.db").string();
  }
  void TearDown() override { fs::remove_all(dir_); }

  SqlitePreferenceStore::LogFn logger() {
    // The callback holds this, so a store made with it must end before the fixture does; the
    // stores here are locals of the test bodies.
    return [this](const std::string& line) { log_.push_back(line); };
  }
  std::vector<fs::path> brokenFiles() const {
    std::vector<fs::path> out;
    // rfind with position 0 can match only at the start of the name, which makes it a prefix test.
    for (const auto& e : fs::directory_iterator(dir_))
      if (e.path().filename().string().rfind("prefs.db.broken-", 0) == 0) out.push_back(e.path());
    return out;
  }
  void writeFile(const std::string& bytes) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before a store opens it.
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << bytes;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> log_;
};

TEST_F(SqliteStoreTest, ValuesSurviveReopenExactlyAsGiven) {
  // The explicit lengths, 30 and 6, keep the bytes behind the embedded zero; without them the
  // strings would end there. The quote and the SQL text would break a statement that had the key
  // pasted into it.
  const std::string oddKey = std::string("com.k\0ey'; DROP TABLE prefs;--", 30);
  const std::string oddValue = std::string("a|b\0\xff\xfe", 6) + "\"'\n";
  {
    SqlitePreferenceStore s(path_, logger());
    s.setInt("com.a", -2147483647 - 1);
    s.setInt("com.b", 2147483647);
    s.setString("com.c", "");
    s.setString(oddKey, oddValue);
    s.setString("com.d", "12");  // text that looks like a number stays text
    s.setInt("com.b", 7);        // overwritten before the flush
    s.flush();
  }
  SqlitePreferenceStore s(path_, logger());
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.getInt("com.a"), -2147483647 - 1);
  EXPECT_EQ(s.getInt("com.b"), 7);
  EXPECT_TRUE(s.hasKey("com.c"));
  EXPECT_EQ(s.getString("com.c", "x"), "");
  EXPECT_EQ(s.getString(oddKey), oddValue);
  EXPECT_EQ(s.getString("com.d"), "12");
  EXPECT_EQ(s.getInt("com.d", -1), -1);  // wrong type reads the fallback
  EXPECT_FALSE(s.hasKey("com.missing"));
  ASSERT_EQ(s.entries().size(), 5u);
  EXPECT_EQ(s.entries().front().first, "com.a");
  EXPECT_TRUE(log_.empty());
}

TEST_F(SqliteStoreTest, FlushedValueSurvivesSigkill) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ready[0]);
    SqlitePreferenceStore s(path_, nullptr);
    s.setInt("com.flushed", 42);
    s.setString("com.text", "kept");
    s.flush();
    s.setInt("com.unflushed", 1);  // never committed
    // The byte is sent only after the unflushed set, so the kill cannot come before either write.
    const char ok = 'k';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char got = 0;
  // The parent has closed its write end, so a child that died early gives a read of 0 here instead
  // of blocking for ever.
  ASSERT_EQ(::read(ready[0], &got, 1), 1);
  ::close(ready[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));

  SqlitePreferenceStore s(path_, logger());
  EXPECT_EQ(s.getInt("com.flushed"), 42);
  EXPECT_EQ(s.getString("com.text"), "kept");
  EXPECT_FALSE(s.hasKey("com.unflushed"));
  EXPECT_TRUE(log_.empty());
}

TEST_F(SqliteStoreTest, DamagedFileIsMovedAsideAndStoreStartsEmpty) {
  struct Case { const char* name; std::string bytes; };
  std::string truncatedDb;
  {
    SqlitePreferenceStore s(path_, nullptr);
    // 400 values of 200 bytes make 80000 bytes, far more than the first 4096 that are kept below,
    // so many pages get wrecked.
    for (int k = 0; k < 400; ++k) s.setString("com.key" + std::to_string(k), std::string(200, 'x'));
    s.flush();
  }
  {
    std::ifstream in(path_, std::ios::binary);
    truncatedDb.assign(std::istreambuf_iterator<char>(in), {});
    // Keep the header, wreck the pages behind it.
    for (std::size_t k = 4096; k < truncatedDb.size(); k += 7) truncatedDb[k] = '\x5a';
  }
  const Case cases[] = {
      {"text file", "this is not a database\n"},
      {"wrecked pages", truncatedDb},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.clear();
    writeFile(c.bytes);
    SqlitePreferenceStore s(path_, logger());
    EXPECT_TRUE(s.persistent());
    EXPECT_TRUE(s.entries().empty());
    const auto broken = brokenFiles();
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].string(), s.movedAsideTo());
    EXPECT_EQ(fs::file_size(broken[0]), c.bytes.size());
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find(path_), std::string::npos) << log_[0];
    EXPECT_NE(log_[0].find(s.movedAsideTo()), std::string::npos) << log_[0];

    // The fresh file works.
    s.setInt("com.after", 3);
    s.flush();
    SqlitePreferenceStore again(path_, nullptr);
    EXPECT_EQ(again.getInt("com.after"), 3);
  }
}

TEST_F(SqliteStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a file of zero bytes as a new database, so this is no damage: nothing is moved or
  // logged.
  writeFile("");
  SqlitePreferenceStore s(path_, logger());
  EXPECT_TRUE(s.entries().empty());
  s.setInt("com.x", 5);
  s.flush();
  EXPECT_TRUE(brokenFiles().empty());
  EXPECT_TRUE(log_.empty());
  SqlitePreferenceStore again(path_, nullptr);
  EXPECT_EQ(again.getInt("com.x"), 5);
}

TEST_F(SqliteStoreTest, UnwritableFolderKeepsWorkingInMemory) {
  // A regular file where the folder should be: nothing can be created there.
  writeFile("x");
  SqlitePreferenceStore s(path_ + "/prefs.db", logger());
  EXPECT_FALSE(s.persistent());
  s.setInt("com.x", 9);
  s.flush();
  s.flush();
  EXPECT_EQ(s.getInt("com.x"), 9);
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("cannot be saved"), std::string::npos) << log_[0];
}

// Another program's connection to the file, holding what `sql` begins until it is closed.
class OtherProgram {
 public:
  OtherProgram(const std::string& path, const char* sql) {
    sqlite3_open(path.c_str(), &db_);
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
  }
  ~OtherProgram() { sqlite3_close_v2(db_); }  // ends its transaction

 private:
  sqlite3* db_ = nullptr;
};

// A backup reading the file never holds up a save; a program holding the write lock fails
// the save at once (nothing waits on the main thread), and the values are saved at the
// first save after the lock is gone.
TEST_F(SqliteStoreTest, AnotherProgramHoldingTheFileNeverHoldsUpASaveAndLosesNothing) {
  SqlitePreferenceStore s(path_, logger());
  s.setInt("com.before", 1);
  s.flush();
  {
    OtherProgram reader(path_, "BEGIN; SELECT count(*) FROM prefs;");
    s.setInt("com.during-read", 2);
    s.flush();
    EXPECT_TRUE(log_.empty()) << log_.front();
  }
  {
    OtherProgram writer(path_, "BEGIN IMMEDIATE;");
    s.setInt("com.after", 2);
    s.flush();
    s.setInt("com.after", 3);
    s.flush();
    EXPECT_EQ(s.getInt("com.after"), 3);
    ASSERT_EQ(log_.size(), 1u) << (log_.empty() ? "" : log_.back());
    EXPECT_NE(log_[0].find("cannot be saved"), std::string::npos) << log_[0];
  }
  s.setInt("com.sound", 0);
  s.flush();
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[1].find("works again"), std::string::npos) << log_[1];
  SqlitePreferenceStore again(path_, nullptr);
  EXPECT_EQ(again.entries(), s.entries());
  EXPECT_EQ(again.getInt("com.after"), 3);
}

// Nothing waits for another program's lock, shown without a clock: the connection never
// waits (busy timeout 0) and keeps a WAL journal; each save while another program holds the
// write lock is one commit tried that fails as busy and keeps the values, and the first save
// after the lock is gone stores them.
TEST_F(SqliteStoreTest, ASaveFindingTheFileLockedFailsAtOnceAndIsTriedAgain) {
  SqlitePreferenceStore s(path_, logger());
  const auto connection = s.connection();
  ASSERT_TRUE(connection);
  EXPECT_EQ(connection->busyTimeoutMs, 0);
  EXPECT_EQ(connection->journalMode, "wal");
  {
    OtherProgram writer(path_, "BEGIN IMMEDIATE;");
    for (int k = 1; k <= 3; ++k) {
      s.setInt("com.level", k);
      s.flush();
      EXPECT_EQ(s.commitsTried(), k);
      EXPECT_TRUE(s.unsaved());
      EXPECT_EQ(s.getInt("com.level"), k);
    }
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("database is locked"), std::string::npos) << log_[0];
  }
  s.flush();  // nothing changed since: what is pending goes now
  EXPECT_EQ(s.commitsTried(), 4);
  EXPECT_FALSE(s.unsaved());
  SqlitePreferenceStore again(path_, nullptr);
  EXPECT_EQ(again.getInt("com.level"), 3);
}

// A file locked when the game starts (here an older file another program holds in its
// rollback journal) is opened at the first save after it is free: what it holds is read
// then, and the session's changes are written over it.
TEST_F(SqliteStoreTest, AFileLockedAtStartIsOpenedAtTheFirstSaveAfterItIsFree) {
  {
    SqlitePreferenceStore first(path_, nullptr);
    first.setInt("com.progress", 42);
    first.setInt("com.sound", 1);
    first.flush();
  }
  auto holder = std::make_unique<OtherProgram>(path_, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;");
  SqlitePreferenceStore s(path_, logger());
  EXPECT_FALSE(s.persistent());
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find("in use by another program"), std::string::npos) << log_[0];
  s.setInt("com.sound", 0);
  s.flush();  // still locked: kept in memory
  EXPECT_FALSE(s.persistent());

  holder.reset();
  s.setInt("com.music", 1);
  s.flush();
  EXPECT_TRUE(s.persistent());
  EXPECT_EQ(s.getInt("com.progress"), 42);
  ASSERT_EQ(log_.size(), 2u);
  EXPECT_NE(log_[1].find("works again"), std::string::npos) << log_[1];
  EXPECT_TRUE(brokenFiles().empty());
  SqlitePreferenceStore again(path_, nullptr);
  EXPECT_EQ(again.getInt("com.progress"), 42);
  EXPECT_EQ(again.getInt("com.sound"), 0);
  EXPECT_EQ(again.getInt("com.music"), 1);
}

// A removal is kept like a write: a save that finds the file locked keeps it for the next one,
// and a file locked at start, opened later, has the key removed from what it holds.
TEST_F(SqliteStoreTest, ARemovedKeyIsDeletedByTheNextSaveThatWorks) {
  {
    SqlitePreferenceStore first(path_, nullptr);
    first.setInt("com.progress", 42);
    first.setInt("com.sound", 1);
    first.setInt("com.music", 1);
    first.flush();
  }
  {
    SqlitePreferenceStore s(path_, nullptr);
    OtherProgram writer(path_, "BEGIN IMMEDIATE;");
    s.removeKey("com.progress");
    s.removeKey("com.never-stored");
    s.flush();
    EXPECT_TRUE(s.unsaved());
    EXPECT_FALSE(s.hasKey("com.progress"));
  }  // the writer lets go before the store's last save
  {
    auto holder = std::make_unique<OtherProgram>(path_, "PRAGMA journal_mode=DELETE; BEGIN EXCLUSIVE;");
    SqlitePreferenceStore s(path_, nullptr);
    ASSERT_FALSE(s.persistent());
    s.removeKey("com.sound");
    holder.reset();
    s.flush();
    EXPECT_TRUE(s.persistent());
    EXPECT_FALSE(s.unsaved());
    EXPECT_FALSE(s.hasKey("com.sound"));
  }
  SqlitePreferenceStore again(path_, nullptr);
  EXPECT_EQ(again.entries(), (std::vector<std::pair<std::string, PreferenceStore::Value>>{{"com.music", 1}}));
}

// Runs `body` in a child process that cannot read a file of mode 000: as root, once it
// has become the user nobody. Returns the child's exit code (0: all held).
int asUserWithoutAccess(const std::function<int()>& body) {
  // A child is used because giving up root in all three user ids cannot be undone in the test
  // process. A result of -1 means the fork failed, 90 that the user could not be changed.
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && ::setresuid(65534, 65534, 65534) != 0) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by signal 11 gives 111, so a crash does not look like one of the body's own
  // codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(SqliteStoreTest, FileThatCannotBeOpenedIsLeftUntouched) {
  {
    SqlitePreferenceStore s(path_, nullptr);
    s.setInt("com.progress", 42);
    s.flush();
  }
  const auto sizeBefore = fs::file_size(path_);
  ASSERT_EQ(::chmod(path_.c_str(), 0), 0);
  // The player owns the folder (may rename in it), not the file.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir_.c_str(), 65534, 65534), 0);
  }
  // The body answers with a number because a failed EXPECT in the child would be recorded only in
  // the child's memory: 1 for a wrong state, 2 for a lost value, 3 for the log.
  const int rc = asUserWithoutAccess([&] {
    std::vector<std::string> lines;
    SqlitePreferenceStore s(path_, [&](const std::string& l) { lines.push_back(l); });
    if (s.persistent() || !s.movedAsideTo().empty()) return 1;
    s.setInt("com.progress", 1);  // played on in memory
    s.flush();
    if (s.getInt("com.progress") != 1) return 2;
    if (lines.size() != 1 || lines[0].find("cannot be saved") == std::string::npos) return 3;
    return 0;
  });
  EXPECT_EQ(rc, 0);
  ::chmod(path_.c_str(), 0600);
  EXPECT_TRUE(brokenFiles().empty());
  EXPECT_EQ(fs::file_size(path_), sizeBefore);
  SqlitePreferenceStore again(path_, logger());
  // Still 42, not the 1 that was set while the file could not be opened and that lived in memory
  // only.
  EXPECT_EQ(again.getInt("com.progress"), 42);
  EXPECT_TRUE(log_.empty());
}

// A schema the game did not make is a damaged file: it is never read (a view can run
// an endless query, a trigger any query on a write) and is moved aside.
TEST_F(SqliteStoreTest, SchemaOtherThanOurTableIsDamaged) {
  // The last two cases start from this table, so only the added trigger or table makes them
  // differ. In a STRICT table an ANY column keeps the text 12 as text, where an ordinary table
  // would turn it into a number.
  const char* ours =
      "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value ANY NOT NULL) STRICT, WITHOUT ROWID;"
      "INSERT INTO prefs VALUES ('com.x', 1);";
  struct Case { const char* name; std::string sql; };
  const Case cases[] = {
      {"endless view", "CREATE VIEW prefs AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                       "SELECT 'com.k' || n AS key, n AS value FROM r;"},
      {"other columns", "CREATE TABLE prefs (key TEXT, value TEXT, extra BLOB);"},
      {"a trigger on our table", std::string(ours) +
                                     "CREATE TRIGGER t BEFORE INSERT ON prefs BEGIN "
                                     "SELECT count(*) FROM prefs a, prefs b, prefs c; END;"},
      {"a second table", std::string(ours) + "CREATE TABLE more (x);"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log_.clear();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, c.sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);

    SqlitePreferenceStore s(path_, logger());
    EXPECT_TRUE(s.persistent());
    // With the endless view, reaching this line at all shows that the store did not read the rows.
    EXPECT_TRUE(s.entries().empty());
    EXPECT_EQ(brokenFiles().size(), 1u);
    ASSERT_EQ(log_.size(), 1u);
    EXPECT_NE(log_[0].find("moved it to"), std::string::npos) << log_[0];
    s.setInt("com.after", 3);
    s.flush();
    SqlitePreferenceStore again(path_, nullptr);
    EXPECT_EQ(again.getInt("com.after"), 3);
  }
}

TEST(MemoryStore, TypedValuesAndJournal) {
  MemoryPreferenceStore s;
  s.setInt("b", 1);
  s.setString("a", "x");
  s.flush();
  // Either type read as the other gives the fallback. The journal keeps call order, b before a,
  // while entries() is sorted by key.
  EXPECT_EQ(s.getInt("a", -1), -1);
  EXPECT_EQ(s.getString("b", "f"), "f");
  EXPECT_EQ(s.journal(), (std::vector<std::string>{"set b", "set a", "flush"}));
  ASSERT_EQ(s.entries().size(), 2u);
  EXPECT_EQ(s.entries()[0].first, "a");
}

}  // namespace
}  // namespace bm
