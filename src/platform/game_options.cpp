#include "platform/game_options.h"

#include <filesystem>

namespace bm {

const std::string& defaultAssetsDir() {
#ifdef BM_ASSETS_DIR
  static const std::string dir = BM_ASSETS_DIR;
#else
  // This file lives at src/platform/ in the source tree, beside assets/.
  static const std::string dir =
      (std::filesystem::path(__FILE__).parent_path() / "../../assets").lexically_normal().string();
#endif
  return dir;
}

}  // namespace bm
