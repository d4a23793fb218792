#include "screens/game/share_text.h"

#include "state/settings.h"

namespace bm {

std::string shareSubject() { return "Game " + Settings::GAME_NAME; }

namespace {
std::string storePage(const std::string& storeWebHost) {
  return "https://" + storeWebHost + "/store/apps/details?id=com.ottervane.brindlemoor";
}
}  // namespace

std::string shareText(const std::string& storeWebHost) { return "Link Download Game: " + storePage(storeWebHost); }

std::string gameLink(const Config& config) {
  return config.gameLink.empty() ? storePage(config.storeWebHost) : config.gameLink;
}

std::string linkShareText() { return "Play " + Settings::GAME_NAME + " with me!"; }

}  // namespace bm
