#pragma once
// The player's settings and flags, the invite bookkeeping and the game-wide
// constants. Static members only; every saver writes its one key and flushes.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/date_time.h"

namespace bm {

class SoundSource;

class Settings {
 public:
  static inline const std::string GAME_NAME = "Brindlemoor";

  static constexpr std::int32_t MENU_SCENE = 0;
  static constexpr std::int32_t GAME_SCENE = 1;
  static constexpr std::int32_t PACK_SCENE = 2;
  static constexpr std::int32_t CHOOSE_LEVEL_SCENE = 3;
  static constexpr std::int32_t TUTORIAL_SCENE = 4;
  static constexpr std::int32_t STATS_SCENE = 5;

  static constexpr std::int32_t USER_RATE_NOT_SHOW = 0;
  static constexpr std::int32_t USER_RATE_LATER = 1;
  static constexpr std::int32_t USER_RATE_OK = 2;

  // The most friend ids kept in fbList.
  static constexpr std::int32_t EXCLUDE_SIZE_LIST = 50;
  // Counted friends never go below none, and a million (beyond any player's reach) stands
  // for more: the count is added to and shown, so a stored extreme must not overflow.
  static constexpr std::int32_t MAX_FRIENDS_RETAIN = 1'000'000;
  // The most of a stored friend list that is read: its newest ids, within so many bytes.
  static constexpr std::int32_t MAX_READ_FRIENDS = 500;
  static constexpr std::size_t MAX_READ_FRIEND_BYTES = 64 * 1024;
  static constexpr std::int32_t clampedFriendsRetain(std::int32_t n) {
    return n < 0 ? 0 : (n > MAX_FRIENDS_RETAIN ? MAX_FRIENDS_RETAIN : n);
  }
  // Added to the current time to give expire_at after a successful invite.
  static constexpr std::chrono::hours CACHED_TIME{120};

  static inline bool sound = true;
  static inline bool music = false;
  static inline bool unlocked8x8 = false;
  static inline bool unlocked9x9 = false;
  static inline bool playedTutorial = false;
  static inline std::int32_t userRated = USER_RATE_NOT_SHOW;

  static inline std::vector<std::string> fbList;
  static inline DateTime expire_at = MIN_DATE_TIME;
  static inline std::int32_t fbFriendsRetain = 0;

  // Loaders: a missing key leaves the field as it is; booleans are true for any non-zero value.
  static void getSoundSettingFromCache();
  static void getMusicSettingFromCache();
  static void getUnlocked8x8SettingFromCache();
  static void getUnlocked9x9SettingFromCache();
  static void getPlayedTutorialSettingFromCache();
  static void getUserRatedSettings();
  // fbList from its "|"-joined text, expire_at from the decimal text of its
  // 64-bit form (text that is not a 64-bit decimal leaves it as it is),
  // fbFriendsRetain as an integer within 0 … MAX_FRIENDS_RETAIN.
  static void GetFBSaveFromCache();

  static void saveSoundSettings();
  static void saveMusicSettings();
  static void saveUnlocked8x8Settings();
  static void saveUnlocked9x9Settings();
  static void savePlayedTutorialSettings();
  static void saveUserRatedSettings();
  static void SaveFbList();  // also writes the joined text to the log
  static void SaveExpire();
  static void SaveFbFriendRetain();

  // Plays the source only while sound is on.
  static void playSound(SoundSource& source);

  // The stored forms of the invite bookkeeping.
  static std::string joinFbList(const std::vector<std::string>& ids);
  static std::vector<std::string> splitFbList(const std::string& text);

  // Every field back to its first value (tests; a fresh process starts so).
  static void resetToDefaults();

 private:
  static inline const std::string soundSettingsKey = "com.DefaultCompany.Brindlemoor.sound";
  static inline const std::string musicSettingsKey = "com.DefaultCompany.Brindlemoor.music";
  static inline const std::string unlocked8x8SettingsKey = "com.DefaultCompany.Brindlemoor.unlocked8x8";
  static inline const std::string unlocked9x9SettingsKey = "com.DefaultCompany.Brindlemoor.unlocked9x9";
  static inline const std::string playedTutorialSettingsKey = "com.DefaultCompany.Brindlemoor.tutorial";
  static inline const std::string USER_RATED_KEY = "com.DefaultCompany.Brindlemoor.user_rated";
  static inline const std::string FB_KEY = "com.DefaultCompany.Brindlemoor.FB";
  static inline const std::string EXPIRE_KEY = "com.DefaultCompany.Brindlemoor.expire";
  static inline const std::string FB_FRIEND_RETAIN_KEY = "com.DefaultCompany.Brindlemoor.FBRetain";
};

}  // namespace bm
