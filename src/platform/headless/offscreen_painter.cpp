/*
 * Paints a draw list into a memory surface and saves the pixels as PNG, keeping the surface and
 * renderers between pictures and rebuilding them only when the output size changes.
 */
#include "platform/headless/offscreen_painter.h"

#include <SDL.h>

#include "platform/sdl/png_capture.h"
#include "platform/sdl/sdl_renderer.h"

namespace bm {

OffscreenPainter::OffscreenPainter(std::string assetsDir, LogFn log)
    : assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

OffscreenPainter::~OffscreenPainter() { release(); }

void OffscreenPainter::release() {
  // Users go before what they use: the SdlRenderer, then the SDL renderer, then its surface.
  // Clearing renderer_ makes a repeated release() harmless.
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  surface_.reset();
}

bool OffscreenPainter::ensure(int width, int height, std::string* error) {
  if (surface_ && surface_->w == width && surface_->h == height) return true;
  release();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_.get());
  // Catches a failed surface as well as a failed renderer, since release() left renderer_ null.
  if (!renderer_) {
    if (error) *error = std::string("cannot make an offscreen renderer: ") + SDL_GetError();
    release();
    return false;
  }
  painter_ = std::make_unique<SdlRenderer>(renderer_, assetsDir_, log_);
  return true;
}

bool OffscreenPainter::paintPng(const DrawList& list, const std::string& path, std::string* error) {
  if (!ensure(list.outputWidth(), list.outputHeight(), error)) return false;
  painter_->draw(list);
  return saveRendererPng(renderer_, list.outputWidth(), list.outputHeight(), path, error);
}

}  // namespace bm
