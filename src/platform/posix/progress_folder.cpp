#include "platform/posix/progress_folder.h"

#include <filesystem>

#include "platform/whole_file.h"

namespace bm {

namespace fs = std::filesystem;

namespace {
// What an export looks like, as far as telling it from other clipboard text goes: the code's prefix
// or a JSON document. The import itself checks everything else.
bool looksLikeProgress(const std::string& text) {
  const auto start = text.find_first_not_of(" \t\r\n");
  return start != std::string::npos && (text.compare(start, 5, "BMP1-") == 0 || text[start] == '{');
}
// Read no further than this: the import refuses more anyway.
constexpr std::uintmax_t kMaxRead = 2u << 20;
}  // namespace

std::string DesktopProgressFiles::keep(const std::string& text) {
  const fs::path path = fs::path(folder_) / kFileName;
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  // Whole or not at all, and never through a link planted at the name: the last export stays
  // until a new one is complete.
  if (!writeWholeFile(path, text)) {
    log_.line("progress: could not write " + path.string());
    return {};
  }
  log_.line("progress: written to " + path.string());
  return path.string();
}

void DesktopProgressFiles::ask(std::function<void(std::optional<std::string>)> done) {
  if (readClipboard_) {
    std::string clip = readClipboard_();
    if (looksLikeProgress(clip)) {
      log_.line("progress: read from the clipboard");
      done(std::move(clip));
      return;
    }
  }
  const fs::path path = fs::path(folder_) / kFileName;
  bool tooLarge = false;
  std::optional<std::string> text = readWholeFile(path, kMaxRead, &tooLarge);
  if (!text) {
    log_.line(tooLarge ? "progress: " + path.string() + " is too large to import"
                       : "progress: nothing to import (no code on the clipboard, no " + path.string() + ")");
    done(std::nullopt);
    return;
  }
  log_.line("progress: read from " + path.string());
  done(std::move(text));
}

}  // namespace bm
