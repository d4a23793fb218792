#pragma once
// What the renderer reads from and does to a picture's pixels, on the CPU (32-bit surfaces).
#include <SDL.h>

#include "platform/sdl/sdl_owners.h"

namespace bm {

// The surface turned counter-clockwise on screen by quarter * 90 degrees (32-bit pixels, same format out).
SurfacePtr turned(SDL_Surface* src, int quarter);
// The one colour of a picture whose pixels are all the same.
bool uniformColor(const SDL_Surface* s, SDL_Color* out);
// No pixel lets the background through.
bool opaque(const SDL_Surface* s);
// A 24-bit picture as ARGB8888, as SDL_ConvertSurfaceFormat makes it: SDL takes a generic
// per-pixel path for these (some 30 ms for the menu's 4 Mpx background in a page).
SurfacePtr argbFromRgb24(const SDL_Surface* src);

}  // namespace bm
