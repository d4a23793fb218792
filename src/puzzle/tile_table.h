#pragma once
// The tile rules in one table, for the game and the level tools alike: the tile types of
// the level strings, the shape each type has, where a shape opens at each direction, how
// a quarter turn steps its direction, and the cell each direction leads to. A mismatch
// between two copies would ship levels the game cannot solve, so there is only this one.
#include <array>
#include <cstdint>

namespace bm {

// Tile types as written in level strings.
enum TileType : std::int32_t {
  BLANK_TILE = 0,
  HOUSE_SINGLE = 1,
  HOUSE_STRAIGHT = 2,
  HOUSE_CORNER = 3,
  HOUSE_TEE = 4,
  HOUSE_CROSS = 5,
  PIPE_STRAIGHT = 6,
  PIPE_CORNER = 7,
  PIPE_TEE = 8,
  PIPE_CROSS = 9,
  END_TILE = 10,
};

constexpr bool isHouseType(std::int32_t type) { return type >= HOUSE_SINGLE && type <= HOUSE_CROSS; }

// Direction numbers: 0 right (j + 1), 1 down (i - 1), 2 left (j - 1), 3 up (i + 1).
inline constexpr std::array<std::int32_t, 4> DIRECTION_DI{0, -1, 0, 1};
inline constexpr std::array<std::int32_t, 4> DIRECTION_DJ{1, 0, -1, 0};
constexpr int oppositeDirection(int d) { return (d + 2) & 3; }

enum class Shape : std::uint8_t { None, Single, Straight, Corner, Tee, Cross };
enum class Kind : std::uint8_t { Blank, House, Pipe, End };

constexpr Shape shapeOf(std::int32_t type) {
  switch (type) {
    case HOUSE_SINGLE:
    case END_TILE: return Shape::Single;
    case HOUSE_STRAIGHT:
    case PIPE_STRAIGHT: return Shape::Straight;
    case HOUSE_CORNER:
    case PIPE_CORNER: return Shape::Corner;
    case HOUSE_TEE:
    case PIPE_TEE: return Shape::Tee;
    case HOUSE_CROSS:
    case PIPE_CROSS: return Shape::Cross;
    default: return Shape::None;
  }
}

constexpr Kind kindOf(std::int32_t type) {
  if (isHouseType(type)) return Kind::House;
  if (type >= PIPE_STRAIGHT && type <= PIPE_CROSS) return Kind::Pipe;
  if (type == END_TILE) return Kind::End;
  return Kind::Blank;
}

// The type of a kind and shape (a pipe has no single; an end tile is always single).
constexpr std::int32_t typeOf(Kind k, Shape s) {
  const int base = static_cast<int>(s) - 1;  // 0 single ... 4 cross
  switch (k) {
    case Kind::House: return HOUSE_SINGLE + base;
    case Kind::Pipe: return PIPE_STRAIGHT - 1 + base;
    case Kind::End: return END_TILE;
    case Kind::Blank: return BLANK_TILE;
  }
  return BLANK_TILE;
}

// How many directions a quarter turn cycles through: 1 for the shapes that never turn.
constexpr int turnCycle(Shape s) {
  switch (s) {
    case Shape::Single:
    case Shape::Corner:
    case Shape::Tee: return 4;
    case Shape::Straight: return 2;
    default: return 1;
  }
}

// A quarter turn clockwise: the next direction of the cycle, after the last one the first;
// crosses and blanks stay put.
constexpr int turnedDirection(Shape s, int dir) {
  const int n = turnCycle(s);
  if (n == 1) return dir;
  return dir + 1 < n ? dir + 1 : 0;
}

// A quarter turn anticlockwise, turnedDirection's inverse on the cycle; a direction outside
// the cycle steps back to its last one.
constexpr int turnedBackDirection(Shape s, int dir) {
  const int n = turnCycle(s);
  if (n == 1) return dir;
  return dir > 0 && dir < n ? dir - 1 : n - 1;
}

constexpr std::uint8_t rotateMask(std::uint8_t m, int d) {
  d &= 3;
  return static_cast<std::uint8_t>(((m << d) | (m >> (4 - d))) & 0xF);
}

// Where a shape turned to `dir` opens, as 4 bits (bit d: toward direction d); none at a
// direction the shape does not take (a straight at 2 or 3, anything outside 0 ... 3).
constexpr std::uint8_t openingMask(Shape s, int dir) {
  if (s == Shape::Cross) return 0xF;
  if (dir < 0 || dir > 3) return 0;
  switch (s) {
    case Shape::Single: return rotateMask(0b0001, dir);
    case Shape::Straight: return dir == 0 ? 0b0101 : dir == 1 ? 0b1010 : 0;
    case Shape::Corner: return rotateMask(0b0011, dir);
    case Shape::Tee: return rotateMask(0b1011, dir);
    default: return 0;
  }
}

// The order a tile reports its openings in: left and right before up and down.
inline constexpr std::array<std::int8_t, 4> OPENING_ORDER{0, 2, 3, 1};

}  // namespace bm
