#pragma once
// The game in a window: SDL2 video, the mouse as pointer, Escape (or the AC Back
// key) as the back key, frames paced to the engine's target rate without busy
// waiting, and the screen presented only after something was drawn.
#include <memory>
#include <string>

#include "platform/headless/game_options.h"

namespace bm {

class DesktopGame {
 public:
  explicit DesktopGame(GameOptions options);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Runs until the window closes or the game quits; the process exit code.
  int run();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The SDL render driver for a choice: "software" or "opengl" (the default is measured, see the README).
const char* renderDriverName(RendererKind kind);

}  // namespace bm
