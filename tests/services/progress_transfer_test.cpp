/*
 * Carries saved progress from one preference store to another as text, and takes that import back.
 * A source store is exported, parse turns the text into values or an error, and apply writes the
 * values to a target together with a backup that undoLastImport uses later. Refusal cases spoil a
 * good export, pass junk, or wrap odd values in a matching checksum, and look for a fragment of
 * the error.
 */
#include "services/progress_transfer.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/memory_preference_store.h"
#include "platform/sqlite/sqlite_preference_store.h"

namespace bm {
namespace {

// Other tests depend on these exact values: the search for 33321, and the star and day counts
// expected from describeChanges. Change them together.
void fillProgress(PreferenceStore& p) {
  p.setInt("com.vasterop.connect.passed_5_str", 12);
  p.setInt("com.vasterop.connect.curr_pack", 6);
  p.setString("com.ottervane.brindlemoor.stars_5", "33321");
  p.setString("com.ottervane.brindlemoor.daily", "20261221:3,20261222:2");
  p.setInt("com.DefaultCompany.Brindlemoor.music", 1);
  p.setString("com.DefaultCompany.Brindlemoor.FBRetain", "ünïcode \"quoted\"\n");
  p.setInt("some.other.game.key", 7);  // not ours: never exported
}

TEST(ProgressTransfer, ExportThenImportIntoAFreshStoreGivesTheSameValues) {
  MemoryPreferenceStore from;
  fillProgress(from);
  // parse is not told which of the two forms it gets, so it has to tell them apart from the text.
  for (const std::string& text : {ProgressTransfer::exportText(from), ProgressTransfer::exportCode(from)}) {
    SCOPED_TRACE(text.substr(0, 40));
    const auto parsed = ProgressTransfer::parse(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    MemoryPreferenceStore to;
    ProgressTransfer::apply(to, parsed.values);
    auto entries = to.entries();
    // apply leaves its backup in the target, a key the source never had, so it is taken out before
    // the stores are compared.
    std::erase_if(entries, [](const auto& e) { return e.first == ProgressTransfer::BACKUP_KEY; });
    auto expected = from.entries();
    std::erase_if(expected, [](const auto& e) { return e.first == "some.other.game.key"; });
    EXPECT_EQ(entries, expected);
    EXPECT_GE(to.flushCount(), 1);
  }
}

TEST(ProgressTransfer, HostileTextsAreRefusedWithNothingChanged) {
  MemoryPreferenceStore source;
  fillProgress(source);
  const std::string good = ProgressTransfer::exportText(source);
  std::string flipped = good;
  // Turns 33321 into 31321. The text is still well-formed JSON, so the checksum has to catch it.
  flipped[flipped.find("33321") + 1] = '1';
  std::string newer = good;
  // The 12 is the length of the searched text, quotes and space included. If exportText changed
  // its spacing, find would return npos and replace would throw std::out_of_range.
  newer.replace(newer.find("\"version\": 1"), 12, "\"version\": 2");
  // These 100,000 bytes are expected to fail as unreadable, not as too large, so they get past the
  // size limit. A parser recursing once per bracket without a bound could run out of stack here.
  std::string deep(100000, '[');
  const struct Case {
    const char* what;
    std::string text;
    const char* says;
  } cases[] = {
      {"cut short", good.substr(0, good.size() / 2), "not saved progress"},
      {"a flipped digit", flipped, "checksum"},
      {"a newer version", newer, "newer version"},
      {"a code cut short", ProgressTransfer::exportCode(source).substr(0, 60), "not saved progress"},
      {"a code with a stray character", ProgressTransfer::CODE_PREFIX + "abc$def", "damaged"},
      {"ten megabytes of junk", std::string(10 << 20, 'x'), "too large"},
      {"nested a hundred thousand deep", deep, "not saved progress"},
      {"another game's file", R"({"format":"other-game","version":1,"values":{},"checksum":"0"})", "not saved progress"},
      {"no checksum", R"({"format":"brindlemoor-progress","version":1,"values":{}})", "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPreferenceStore target;
    target.setInt("com.vasterop.connect.passed_5_str", 99);
    const auto parsed = ProgressTransfer::parse(c.text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
    EXPECT_EQ(target.getInt("com.vasterop.connect.passed_5_str"), 99);
  }
}

// Texts whose checksum matches what they hold, as a forger would write them, but whose values
// the game never stores.
TEST(ProgressTransfer, ValuesTheGameNeverStoresAreRefused) {
  // values is raw JSON, spliced into the text as it stands. 4294967296 is 2 to the 32nd, which
  // would turn into 0 if it were cut to 32 bits instead of refused.
  const struct Case {
    const char* what;
    const char* values;
    const char* says;
  } cases[] = {
      {"a key of another game", R"({"org.elsewhere.score":1})", "not the game's"},
      {"the backup itself", R"({"com.ottervane.brindlemoor.import_backup":"x"})", "not the game's"},
      {"a number past 32 bits", R"({"com.vasterop.connect.passed_5_str":4294967296})", "out of range"},
      {"a fraction", R"({"com.vasterop.connect.passed_5_str":1.5})", "wrong kind"},
      {"a boolean", R"({"com.vasterop.connect.passed_5_str":true})", "wrong kind"},
      {"a list", R"({"com.vasterop.connect.passed_5_str":[1]})", "wrong kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The checksum is taken over the same characters that are spliced in; with a mismatch the text
    // could be refused for its checksum before its values were judged.
    const std::string text = std::string(R"({"format":"brindlemoor-progress","version":1,"values":)") + c.values +
                             R"(,"checksum":")" + ProgressTransfer::checksum(c.values) + "\"}";
    const auto parsed = ProgressTransfer::parse(text);
    ASSERT_FALSE(parsed.ok());
    EXPECT_NE(parsed.error.find(c.says), std::string::npos) << parsed.error;
  }
}

TEST(ProgressTransfer, ChangesAreToldBeforeAndTheLastImportCanBeUndone) {
  MemoryPreferenceStore source;
  fillProgress(source);
  // Replaces the 12 from fillProgress, which the receiving store holds too; equal numbers would
  // leave no change in levels to tell.
  source.setInt("com.vasterop.connect.passed_5_str", 140);
  const auto parsed = ProgressTransfer::parse(ProgressTransfer::exportText(source));
  ASSERT_TRUE(parsed.ok());

  MemoryPreferenceStore here;
  here.setInt("com.vasterop.connect.passed_5_str", 12);
  here.setString("com.ottervane.brindlemoor.stars_5", "3");
  const auto lines = ProgressTransfer::describeChanges(here, parsed.values);
  // Stars are digit sums, 3+3+3+2+1 = 12 against a lone 3, and daily puzzles are counted by entry,
  // two against none. The other settings are curr_pack, music and FBRetain.
  const std::vector<std::string> expected = {"levels 5x5: 12 \u2192 140", "stars 5x5: 3 \u2192 12", "daily puzzles: 0 \u2192 2",
                                             "3 other settings"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(ProgressTransfer::describeChanges(source, parsed.values), std::vector<std::string>{"nothing changes"});

  ProgressTransfer::apply(here, parsed.values);
  EXPECT_EQ(here.getInt("com.vasterop.connect.passed_5_str"), 140);
  EXPECT_TRUE(ProgressTransfer::undoLastImport(here));
  EXPECT_EQ(here.getInt("com.vasterop.connect.passed_5_str"), 12);
  EXPECT_EQ(here.getString("com.ottervane.brindlemoor.stars_5"), "3");
  EXPECT_FALSE(ProgressTransfer::undoLastImport(here));  // one backup, used once
}

// Undo gives back exactly the store that was there, the keys the import added removed too: a
// fresh install is fresh again. On SQLite the removals reach the file (it is read again).
TEST(ProgressTransfer, UndoGivesBackExactlyTheStoreBeforeTheImport) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time apart. A failed ASSERT returns before
  // the cleanup at the end, so leftovers under the same id are cleared first.
  const fs::path dir = fs::temp_directory_path() / ("bm-undo-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  using Open = std::function<std::unique_ptr<PreferenceStore>(const std::string& name)>;
  // open takes a name so that a second call can reach the same database. The memory kind ignores
  // it and gives an empty store each time, so it has nothing to reopen.
  const struct Kind {
    const char* what;
    Open open;
    bool reopens;
  } kinds[] = {
      {"memory", [](const std::string&) { return std::make_unique<MemoryPreferenceStore>(); }, false},
      {"SQLite",
       [&](const std::string& name) {
         return std::make_unique<SqlitePreferenceStore>((dir / (name + ".db")).string(), nullptr);
       },
       true},
  };
  // The second start covers three cases at once: keys the import overwrites, keys it adds, and a
  // foreign key it must leave alone.
  const struct Start {
    const char* what;
    std::function<void(PreferenceStore&)> fill;
  } starts[] = {
      {"a fresh install", [](PreferenceStore&) {}},
      {"some progress of its own",
       [](PreferenceStore& p) {
         p.setInt("com.vasterop.connect.passed_5_str", 3);
         p.setString("com.ottervane.brindlemoor.stars_5", "3");
         p.setInt("some.other.game.key", 1);
       }},
  };
  MemoryPreferenceStore source;
  fillProgress(source);
  const auto parsed = ProgressTransfer::parse(ProgressTransfer::exportText(source));
  ASSERT_TRUE(parsed.ok());
  for (const Kind& kind : kinds)
    for (const Start& start : starts) {
      SCOPED_TRACE(std::string(kind.what) + ", " + start.what);
      // Gives the files "a fr.db" and "some.db". A new start whose first four characters match one
      // of these would open a database already filled by the earlier start.
      const std::string name = std::string(start.what).substr(0, 4);
      auto store = kind.open(name);
      start.fill(*store);
      store->flush();
      const auto before = store->entries();
      ProgressTransfer::apply(*store, parsed.values);
      ASSERT_NE(store->entries(), before);
      ASSERT_TRUE(ProgressTransfer::undoLastImport(*store));
      // Equality also means the backup key is gone, since before was taken when there was none.
      EXPECT_EQ(store->entries(), before);
      if (kind.reopens) {
        // The first store is destroyed before the file is opened again, so the entries compared
        // next come from a new read and not from its memory.
        store.reset();
        EXPECT_EQ(kind.open(name)->entries(), before);
      }
    }
  fs::remove_all(dir);
}

// A backup says which keys to remove, but only the game's own are: one changed by hand (or by
// another program) deletes nothing else.
TEST(ProgressTransfer, UndoRemovesOnlyTheGamesKeys) {
  MemoryPreferenceStore here;
  here.setInt("some.other.game.key", 1);
  // A backup has the export format plus a list of keys that were absent before the import. This
  // one names a foreign key and a number that is no key at all; undo must pass over both and still
  // succeed.
  here.setString(ProgressTransfer::BACKUP_KEY,
                 R"({"format":"brindlemoor-progress","version":1,"values":{},"checksum":")" +
                     ProgressTransfer::checksum("{}") + R"(","absent":["some.other.game.key",7]})");
  ASSERT_TRUE(ProgressTransfer::undoLastImport(here));
  EXPECT_EQ(here.entries(), (std::vector<std::pair<std::string, PreferenceStore::Value>>{{"some.other.game.key", 1}}));
}

}  // namespace
}  // namespace bm
