/*
 * Works out where a turned tile leads: type and direction give an opening mask from the tile
 * table, the mask an ordered list of sides, and the list the neighbour cells. Turning either way
 * changes the direction alone, so a status set earlier stays until something sets it anew.
 */
#include "puzzle/tile_model.h"

namespace bm {

Openings openingsOf(std::int32_t type, std::int32_t direction) {
  const std::uint8_t mask = openingMask(shapeOf(type), direction);
  Openings o;
  for (std::int8_t d : OPENING_ORDER)
    if (mask & (1u << d)) o.dirs[static_cast<std::size_t>(o.count++)] = d;
  return o;
}

TileModel TileModel::fromCode(std::int32_t code) {
  // Code 1013 gives type 10, direction 3 and, from 13 / 10, status 1.
  return TileModel(code / 100, code % 10, (code % 100) / 10);
}

void TileModel::rotate() { direction_ = turnedDirection(shapeOf(type_), direction_); }

void TileModel::rotateBack() { direction_ = turnedBackDirection(shapeOf(type_), direction_); }

std::vector<Node> TileModel::connectTo() const {
  const Openings o = openingsOf(type_, direction_);
  std::vector<Node> out;
  out.reserve(static_cast<std::size_t>(o.count));
  for (std::int32_t k = 0; k < o.count; ++k) {
    const auto d = static_cast<std::size_t>(o.dirs[static_cast<std::size_t>(k)]);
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
