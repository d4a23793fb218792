#include "screens/menu_level_files.h"

#include <filesystem>
#include <fstream>

#include "platform/services.h"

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
  if (!std::filesystem::is_regular_file(path, ec)) return noLevels(path, "is missing");
  std::ifstream in(path, std::ios::binary);
  if (!in) return noLevels(path, "could not be opened");
  // One read of the whole file: a character at a time cost the browser's start some 80 ms.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return noLevels(path, "could not be read");
  std::string text(size, '\0');
  in.read(text.data(), std::streamsize(size));
  if (in.bad() || std::size_t(in.gcount()) != size) return noLevels(path, "could not be read");
  // Editors on some systems start a UTF-8 file with a byte-order mark; it is no part of a level.
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
  return text;
}

}  // namespace bm
