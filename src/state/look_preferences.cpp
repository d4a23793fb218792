/*
 * Each read and write goes straight to the preference store with no copy held here, so a switch
 * shows at the next read. Without a store, reads give the default and writes do nothing.
 */
#include "state/look_preferences.h"

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
// `count` is the number of listed values: with 3, a stored 7 or -1 reads as 0, which keeps the
// enum casts below within their lists.
int stored(const std::string& key, int count) {
  const PreferenceStore* prefs = services().prefs;
  const int v = prefs ? prefs->getInt(key, 0) : 0;
  return v >= 0 && v < count ? v : 0;
}

void store(const std::string& key, int value) {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  prefs->setInt(key, value);
  prefs->flush();
}
}  // namespace

ThemeChoice LookPreferences::theme() { return static_cast<ThemeChoice>(stored(THEME_KEY, 3)); }
bool LookPreferences::highContrast() { return stored(HIGH_CONTRAST_KEY, 2) != 0; }
MotionChoice LookPreferences::motion() { return static_cast<MotionChoice>(stored(REDUCED_MOTION_KEY, 3)); }
void LookPreferences::setTheme(ThemeChoice c) { store(THEME_KEY, static_cast<int>(c)); }
void LookPreferences::setHighContrast(bool on) { store(HIGH_CONTRAST_KEY, on ? 1 : 0); }
void LookPreferences::setMotion(MotionChoice c) { store(REDUCED_MOTION_KEY, static_cast<int>(c)); }

}  // namespace bm
