/*
 * Plain loops over surface memory that turn a picture, test it for a single colour or for full
 * opacity, and widen 24-bit pixels to 32. Rows are reached through the surface's pitch, as they
 * can be padded. The functions share no state; the two that build a surface return null when SDL
 * cannot create it.
 */
#include "platform/sdl/surface_pixels.h"

namespace bm {

SurfacePtr turned(SDL_Surface* src, int quarter) {
  const int w = src->w, h = src->h;
  const bool swap = quarter % 2 == 1;
  SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, swap ? h : w, swap ? w : h, 32, src->format->format));
  if (!dst) return nullptr;
  for (int y = 0; y < h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
    for (int x = 0; x < w; ++x) {
      int dx = x, dy = y;
      // A 3 x 2 picture turned once becomes 2 x 3: its top right pixel (2, 0) lands at (0, 0), its
      // top left at (0, 2).
      if (quarter == 1) dx = y, dy = w - 1 - x;
      else if (quarter == 2) dx = w - 1 - x, dy = h - 1 - y;
      else if (quarter == 3) dx = h - 1 - y, dy = x;
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + dy * dst->pitch)[dx] = row[x];
    }
  }
  return dst;
}

bool uniformColor(const SDL_Surface* s, SDL_Color* out) {
  if (s->w <= 0 || s->h <= 0 || s->format->BytesPerPixel != 4) return false;
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) return false;
  }
  SDL_GetRGBA(first, s->format, &out->r, &out->g, &out->b, &out->a);
  return true;
}

bool opaque(const SDL_Surface* s) {
  // A format without alpha bits has nothing to test.
  if (s->format->Amask == 0) return true;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & s->format->Amask) != s->format->Amask) return false;
  }
  return true;
}

SurfacePtr argbFromRgb24(const SDL_Surface* src) {
  SurfacePtr dst(SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!dst) return nullptr;
  for (int y = 0; y < src->h; ++y) {
    const Uint8* in = static_cast<const Uint8*>(src->pixels) + y * src->pitch;
    Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
    // The first byte in memory becomes red, so bytes 10, 20, 30 give 0xFF0A141E.
    for (int x = 0; x < src->w; ++x, in += 3) out[x] = 0xFF000000u | Uint32(in[0]) << 16 | Uint32(in[1]) << 8 | in[2];
  }
  return dst;
}

}  // namespace bm
