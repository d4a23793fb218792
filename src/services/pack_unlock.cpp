/*
 * Sets one pack's flag, saves it at once and returns the matching text; repeating a call is
 * harmless.
 */
#include "services/pack_unlock.h"

#include "state/settings.h"

namespace bm {

std::string unlockPack(int pack) {
  if (pack != 0) {
    Settings::unlocked9x9 = true;
    Settings::saveUnlocked9x9Settings();
    return "Pack 9x9 unlocked!";
  }
  Settings::unlocked8x8 = true;
  Settings::saveUnlocked8x8Settings();
  return "Pack 8x8 unlocked!";
}

}  // namespace bm
