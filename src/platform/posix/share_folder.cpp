/*
 * Stands in for a share sheet by saving pictures and links under time-stamped names and by handing
 * text to an optional clipboard function. The two methods that save return nothing, so their log
 * line is the only report of how it went. The other two write no file and tell the caller whether
 * the copy worked.
 */
#include "platform/posix/share_folder.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace bm {

namespace fs = std::filesystem;

namespace {
// <folder>/shared/<stem>-YYYYmmdd-HHMMSS-mmm<extension>: one share never replaces another.
fs::path stampedPath(const std::string& folder, const std::string& stem, const std::string& extension) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  // Adding 1000 and dropping the first digit pads the milliseconds to three places: 7 becomes
  // 1007, then "007".
  return fs::path(folder) / "shared" / (stem + "-" + stamp + "-" + std::to_string(1000 + ms).substr(1) + extension);
}
}  // namespace

void DesktopShareSheet::share(const std::string& file, const std::string& /*mime*/, const std::string& subject,
                              const std::string& text) {
  const fs::path src(file);
  const fs::path dst = stampedPath(folder_, src.stem().string(), src.extension().string());
  std::error_code ec;
  fs::create_directories(dst.parent_path(), ec);
  // The folder's error is tested first because copy_file sets `ec` anew, and the log would then
  // lose the first cause.
  if (!ec) fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    log_.line("share: could not save the picture to " + dst.string() + ": " + ec.message());
    return;
  }
  log_.line("share: picture saved to " + dst.string() + " (" + subject + " / " + text + ")");
}

ShareSheet::Passed DesktopShareSheet::shareResult(const std::string& subject, const std::string& text,
                                                 const std::string& url) {
  // An unset function counts as not copied; calling an empty std::function would throw.
  const bool copied = copyText_ && copyText_(text + "\n" + url);
  log_.line("share: " + subject + (copied ? " copied to the clipboard" : " not copied (no clipboard)"));
  return copied ? Passed::Copied : Passed::Failed;
}

bool DesktopShareSheet::copyText(const std::string& text) { return copyText_ && copyText_(text); }

void DesktopShareSheet::shareLink(const std::string& subject, const std::string& text, const std::string& url) {
  // Only the bare address goes to the clipboard, while the file gets subject, text and address.
  // Either can fail without stopping the other, and the log line tells both outcomes.
  const bool copied = copyText_ && copyText_(url);
  const fs::path dst = stampedPath(folder_, "link", ".txt");
  std::error_code ec;
  fs::create_directories(dst.parent_path(), ec);
  bool saved = false;
  if (!ec) {
    std::ofstream out(dst, std::ios::binary | std::ios::trunc);
    out << subject << "\n" << text << "\n" << url << "\n";
    // Flushing before the test brings out write errors that buffering would hide, such as a full
    // disk; a file that did not open fails here too.
    saved = bool(out.flush());
  }
  std::string line = "share: " + url + (copied ? " copied to the clipboard" : " not copied (no clipboard)");
  line += saved ? ", saved to " + dst.string() : ", could not be saved to " + dst.string();
  log_.line(line);
}

}  // namespace bm
