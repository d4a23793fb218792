#pragma once
// A file's bytes in one read. Streaming a file through a string stream goes a character at a
// time, which in the browser's build (every call there passes the exception trampolines) cost
// tens of milliseconds of the start for the level lists and the sprite manifest.
#include <filesystem>
#include <optional>
#include <string>

namespace bm {

// The whole file, byte for byte; nothing when it cannot be opened or read to its end.
std::optional<std::string> readWholeFile(const std::filesystem::path& path);

}  // namespace bm
