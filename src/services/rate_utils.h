#pragma once
// Opens the game's store page through the platform's URL opener; no result is awaited.
#include <string>

namespace bm {

class RateUtils {
 public:
  static void Rate();
  static void OtherGames();

 private:
  static constexpr const char* RateUrl = "market://details?id=com.ottervane.brindlemoor";
  static constexpr const char* OtherGamesUrl = "market://search?q=pub:XXX";
};

}  // namespace bm
