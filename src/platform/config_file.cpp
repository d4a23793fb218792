/*
 * Picks the configuration path from the environment, passing over a relative or empty
 * XDG_CONFIG_HOME in favour of HOME.
 */
#include "platform/config_file.h"

#include <cstdlib>

namespace bm {

std::string defaultConfigPath() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/brindlemoor/config.json";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/brindlemoor/config.json";
  return {};
}

}  // namespace bm
