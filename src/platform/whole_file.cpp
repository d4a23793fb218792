#include "platform/whole_file.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace bm {

namespace fs = std::filesystem;

std::optional<std::string> readWholeFile(const fs::path& path, std::size_t maxBytes, bool* tooLarge) {
  if (tooLarge) *tooLarge = false;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  const auto size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  if (size > maxBytes) {
    if (tooLarge) *tooLarge = true;
    return std::nullopt;
  }
  // C's files, not streams: the browser build then links none of the streams' locale machinery.
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (!in) return std::nullopt;
  std::string text(size, '\0');
  const bool whole = std::fread(text.data(), 1, size, in) == size;
  std::fclose(in);
  if (!whole) return std::nullopt;
  return text;
}

bool writeWholeFile(const fs::path& path, std::string_view bytes) {
  // A name no one can have guessed, created exclusively ("x": it fails where anything, a link
  // included, already stands), so nothing planted beside the file is ever written through.
  static thread_local std::mt19937_64 names{std::random_device{}()};
  std::FILE* out = nullptr;
  fs::path tmp;
  for (int attempt = 0; attempt < 8 && !out; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(names()));
    tmp = path;
    tmp += suffix;
    out = std::fopen(tmp.c_str(), "wbx");
  }
  if (!out) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  ok = std::fclose(out) == 0 && ok;
  std::error_code ec;
  // rename replaces a link at `path` itself; it never writes through it.
  if (ok) fs::rename(tmp, path, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

}  // namespace bm
