/*
 * Holds log lines in memory until openFile() or noFile() settles where they go, then passes them
 * on at once. The public methods take mu_, which write() needs held.
 */
#include "platform/debug_log.h"

#include <filesystem>
#include <iostream>

namespace bm {

namespace fs = std::filesystem;

void DebugLog::openFile(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mu_);
  if (settled_) return;
  settled_ = true;
  const fs::path path = fs::path(folder) / kFileName;
  std::error_code ec;
  if (fs::exists(path, ec)) fs::rename(path, fs::path(folder) / (std::string(kFileName) + ".1"), ec);
  file_.open(path, std::ios::out | std::ios::trunc);
  fileFailed_ = !file_;
  if (fileFailed_) std::cerr << "brindlemoor: cannot write the log " << path.string() << "; it follows here\n";
  // Lines already shown on standard error are not echoed again; the others are echoed only if the
  // file failed.
  for (const std::string& text : early_) write(text, !toStderr_);
  early_.clear();
}

void DebugLog::noFile() {
  std::lock_guard<std::mutex> lock(mu_);
  settled_ = true;
  early_.clear();  // already on standard error when it was asked for
}

void DebugLog::line(const std::string& text) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!settled_) {
    early_.push_back(text);
    if (toStderr_) std::cerr << text << std::endl;
    return;
  }
  write(text, true);
}

void DebugLog::write(const std::string& text, bool echo) {
  if (file_.is_open()) {
    file_ << text << std::endl;  // flushed: the lines before a crash are the ones wanted
    if (!file_) {
      file_.close();
      fileFailed_ = true;
      std::cerr << "brindlemoor: the log file stopped taking lines; they follow here\n";
    }
  }
  // Comes after the file check, so the very line that broke the file is also echoed, unless the
  // caller passed echo as false.
  if (echo && (toStderr_ || fileFailed_)) std::cerr << text << std::endl;
}

}  // namespace bm
