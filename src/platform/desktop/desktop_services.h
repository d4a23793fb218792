#pragma once
// The small desktop services: the debug log, quitting, the share sheet's stand-in
// and the screen capture.
#include <functional>
#include <string>

#include "platform/services.h"

namespace bm {

class StderrLog : public Log {
 public:
  void line(const std::string& text) override;
};

class DesktopAppControl : public AppControl {
 public:
  void quit() override { quit_ = true; }
  bool quitRequested() const { return quit_; }

 private:
  bool quit_ = false;
};

// There is no share sheet on the desktop: the picture is copied to <folder>/shared/
// under a timestamped name and a log line tells the player where it went.
class DesktopShareSheet : public ShareSheet {
 public:
  DesktopShareSheet(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;

 private:
  std::string folder_;
  Log& log_;
};

// Writes the last drawn frame through a painter supplied by the window.
class DesktopCapture : public ScreenCapture {
 public:
  using Painter = std::function<bool(const std::string& path)>;
  explicit DesktopCapture(Painter painter) : painter_(std::move(painter)) {}
  bool capturePng(const std::string& path) override { return painter_ && painter_(path); }

 private:
  Painter painter_;
};

}  // namespace bm
