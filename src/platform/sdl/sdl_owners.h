#pragma once
// Owners for what SDL hands out: a surface or a texture is freed once, when its owner goes,
// on every path out of the code that made it.
#include <SDL.h>

#include <memory>

namespace bm {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;

}  // namespace bm
