#pragma once
// One board cell: what kind of tile it is, which way it is turned, whether the
// flow reaches it, and where it stands.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "puzzle/tile_table.h"

namespace bm {

// A cell coordinate; graphIndex is the cell index (i * col + j) when the node
// stands for a board cell, -1 for a bare coordinate.
struct Node {
  std::int32_t i = 0;
  std::int32_t j = 0;
  std::int32_t graphIndex = -1;

  Node() = default;
  Node(std::int32_t i_, std::int32_t j_) : i(i_), j(j_) {}
  Node(std::int32_t i_, std::int32_t j_, std::int32_t index) : i(i_), j(j_), graphIndex(index) {}
  bool operator==(const Node&) const = default;
};

// The directions a tile opens toward, in the order connectTo reports them.
struct Openings {
  std::int32_t count = 0;
  std::array<std::int8_t, 4> dirs{};
};
Openings openingsOf(std::int32_t type, std::int32_t direction);

class TileModel {
 public:
  TileModel() = default;
  TileModel(std::int32_t type, std::int32_t direction, std::int32_t status)
      : type_(type), direction_(direction), status_(status) {}

  // Decodes type * 100 + status * 10 + direction (truncating division, so
  // negative codes give negative parts). Never fails.
  static TileModel fromCode(std::int32_t code);

  std::int32_t type() const { return type_; }
  void setType(std::int32_t type) { type_ = type; }
  std::int32_t direction() const { return direction_; }
  std::int32_t status() const { return status_; }
  void setStatus(std::int32_t status) { status_ = status; }
  std::int32_t i() const { return i_; }
  void setI(std::int32_t i) { i_ = i; }
  std::int32_t j() const { return j_; }
  void setJ(std::int32_t j) { j_ = j; }

  // A quarter turn clockwise on screen; crosses, blanks and unknown types stay put.
  void rotate();
  // A quarter turn anticlockwise: rotate's step taken back, so rotate() after rotateBack()
  // gives the direction it started from (for directions inside the type's range).
  void rotateBack();
  // Puts back a direction saved earlier (undo).
  void setDirection(std::int32_t direction) { direction_ = direction; }
  // The neighbour cells this tile opens toward; no bounds check (may lie off the board).
  std::vector<Node> connectTo() const;
  // "(i,j,type,direction,status)"
  std::string toString() const;

 private:
  std::int32_t type_ = 0;
  std::int32_t direction_ = 0;
  std::int32_t status_ = 0;
  std::int32_t i_ = 0;
  std::int32_t j_ = 0;
};

}  // namespace bm
