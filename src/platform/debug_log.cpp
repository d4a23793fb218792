#include "platform/debug_log.h"

#include <cstdio>
#include <filesystem>

namespace bm {

namespace fs = std::filesystem;

namespace {
// A line on standard error (C's stream: the browser build links no C++ streams).
void toStderr(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}
}  // namespace

void DebugLog::openFile(const std::string& folder) {
  std::lock_guard<std::mutex> lock(mu_);
  if (settled_) return;
  settled_ = true;
  const fs::path path = fs::path(folder) / kFileName;
  std::error_code ec;
  // symlink_status: a link, dangling or not, is moved aside itself rather than followed.
  if (fs::exists(fs::symlink_status(path, ec)))
    fs::rename(path, fs::path(folder) / (std::string(kFileName) + ".1"), ec);
  // "x": created new, failing where anything (a link planted since) stands at the name.
  file_ = std::fopen(path.c_str(), "wx");
  fileFailed_ = !file_;
  if (fileFailed_) toStderr("brindlemoor: cannot write the log " + path.string() + "; it follows here");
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
    if (toStderr_) toStderr(text);
    return;
  }
  write(text, true);
}

DebugLog::~DebugLog() {
  if (file_) std::fclose(file_);
}

void DebugLog::write(const std::string& text, bool echo) {
  if (file_) {
    // Flushed: the lines before a crash are the ones wanted.
    const bool ok = std::fwrite(text.data(), 1, text.size(), file_) == text.size() && std::fputc('\n', file_) != EOF &&
                    std::fflush(file_) == 0;
    if (!ok) {
      std::fclose(file_);
      file_ = nullptr;
      fileFailed_ = true;
      toStderr("brindlemoor: the log file stopped taking lines; they follow here");
    }
  }
  if (echo && (toStderr_ || fileFailed_)) toStderr(text);
}

}  // namespace bm
