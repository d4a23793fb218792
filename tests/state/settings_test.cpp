/*
 * Checks that the settings survive a save and a load through the in-memory preference store, and
 * that missing or malformed stored values do no harm. Most tests set a static field of Settings,
 * save it, overwrite the field, load it and compare, so that the result can come only from the
 * store. The journal shows which keys a save wrote and that a flush followed. The friend list, the
 * friend count and the expiry have separate saves but share one load, GetFBSaveFromCache. The last
 * test plays a sound through an engine with a recording audio output.
 */
#include "state/settings.h"

#include <gtest/gtest.h>

#include "state_fixture.h"

namespace bm {
namespace {

using namespace std::chrono;
using Journal = std::vector<std::string>;

// Settings keys use a different prefix from the level progress keys, so the two groups cannot
// collide in the shared store.
const std::string kPrefix = "com.DefaultCompany.Brindlemoor.";

class SettingsTest : public StateTest {
 protected:
  static void loadAll() {
    Settings::getSoundSettingFromCache();
    Settings::getMusicSettingFromCache();
    Settings::getUnlocked8x8SettingFromCache();
    Settings::getUnlocked9x9SettingFromCache();
    Settings::getPlayedTutorialSettingFromCache();
    Settings::getUserRatedSettings();
    // This one call loads three values: the friend list, the friend count and the expiry.
    Settings::GetFBSaveFromCache();
  }
};

TEST_F(SettingsTest, FreshInstallKeepsFirstValues) {
  // With no key stored, each load must leave its field at the first value, and nothing may be
  // written on the way.
  loadAll();
  EXPECT_TRUE(Settings::sound);
  EXPECT_FALSE(Settings::music);
  EXPECT_FALSE(Settings::unlocked8x8);
  EXPECT_FALSE(Settings::unlocked9x9);
  EXPECT_FALSE(Settings::playedTutorial);
  EXPECT_EQ(Settings::userRated, Settings::USER_RATE_NOT_SHOW);
  EXPECT_TRUE(Settings::fbList.empty());
  EXPECT_EQ(Settings::fbFriendsRetain, 0);
  EXPECT_EQ(Settings::expire_at, MIN_DATE_TIME);
  EXPECT_TRUE(prefs_.journal().empty());
}

TEST_F(SettingsTest, FlagsLoadAsNonZeroAndSaveAsOneOrZero) {
  struct Flag { const char* key; bool* field; void (*load)(); void (*save)(); };
  // Pairing each key with its field and its own load and save lets one loop catch a function that
  // works on another flag's key or field.
  const Flag flags[] = {
      {"sound", &Settings::sound, Settings::getSoundSettingFromCache, Settings::saveSoundSettings},
      {"music", &Settings::music, Settings::getMusicSettingFromCache, Settings::saveMusicSettings},
      {"unlocked8x8", &Settings::unlocked8x8, Settings::getUnlocked8x8SettingFromCache,
       Settings::saveUnlocked8x8Settings},
      {"unlocked9x9", &Settings::unlocked9x9, Settings::getUnlocked9x9SettingFromCache,
       Settings::saveUnlocked9x9Settings},
      {"tutorial", &Settings::playedTutorial, Settings::getPlayedTutorialSettingFromCache,
       Settings::savePlayedTutorialSettings},
  };
  for (const Flag& f : flags) {
    const std::string key = kPrefix + f.key;
    // The field is first set to the opposite of what is expected, so a load that did nothing would
    // fail. Any stored number but 0 counts as true, and a save then turns it into 1: 7 and -1 both
    // come back as 1.
    for (auto [stored, loaded] : {std::pair{7, true}, {-1, true}, {1, true}, {0, false}}) {
      *f.field = !loaded;
      prefs_.setInt(key, stored);
      f.load();
      EXPECT_EQ(*f.field, loaded) << key << "=" << stored;
      // The setInt above is in the journal too and would otherwise be counted as part of the save.
      prefs_.clearJournal();
      f.save();
      EXPECT_EQ(prefs_.getInt(key), loaded ? 1 : 0) << key;
      EXPECT_EQ(prefs_.journal(), (Journal{"set " + key, "flush"}));
    }
    prefs_.erase(key);
    *f.field = true;
    f.load();
    EXPECT_TRUE(*f.field) << key << " missing keeps the value";
  }
}

TEST_F(SettingsTest, UserRatedIsStoredAsGiven) {
  // 9 shows that the number is neither checked nor limited on its way through the store.
  for (int v : {Settings::USER_RATE_LATER, Settings::USER_RATE_OK, 9}) {
    Settings::userRated = v;
    Settings::saveUserRatedSettings();
    Settings::userRated = 0;
    Settings::getUserRatedSettings();
    EXPECT_EQ(Settings::userRated, v);
    EXPECT_EQ(prefs_.getInt(kPrefix + "user_rated"), v);
  }
}

TEST_F(SettingsTest, FriendListRoundTripsAndReplaces) {
  struct Case { std::vector<std::string> ids; std::string text; };
  // Ids are joined with a bar and empty ones are kept, so the count survives: two empty ids give
  // one bar, which splits into two again.
  const Case cases[] = {
      {{"10", "20", "30"}, "10|20|30"},
      {{"10", "", "20"}, "10||20"},
      {{""}, ""},  // an empty stored text loads as one empty id
      {{"", ""}, "|"},
  };
  for (const Case& c : cases) {
    Settings::fbList = c.ids;
    log_.lines.clear();
    prefs_.clearJournal();
    Settings::SaveFbList();
    EXPECT_EQ(prefs_.getString(kPrefix + "FB"), c.text);
    EXPECT_EQ(prefs_.journal(), (Journal{"set " + kPrefix + "FB", "flush"}));
    EXPECT_EQ(log_.lines, (std::vector<std::string>{c.text}));
    // Old ids in the list show that a load replaces it instead of adding to it.
    Settings::fbList = {"stale", "ids"};
    Settings::GetFBSaveFromCache();
    Settings::GetFBSaveFromCache();  // loading twice does not grow the list
    EXPECT_EQ(Settings::fbList, c.ids) << c.text;
  }
  // An empty list is saved as empty text, the same as a list holding one empty id, so the two
  // cannot be told apart on load. The fallback x proves that the key was written.
  Settings::fbList.clear();
  Settings::SaveFbList();
  EXPECT_EQ(prefs_.getString(kPrefix + "FB", "x"), "");
}

// A stored list far longer than the game writes is read only as far as its newest ids.
TEST_F(SettingsTest, AHugeStoredFriendListIsReadOnlyForItsNewestIds) {
  std::string many;
  for (int k = 1; k <= 2'000'000; ++k) many += (k > 1 ? "|" : "") + std::to_string(k);
  struct Case {
    const char* what;
    std::string stored;
    std::size_t count;
    std::string first, last;
  };
  // The newest 500 ids are kept, here 2000000 - 500 + 1 = 1999501 onwards. When the byte limit
  // cuts through an id, the rest of that id is dropped instead of being taken for a shorter one:
  // the long run of 8s leaves just 9, and a single huge id leaves one empty id.
  const Case cases[] = {
      {"two million ids", many, 500, "1999501", "2000000"},
      {"one id of 1 MB", std::string(1 << 20, '7'), 1, "", ""},
      {"an id cut by the byte limit", std::string(70000, '8') + "|9", 1, "9", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prefs_.setString(kPrefix + "FB", c.stored);
    Settings::GetFBSaveFromCache();
    ASSERT_EQ(Settings::fbList.size(), c.count);
    EXPECT_EQ(Settings::fbList.front(), c.first);
    EXPECT_EQ(Settings::fbList.back(), c.last);
  }
}

TEST_F(SettingsTest, ExpiryStoresTheLocalBinaryFormAndReadsTheSameInstant) {
  // 1970-01-01 is 621,355,968,000,000,000 ticks after 0001-01-01; then the seconds since.
  const DateTime t = sys_days{2026y / December / 23} + 10h;
  // A tick is 100 ns, so one second is 10,000,000 ticks, counted from MIN_DATE_TIME.
  const std::int64_t ticks = (t - MIN_DATE_TIME).count();
  ASSERT_EQ(ticks, 621355968000000000 + 1798020000LL * 10000000);
  Settings::expire_at = t;
  Settings::SaveExpire();
  const std::string text = prefs_.getString(kPrefix + "expire");
  // Setting bit 63 marks the value as local time and makes the signed number negative, which is
  // why the stored text starts with a minus sign.
  EXPECT_EQ(text, std::to_string(static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | (1ull << 63))));
  EXPECT_EQ(text.front(), '-');
  Settings::expire_at = MIN_DATE_TIME;
  Settings::GetFBSaveFromCache();
  EXPECT_EQ(Settings::expire_at, t);

  // Sub-second precision and the smallest date survive too.
  for (DateTime v : {nowDateTime() + Settings::CACHED_TIME, MIN_DATE_TIME, MIN_DATE_TIME - 3h}) {
    // Three hours before the smallest date is -108,000,000,000 ticks. Adding 2^62 makes it fit the
    // low 62 bits, and fromBinary has to take that off again to get the same instant.
    EXPECT_EQ(fromBinary(toBinary(v)), v);
    EXPECT_LT(toBinary(v), 0);
    EXPECT_EQ(static_cast<std::uint64_t>(toBinary(v)) >> 62, 2u);  // bit 63 set, bit 62 clear
  }
  // A count before year 1 is stored with 2^62 added.
  EXPECT_EQ(toBinary(MIN_DATE_TIME - Ticks(1)),
            static_cast<std::int64_t>((1ull << 63) | ((1ull << 62) - 1)));
}

TEST_F(SettingsTest, ExpiryTextThatIsNoDateLeavesTheValue) {
  const DateTime before = sys_days{2030y / January / 2};
  // The whole text must be a number that fits 64 bits: 12x is refused rather than read as 12, and
  // the twenty nines are too large. A refused text leaves the field as it was.
  for (const char* text : {"", "abc", "12x", "1.5", "99999999999999999999", "--5", "-"}) {
    Settings::expire_at = before;
    prefs_.setString(kPrefix + "expire", text);
    Settings::GetFBSaveFromCache();
    EXPECT_EQ(Settings::expire_at, before) << "[" << text << "]";
  }
  // Whitespace around the number is accepted, unlike other extra characters.
  std::string padded = " ";
  padded += std::to_string(toBinary(MIN_DATE_TIME + 24h));
  padded += "\n";
  prefs_.setString(kPrefix + "expire", padded);
  Settings::GetFBSaveFromCache();
  EXPECT_EQ(Settings::expire_at, MIN_DATE_TIME + 24h);
}

TEST_F(SettingsTest, FriendRetainIsAnInteger) {
  Settings::fbFriendsRetain = 4;
  Settings::SaveFbFriendRetain();
  EXPECT_EQ(prefs_.journal(), (Journal{"set " + kPrefix + "FBRetain", "flush"}));
  // Zeroed so that the 4 must come from the store, by way of the shared load.
  Settings::fbFriendsRetain = 0;
  Settings::GetFBSaveFromCache();
  EXPECT_EQ(Settings::fbFriendsRetain, 4);
}

}  // namespace
}  // namespace bm

#include "engine/engine.h"
#include "engine/scene_object.h"

namespace bm {
namespace {

// Records the clip names passed to play and returns their running count as the handle, so the
// first sound gets 1. It reports no sound as playing.
struct CountingAudio : AudioOut {
  std::vector<std::string> played;
  int play(const std::string& clip, bool, float) override {
    played.push_back(clip);
    return static_cast<int>(played.size());
  }
  void stop(int) override {}
  bool isPlaying(int) const override { return false; }
};

TEST_F(SettingsTest, PlaySoundOnlyWhileSoundIsOn) {
  // Declared before the engine and the source, so it is destroyed after both of them.
  CountingAudio audio;
  services_.audio = &audio;
  Engine engine(services_);
  AudioSource click(engine, "click", false, 1.0f);
  Settings::sound = false;
  Settings::playSound(click);
  EXPECT_TRUE(audio.played.empty());
  Settings::sound = true;
  Settings::playSound(click);
  // A single entry shows that the sound asked for while sound was off was dropped, not kept for
  // later.
  EXPECT_EQ(audio.played, (std::vector<std::string>{"click"}));
}

}  // namespace
}  // namespace bm
