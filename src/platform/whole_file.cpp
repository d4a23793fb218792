#include "platform/whole_file.h"

#include <cstdio>
#include <random>
#include <system_error>
#include <utility>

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
  auto file = NewFile::create(path);
  return file && file->write(bytes) && file->commit();
}

std::optional<NewFile> NewFile::create(const fs::path& path) {
  // A name no one can have guessed, created exclusively ("x": it fails where anything, a link
  // included, already stands), so nothing planted beside the file is ever written through.
  static thread_local std::mt19937_64 names{std::random_device{}()};
  for (int attempt = 0; attempt < 8; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(names()));
    fs::path tmp = path;
    tmp += suffix;
    if (std::FILE* out = std::fopen(tmp.c_str(), "wbx")) return NewFile(out, path, std::move(tmp));
  }
  return std::nullopt;
}

NewFile::NewFile(std::FILE* out, fs::path path, fs::path tmp) : out_(out), path_(std::move(path)), tmp_(std::move(tmp)) {}

NewFile::NewFile(NewFile&& other) noexcept
    : out_(std::exchange(other.out_, nullptr)), path_(std::move(other.path_)), tmp_(std::move(other.tmp_)), ok_(other.ok_) {
  other.tmp_.clear();
}

NewFile::~NewFile() {
  if (out_) std::fclose(out_);
  std::error_code ec;
  if (!tmp_.empty()) fs::remove(tmp_, ec);
}

bool NewFile::reserve(std::uintmax_t size) {
  std::error_code ec;
  ok_ = ok_ && out_ && std::fflush(out_) == 0 && (fs::resize_file(tmp_, size, ec), !ec);
  return ok_;
}

bool NewFile::write(std::string_view bytes) {
  ok_ = ok_ && out_ && std::fwrite(bytes.data(), 1, bytes.size(), out_) == bytes.size();
  return ok_;
}

bool NewFile::commit() {
  if (!out_) return false;
  ok_ = std::fclose(std::exchange(out_, nullptr)) == 0 && ok_;
  std::error_code ec;
  // rename replaces a link at `path` itself; it never writes through it.
  if (ok_) fs::rename(tmp_, path_, ec);
  if (!ok_ || ec) return false;  // the destructor removes the new file
  tmp_.clear();
  return true;
}

}  // namespace bm
