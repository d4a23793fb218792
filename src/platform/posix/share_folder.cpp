/*
 * Copies the shared picture into a "shared" folder under a name built from its own stem, the local
 * time and the milliseconds, then logs the outcome.
 */
#include "platform/posix/share_folder.h"

#include <chrono>
#include <ctime>
#include <filesystem>

namespace bm {

namespace fs = std::filesystem;

void DesktopShareSheet::share(const std::string& file, const std::string& /*mime*/, const std::string& subject,
                              const std::string& text) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  const fs::path src(file);
  const fs::path dir = fs::path(folder_) / "shared";
  // Adding 1000 and dropping the first digit pads the milliseconds to three places: 7 becomes
  // 1007, then "007".
  const fs::path dst =
      dir / (src.stem().string() + "-" + stamp + "-" + std::to_string(1000 + ms).substr(1) + src.extension().string());
  // The error_code overloads report filesystem failures here, so they end in the log line below
  // instead of an exception.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!ec) fs::copy_file(src, dst, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    log_.line("share: could not save the picture to " + dst.string() + ": " + ec.message());
    return;
  }
  log_.line("share: picture saved to " + dst.string() + " (" + subject + " / " + text + ")");
}

}  // namespace bm
