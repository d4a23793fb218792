/*
 * Moves the static settings fields to and from the preference store, one key per value. Loaders
 * overwrite a field only when its key exists, so the initial values in the class serve as the
 * defaults; savers write the current field and flush at once. Without a store, loading and saving
 * leave everything as it was. The invite data needs more care: the friend list is bar-joined text
 * read from its newest end, and the expiry is a 64-bit number kept as decimal text.
 */
#include "state/settings.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "platform/log_text.h"
#include "platform/services.h"
#include "platform/sound_source.h"

namespace bm {

namespace {

// The hasKey test keeps the field's own default: sound starts true and stays so on a fresh
// install, where reading a missing key as 0 would turn it off.
void loadBool(const std::string& key, bool& field) {
  PreferenceStore* prefs = services().prefs;
  if (prefs && prefs->hasKey(key)) field = prefs->getInt(key) != 0;
}

void loadInt(const std::string& key, std::int32_t& field) {
  PreferenceStore* prefs = services().prefs;
  if (prefs && prefs->hasKey(key)) field = prefs->getInt(key);
}

void saveInt(const std::string& key, std::int32_t value) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  prefs->setInt(key, value);
  prefs->flush();
}

void saveString(const std::string& key, const std::string& value) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  prefs->setString(key, value);
  prefs->flush();
}

// A signed decimal with an optional sign and surrounding white space.
std::optional<std::int64_t> parseInt64(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars takes a minus but no plus, so the plus is removed here. "+5" reads as 5, while
  // "+-5" is refused rather than read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Trailing characters ("12a") and numbers beyond 64 bits both give nullopt, never a partial
  // value.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

void Settings::getSoundSettingFromCache() { loadBool(soundSettingsKey, sound); }
void Settings::getMusicSettingFromCache() { loadBool(musicSettingsKey, music); }
void Settings::getUnlocked8x8SettingFromCache() { loadBool(unlocked8x8SettingsKey, unlocked8x8); }
void Settings::getUnlocked9x9SettingFromCache() { loadBool(unlocked9x9SettingsKey, unlocked9x9); }
void Settings::getPlayedTutorialSettingFromCache() { loadBool(playedTutorialSettingsKey, playedTutorial); }
void Settings::getUserRatedSettings() { loadInt(USER_RATED_KEY, userRated); }

void Settings::GetFBSaveFromCache() {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  if (prefs->hasKey(FB_KEY)) fbList = splitFbList(prefs->getString(FB_KEY));
  if (prefs->hasKey(EXPIRE_KEY)) {
    // Two checks must pass before expire_at changes: the text is a 64-bit decimal, and fromBinary
    // accepts that number as a date.
    if (auto binary = parseInt64(prefs->getString(EXPIRE_KEY)))
      if (auto t = fromBinary(*binary)) expire_at = *t;
  }
  loadInt(FB_FRIEND_RETAIN_KEY, fbFriendsRetain);
  // Clamped after loading, so a stored -3 becomes 0 before anything adds to the count or shows it.
  fbFriendsRetain = clampedFriendsRetain(fbFriendsRetain);
}

void Settings::saveSoundSettings() { saveInt(soundSettingsKey, sound ? 1 : 0); }
void Settings::saveMusicSettings() { saveInt(musicSettingsKey, music ? 1 : 0); }
void Settings::saveUnlocked8x8Settings() { saveInt(unlocked8x8SettingsKey, unlocked8x8 ? 1 : 0); }
void Settings::saveUnlocked9x9Settings() { saveInt(unlocked9x9SettingsKey, unlocked9x9 ? 1 : 0); }
void Settings::savePlayedTutorialSettings() { saveInt(playedTutorialSettingsKey, playedTutorial ? 1 : 0); }
void Settings::saveUserRatedSettings() { saveInt(USER_RATED_KEY, userRated); }

void Settings::SaveFbList() {
  const std::string text = joinFbList(fbList);
  saveString(FB_KEY, text);
  // The ids came from the social network: bounded and escaped like any outside text.
  if (Log* log = services().log) log->line(escapedForLog(text, 2048));
}

void Settings::SaveExpire() { saveString(EXPIRE_KEY, std::to_string(toBinary(expire_at))); }
void Settings::SaveFbFriendRetain() { saveInt(FB_FRIEND_RETAIN_KEY, fbFriendsRetain); }

void Settings::playSound(SoundSource& source) {
  if (sound) source.play();
}

// No escaping is done, so an id must not contain '|' itself: splitFbList would return it as two.
std::string Settings::joinFbList(const std::vector<std::string>& ids) {
  std::string out;
  for (std::size_t k = 0; k < ids.size(); ++k) {
    if (k) out += '|';
    out += ids[k];
  }
  return out;
}

std::vector<std::string> Settings::splitFbList(const std::string& text) {
  // Only the newest ids are read: the list the game writes holds EXCLUDE_SIZE_LIST, and a
  // stored text of millions (2 million took a 90 ms menu frame and 2.1 s at the next invite)
  // is not gone through. Beyond MAX_READ_FRIEND_BYTES only the tail is looked at, less the
  // id it cuts.
  std::string_view rest = text;
  if (rest.size() > MAX_READ_FRIEND_BYTES) {
    rest = rest.substr(rest.size() - MAX_READ_FRIEND_BYTES);
    const auto bar = rest.find('|');
    // The cut may fall inside an id, so everything up to the first bar is dropped. A tail without
    // a bar is one cut id and leaves nothing.
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  }
  std::vector<std::string> out;
  std::size_t end = rest.size();
  // Walks backwards, with k as the start of a candidate id and end just past its last character.
  // For "a|b", k = 2 yields "b" and moves end to 1, the bar; k = 0 then yields "a". An empty text
  // yields one empty id.
  for (std::size_t k = rest.size(); out.size() < static_cast<std::size_t>(MAX_READ_FRIENDS); --k) {
    if (k == 0 || rest[k - 1] == '|') {
      out.emplace_back(rest.substr(k, end - k));
      end = k == 0 ? 0 : k - 1;
      // Leaves before --k, which would wrap the unsigned index round from 0.
      if (k == 0) break;
    }
  }
  // Ids were collected newest first; reversing restores the stored order that joinFbList writes.
  std::reverse(out.begin(), out.end());
  return out;
}

// Changes memory only: the stored keys remain, and a later loader brings their values back. These
// values must match the initialisers in the class.
void Settings::resetToDefaults() {
  sound = true;
  music = false;
  unlocked8x8 = false;
  unlocked9x9 = false;
  playedTutorial = false;
  userRated = USER_RATE_NOT_SHOW;
  fbList.clear();
  expire_at = MIN_DATE_TIME;
  fbFriendsRetain = 0;
}

}  // namespace bm
