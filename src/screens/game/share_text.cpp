/*
 * Builds the subject and message of a shared screenshot from the game's name and the given store
 * host.
 */
#include "screens/game/share_text.h"

#include "state/settings.h"

namespace bm {

std::string shareSubject() { return "Game " + Settings::GAME_NAME; }

std::string shareText(const std::string& storeWebHost) {
  return "Link Download Game: https://" + storeWebHost + "/store/apps/details?id=com.ottervane.brindlemoor";
}

}  // namespace bm
