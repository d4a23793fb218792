#pragma once
// What a shared screenshot carries, and the game's link that the menu shares.
#include <string>

#include "platform/config.h"

namespace bm {

inline constexpr const char* SHARE_FILE_NAME = "vasterop.png";
inline constexpr const char* SHARE_MIME = "image/*";

// "Game Brindlemoor"
std::string shareSubject();
// "Link Download Game: https://<host>/store/apps/details?id=com.ottervane.brindlemoor"
std::string shareText(const std::string& storeWebHost);

// Where the game is got: the configured link (a browser's page sets its own address), else
// the store page, "https://<host>/store/apps/details?id=com.ottervane.brindlemoor".
std::string gameLink(const Config& config);
// "Play Brindlemoor with me!": said beside the link.
std::string linkShareText();

}  // namespace bm
