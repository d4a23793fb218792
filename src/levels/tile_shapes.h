#pragma once
// Openings of the tile shapes as 4-bit masks: bit d set = opens toward direction d
// (0 right j+1, 1 down i-1, 2 left j-1, 3 up i+1). Mask domains are 16-bit sets over
// these masks, so one cell's remaining orientations fit in a uint16_t.
#include <array>
#include <cstdint>

namespace bm::levelgen {

enum class Shape : std::uint8_t { None, Single, Straight, Corner, Tee, Cross };

enum class Kind : std::uint8_t { Blank, House, Pipe, End };

constexpr int kDirRowStep[4] = {0, -1, 0, 1};
constexpr int kDirColStep[4] = {1, 0, -1, 0};
constexpr int opposite(int d) { return (d + 2) & 3; }

// Distinct directions a shape can take; the rest repeat one of these.
constexpr int periodOf(Shape s) {
  switch (s) {
    case Shape::Single: case Shape::Corner: case Shape::Tee: return 4;
    case Shape::Straight: return 2;
    case Shape::Cross: return 1;
    case Shape::None: return 1;
  }
  return 1;
}

constexpr std::uint8_t rotl4(std::uint8_t m, int d) {
  d &= 3;
  return static_cast<std::uint8_t>(((m << d) | (m >> (4 - d))) & 0xF);
}

// Opening mask of a shape turned to direction dir; 0 for a direction the game treats as
// opening nowhere (a straight at 2 or 3, anything outside 0..3).
constexpr std::uint8_t openingMask(Shape s, int dir) {
  if (s == Shape::Cross) return 0xF;
  if (dir < 0 || dir > 3) return 0;
  switch (s) {
    case Shape::Single: return rotl4(0b0001, dir);
    case Shape::Straight: return dir == 0 ? 0b0101 : dir == 1 ? 0b1010 : 0;
    case Shape::Corner: return rotl4(0b0011, dir);
    case Shape::Tee: return rotl4(0b1011, dir);
    default: return 0;
  }
}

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
  for (int d = 0; d < periodOf(s); ++d)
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
  for (int d = 0; d < periodOf(s); ++d) dom = static_cast<std::uint16_t>(dom | (1u << openingMask(s, d)));
  return dom;
}

constexpr Shape shapeOfType(int type) {
  switch (type) {
    case 1: case 10: return Shape::Single;
    case 2: case 6: return Shape::Straight;
    case 3: case 7: return Shape::Corner;
    case 4: case 8: return Shape::Tee;
    case 5: case 9: return Shape::Cross;
    default: return Shape::None;
  }
}

constexpr Kind kindOfType(int type) {
  if (type >= 1 && type <= 5) return Kind::House;
  if (type >= 6 && type <= 9) return Kind::Pipe;
  if (type == 10) return Kind::End;
  return Kind::Blank;
}

constexpr int typeFor(Kind k, Shape s) {
  int base = static_cast<int>(s) - 1;  // 0 single .. 4 cross
  switch (k) {
    case Kind::House: return 1 + base;
    case Kind::Pipe: return 5 + base;  // straight 6 .. cross 9
    case Kind::End: return 10;
    case Kind::Blank: return 0;
  }
  return 0;
}

// The game's quarter turn: direction + 1 while below the period, else back to 0.
constexpr int turnedDirection(Shape s, int dir) {
  int th = periodOf(s);
  if (s == Shape::Cross || s == Shape::None) return dir;
  return dir + 1 < th ? dir + 1 : 0;
}

// The game's quarter turn anticlockwise: turnedDirection's step taken back (a direction
// outside the period comes back to its last one).
constexpr int turnedBackDirection(Shape s, int dir) {
  int th = periodOf(s);
  if (s == Shape::Cross || s == Shape::None) return dir;
  return dir > 0 && dir < th ? dir - 1 : th - 1;
}

}  // namespace bm::levelgen
