#include "screens/menu_level_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/services.h"

namespace bm {

std::string readLevelListFile(const std::string& levelsDir, const std::string& fileName) {
  const std::filesystem::path path = std::filesystem::path(levelsDir) / fileName;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    if (services().log) services().log->line("level list " + path.string() + " could not be read; the pack has no levels");
    return {};
  }
  return text.str();
}

}  // namespace bm
