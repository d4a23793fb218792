// The dump's stored values: every key once, in order, and text that is not UTF-8 shown with
// its stray bytes escaped instead of failing the whole dump.
#include "platform/json/game_dump.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_preference_store.h"

namespace bm {
namespace {

TEST(GameDump, StoredTextThatIsNotUtf8IsEscapedByteByByte) {
  struct Case {
    const char* what;
    std::string stored, dumped;
  };
  const Case cases[] = {
      {"ascii", "10|20", "10|20"},
      {"valid UTF-8 stays", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb2"},
      {"a stray byte", "a\xff" "b", "a\\xffb"},
      {"a cut sequence at the end", "x\xe2\x82", "x\\xe2\\x82"},
      {"an overlong form", "\xc0\xaf", "\\xc0\\xaf"},
      {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryPreferenceStore prefs;
    prefs.setString(c.stored, c.stored);  // as a key too
    const auto d = dumpPrefs(prefs);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d.begin().key(), c.dumped);
    EXPECT_EQ(d.begin().value(), c.dumped);
    EXPECT_NO_THROW((void)d.dump());
  }
}

// Many keys come out each once and in order (the dump was quadratic in their number; its
// time is measured in bench/preferences.cpp).
TEST(GameDump, ManyKeysComeOutInOrder) {
  MemoryPreferenceStore prefs;
  for (int k = 0; k < 200000; ++k) prefs.setInt("key" + std::to_string(k), k);
  const auto d = dumpPrefs(prefs);
  ASSERT_EQ(d.size(), 200000u);
  std::string previous;
  for (auto it = d.begin(); it != d.end(); ++it) {
    EXPECT_LT(previous, it.key());
    EXPECT_EQ(it.value(), std::stoi(it.key().substr(3)));
    previous = it.key();
  }
}

}  // namespace
}  // namespace bm
