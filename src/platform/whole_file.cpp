/*
 * Asks for the file's size, then reads that many bytes at once.
 */
#include "platform/whole_file.h"

#include <fstream>

namespace bm {

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  std::string text(size, '\0');
  in.read(text.data(), std::streamsize(size));
  // A file that shrank in between gives nothing, not a text padded with zeros.
  if (in.bad() || std::size_t(in.gcount()) != size) return std::nullopt;
  return text;
}

}  // namespace bm
