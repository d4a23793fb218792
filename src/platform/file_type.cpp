/*
 * Turns a wildcard picture type into a concrete one by looking up the file's lower-cased extension
 * in a small fixed table.
 */
#include "platform/file_type.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace bm {

std::string concreteFileType(const std::string& mime, const std::string& file) {
  const auto slash = mime.find('/');
  if (slash == std::string::npos || mime.compare(slash, std::string::npos, "/*") != 0) return mime;
  std::string ext = std::filesystem::path(file).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  struct Known { const char* ext; const char* type; };
  static constexpr Known kKnown[] = {{".png", "image/png"}, {".jpg", "image/jpeg"}, {".jpeg", "image/jpeg"},
                                     {".webp", "image/webp"}, {".gif", "image/gif"}};
  for (const Known& k : kKnown)
    if (ext == k.ext && (mime == "*/*" || std::string(k.type).compare(0, slash + 1, mime, 0, slash + 1) == 0))
      return k.type;
  return mime;
}

}  // namespace bm
