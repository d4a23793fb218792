#pragma once
// A file's bytes in one read, and a file written whole. Streaming a file through a string
// stream goes a character at a time, which in the browser's build (every call there passes
// the exception trampolines) cost tens of milliseconds of the start for the level lists and
// the sprite manifest.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace bm {

// The whole file, byte for byte; nothing when it cannot be opened or read to its end, or
// when it is larger than `maxBytes` (then `tooLarge` is set, and nothing of it is read: a
// sparse file can claim gigabytes).
std::optional<std::string> readWholeFile(const std::filesystem::path& path,
                                         std::size_t maxBytes = std::numeric_limits<std::size_t>::max(),
                                         bool* tooLarge = nullptr);

// Writes `bytes` to a new file beside `path` and renames it over `path` once whole, so a
// reader never sees half a file. The new file has a random name and is created exclusively
// (never through a link), so a link planted at a name the game uses never makes it write
// outside its folder. False when anything failed (nothing is left behind then).
bool writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

// The same written a part at a time (on the page's one thread a 4 MiB file costs some 20 ms):
// write() as often as needed, then commit() renames the new file over `path`. A file never
// committed is removed.
class NewFile {
 public:
  // Creates the new file beside `path`; none when it cannot be.
  static std::optional<NewFile> create(const std::filesystem::path& path);
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&&) = delete;
  NewFile(const NewFile&) = delete;
  ~NewFile();
  // Makes the file `size` bytes long before it is written (the page's file system then grows
  // it once instead of at every part); the writes start at its beginning.
  bool reserve(std::uintmax_t size);
  bool write(std::string_view bytes);
  // False when anything failed (nothing is left behind then).
  bool commit();

 private:
  NewFile(std::FILE* out, std::filesystem::path path, std::filesystem::path tmp);
  std::FILE* out_;
  std::filesystem::path path_, tmp_;
  bool ok_ = true;
};

}  // namespace bm
