#include "screens/menu_level_files.h"

#include <filesystem>
#include <optional>
#include <string>

#include "platform/services.h"
#include "platform/whole_file.h"

namespace bm {

namespace {
std::string noLevels(const std::filesystem::path& path, const char* why) {
  if (services().log) services().log->line("level list " + path.string() + " " + why + "; the pack has no levels");
  return {};
}
}  // namespace

std::string readLevelListFile(const std::string& levelsDir, const std::string& fileName) {
  const std::filesystem::path path = std::filesystem::path(levelsDir) / fileName;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return services().paths.levelsLater ? std::string() : noLevels(path, "is missing");
  std::optional<std::string> read = readWholeFile(path);
  if (!read) return noLevels(path, "could not be read");
  std::string text = std::move(*read);
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of a level.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace bm
