#pragma once
// A picture turned (and placed) by any angle, sampled nearest: for the software renderer, which
// otherwise makes, turns and frees a new surface for every frame of a sprite's turn.
#include <SDL.h>

#include <cstdint>

namespace bm {

// Writes into `out` (`outPitch` bytes a row) the `bw` x `bh` pixels from (bx, by) on screen of the
// `w` x `h` picture `from` (ARGB8888, w pixels a row) placed with its top left, top right and
// bottom left corners at corners[0], corners[1] and corners[3]; 0 (transparent) where it is not.
void turnPicture(const std::uint32_t* from, int w, int h, const SDL_FPoint corners[4], int bx, int by, int bw,
                 int bh, std::uint32_t* out, int outPitch);

}  // namespace bm
