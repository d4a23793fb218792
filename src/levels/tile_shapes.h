#pragma once
// The level tools' view of the tile table (puzzle/tile_table.h): its shapes and masks under
// the names the solver, generator and checker use, and the mask domains built on them.
// Mask domains are 16-bit sets over the 4-bit opening masks, so one cell's remaining
// orientations fit in a uint16_t.
#include <array>
#include <cstdint>

#include "puzzle/tile_table.h"

namespace bm::levelgen {

using bm::Kind;
using bm::Shape;

constexpr int degreeOf(Shape s) {
  switch (s) {
    case Shape::Single: return 1;
    case Shape::Straight: case Shape::Corner: return 2;
    case Shape::Tee: return 3;
    case Shape::Cross: return 4;
    case Shape::None: return 0;
  }
  return 0;
}

// Shape a tree node of the given opening mask needs.
constexpr Shape shapeForMask(std::uint8_t m) {
  switch (__builtin_popcount(m)) {
    case 1: return Shape::Single;
    case 2: return (m == 0b0101 || m == 0b1010) ? Shape::Straight : Shape::Corner;
    case 3: return Shape::Tee;
    case 4: return Shape::Cross;
    default: return Shape::None;
  }
}

// Direction that turns the shape to the given mask, -1 if none does.
constexpr int directionForMask(Shape s, std::uint8_t m) {
  for (int d = 0; d < turnCycle(s); ++d)
    if (openingMask(s, d) == m) return d;
  return -1;
}

// Set of masks (bit m) that open toward direction d.
constexpr std::array<std::uint16_t, 4> kMasksWith = [] {
  std::array<std::uint16_t, 4> a{};
  for (int d = 0; d < 4; ++d)
    for (int m = 0; m < 16; ++m)
      if (m & (1 << d)) a[d] = static_cast<std::uint16_t>(a[d] | (1u << m));
  return a;
}();
constexpr std::uint16_t masksWithout(int d) { return static_cast<std::uint16_t>(~kMasksWith[d]); }

// Domain of every orientation of a shape.
constexpr std::uint16_t orientationDomain(Shape s) {
  std::uint16_t dom = 0;
  for (int d = 0; d < turnCycle(s); ++d) dom = static_cast<std::uint16_t>(dom | (1u << openingMask(s, d)));
  return dom;
}

}  // namespace bm::levelgen
