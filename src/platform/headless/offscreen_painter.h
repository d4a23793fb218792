#pragma once
// Draws a draw list with the same SdlRenderer as the window, on a software renderer
// over a memory surface, and writes it as PNG. Made only when a picture is asked for.
#include <functional>
#include <memory>
#include <string>

#include "engine/draw_list.h"
#include "platform/sdl/sdl_owners.h"

namespace bm {

class SdlRenderer;

class OffscreenPainter {
 public:
  using LogFn = std::function<void(const std::string&)>;
  OffscreenPainter(std::string assetsDir, LogFn log);
  ~OffscreenPainter();
  OffscreenPainter(const OffscreenPainter&) = delete;
  OffscreenPainter& operator=(const OffscreenPainter&) = delete;

  bool paintPng(const DrawList& list, const std::string& path, std::string* error);

 private:
  bool ensure(int width, int height, std::string* error);
  void release();
  std::string assetsDir_;
  LogFn log_;
  SurfacePtr surface_;  // outlives the renderer drawing into it
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderer> painter_;
};

}  // namespace bm
