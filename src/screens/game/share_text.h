#pragma once
// What a shared screenshot carries.
#include <string>

namespace bm {

inline constexpr const char* SHARE_FILE_NAME = "vasterop.png";
inline constexpr const char* SHARE_MIME = "image/*";

// "Game Brindlemoor"
std::string shareSubject();
// "Link Download Game: https://<host>/store/apps/details?id=com.ottervane.brindlemoor"
std::string shareText(const std::string& storeWebHost);

}  // namespace bm
