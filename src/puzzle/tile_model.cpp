/*
 * Decodes tile codes, turns tiles and tells which sides they open on. A type is first reduced to a
 * shape, so a house and a pipe of the same form open alike; shape and direction together then pick
 * the openings. connectTo turns those openings into neighbour coordinates using the tile's stored
 * position.
 */
#include "puzzle/tile_model.h"

namespace bm {

namespace {

enum class Shape { None, Single, Straight, Corner, Tee, Cross };

Shape shapeOf(std::int32_t type) {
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

Openings make(std::initializer_list<std::int8_t> dirs) {
  Openings o;
  for (std::int8_t d : dirs) o.dirs[static_cast<std::size_t>(o.count++)] = d;
  return o;
}

// A value at or past the end of the cycle also goes to 0: a straight tile with direction 3 turns
// to 0.
std::int32_t next(std::int32_t value, std::int32_t th) { return value + 1 < th ? value + 1 : 0; }
// How many directions a turn cycles through; 0 for the tiles that never turn.
std::int32_t turnCycle(std::int32_t type) {
  switch (type) {
    case HOUSE_SINGLE:
    case HOUSE_CORNER:
    case HOUSE_TEE:
    case PIPE_CORNER:
    case PIPE_TEE:
    case END_TILE: return 4;
    case HOUSE_STRAIGHT:
    case PIPE_STRAIGHT: return 2;
    default: return 0;
  }
}

// next's inverse; a value outside 0 ... th - 1 steps back to the last one.
std::int32_t previous(std::int32_t value, std::int32_t th) { return value > 0 && value < th ? value - 1 : th - 1; }

}  // namespace

Openings openingsOf(std::int32_t type, std::int32_t direction) {
  const Shape shape = shapeOf(type);
  // Tested before the direction range, so a cross opens on all four sides whatever its direction
  // says.
  if (shape == Shape::Cross) return make({0, 2, 3, 1});
  if (shape == Shape::None || direction < 0 || direction > 3) return {};
  const auto d = static_cast<std::int8_t>(direction);
  switch (shape) {
    case Shape::Single: return make({d});
    case Shape::Straight:
      // Direction 0 joins right and left, 1 joins up and down. With 2 or 3 a straight tile opens
      // nowhere until a turn brings it back into its range of two.
      if (direction == 0) return make({0, 2});
      if (direction == 1) return make({3, 1});
      return {};
    case Shape::Corner:
      // The table lists the left/right opening before the up/down one.
      switch (direction) {
        case 0: return make({0, 1});
        case 1: return make({2, 1});
        case 2: return make({2, 3});
        default: return make({0, 3});
      }
    // Each direction closes the side opposite to its own number: 0 (right) has no left opening, 1
    // (down) has no up opening.
    case Shape::Tee:
      switch (direction) {
        case 0: return make({0, 3, 1});
        case 1: return make({0, 2, 1});
        case 2: return make({2, 3, 1});
        default: return make({0, 2, 3});
      }
    default: return {};
  }
}

TileModel TileModel::fromCode(std::int32_t code) {
  // Code 712 gives type 7, status 1 and direction 2, a corner opening left and up. The constructor
  // takes direction before status, the reverse of their order in the code.
  return TileModel(code / 100, code % 10, (code % 100) / 10);
}

void TileModel::rotate() {
  // A cycle of 0 must skip the step, since next with th = 0 would return 0 and so reset the
  // direction.
  if (const std::int32_t n = turnCycle(type_)) direction_ = next(direction_, n);
}

void TileModel::rotateBack() {
  // From direction 0 a straight tile steps back to 1 and a corner to 3.
  if (const std::int32_t n = turnCycle(type_)) direction_ = previous(direction_, n);
}

std::vector<Node> TileModel::connectTo() const {
  const Openings o = openingsOf(type_, direction_);
  std::vector<Node> out;
  out.reserve(static_cast<std::size_t>(o.count));
  for (std::int32_t k = 0; k < o.count; ++k) {
    const auto d = static_cast<std::size_t>(o.dirs[static_cast<std::size_t>(k)]);
    // Right only once setTile has given the tile its position; before that it counts as standing
    // at (0, 0).
    out.emplace_back(i_ + DIRECTION_DI[d], j_ + DIRECTION_DJ[d]);
  }
  return out;
}

std::string TileModel::toString() const {
  // Appends rather than chained operator+, which trips GCC 12's -Wrestrict at -O2.
  std::string out = "(";
  for (std::int32_t v : {i_, j_, type_, direction_, status_}) {
    if (out.size() > 1) out += ',';
    out += std::to_string(v);
  }
  out += ')';
  return out;
}

}  // namespace bm
