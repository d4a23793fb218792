/*
 * Copies the renderer's current pixels into a temporary surface and passes that to the image
 * library, with the first step that fails described in `error` when the caller gave one.
 */
#include "platform/sdl/png_capture.h"

#include "platform/sdl/image_api.h"
#include "platform/sdl/sdl_owners.h"

namespace bm {

bool saveRendererPng(SDL_Renderer* renderer, int width, int height, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + ": " + SDL_GetError();
    return false;
  };
  const SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_RGB24));
  if (!rgb) return fail("cannot create the image");
  const SDL_Rect all{0, 0, width, height};
  if (SDL_RenderReadPixels(renderer, &all, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) != 0)
    return fail("cannot read the screen");
  std::string problem;
  const ImageApi* img = imageApi(&problem);
  const bool ok = img && img->IMG_SavePNG(rgb.get(), path.c_str()) == 0;
  // A null `img` takes its reason from `problem`, where `fail` would append SDL_GetError instead.
  if (!img) {
    if (error) *error = "cannot write " + path + ": " + problem;
    return false;
  }
  if (!ok) return fail("cannot write " + path);
  return true;
}

}  // namespace bm
