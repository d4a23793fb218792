#pragma once
// The shipped level list of a pack as the level tools' boards, for the benchmarks.
#include <fstream>
#include <string>
#include <vector>

#include "levels/level_board.h"

inline std::vector<bm::levelgen::Board> shippedBoards(int pack) {
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt");
  std::vector<bm::levelgen::Board> boards;
  std::string line;
  std::getline(in, line);  // the count
  while (std::getline(in, line))
    if (auto b = bm::levelgen::parseLevel(line)) boards.push_back(*b);
  return boards;
}
