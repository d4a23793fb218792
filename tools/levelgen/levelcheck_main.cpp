// levelcheck [--count N] [--facts] FILE...: checks level lists named NxN.txt (N = 5..9);
// prints each failing level with its reason and the statistics of each pack (--facts: also
// one line per level). Exit status 1 on any failure.
// levelcheck --solve LEVEL: counts the solutions of one level string; prints the solved
// level and its par when there is exactly one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "levels/game_bridge.h"
#include "levels/level_checker.h"
#include "levels/solver.h"

namespace {

// Each stage runs only when the one before gave a result, so a failed parse or board conversion
// ends in the same message and status 2. Status 0 needs exactly one solution that is also
// confirmed; other solver outcomes return 1.
int solveOne(const char* level) {
  auto model = bm::levelgen::modelFromLevelString(level);
  auto board = model ? bm::levelgen::boardFromModel(*model) : std::nullopt;
  auto r = board ? std::optional(bm::levelgen::solveLevel(*board)) : std::nullopt;
  if (!r) {
    std::printf("not a level string of tiles\n");
    return 2;
  }
  // A negative count is the solver's sign for giving up, so it must be caught before the count is
  // printed as a number.
  if (r->count < 0) {
    std::printf("gave up\n");
    return 1;
  }
  // A count of 2 stands for "at least two", hence the wording.
  std::printf("solutions: %s\n", r->count == 2 ? "2 or more" : std::to_string(r->count).c_str());
  if (r->count != 1) return 1;
  auto solved = *board;
  // The directions in dirs run parallel to the cells. They go onto a copy of the board, so
  // toLevelString writes the solved position, and only once the solution is known to be the only
  // one.
  for (int c = 0; c < solved.size(); ++c) solved.cells[static_cast<std::size_t>(c)].dir = r->dirs[static_cast<std::size_t>(c)];
  std::printf("par: %d\nsolved: %s\nconfirmed by the game's flow scan: %s\n", r->par,
              bm::levelgen::toLevelString(solved).c_str(), r->confirmed ? "yes" : "no");
  return r->confirmed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: levelcheck [--count N] [--facts] NxN.txt...\n       levelcheck --solve LEVEL\n";
    return 2;
  }
  if (argc == 3 && std::string(argv[1]) == "--solve") return solveOne(argv[2]);
  int expected = 300;
  bool failed = false, facts = false;
  for (int a = 1; a < argc; ++a) {
    std::string path = argv[a];
    // The count holds for the files after it: in "5x5.txt --count 10 6x6.txt" the first list is
    // checked against 300 and the second against 10. As the last argument, "--count" is taken for
    // a file name and rejected below.
    if (path == "--count" && a + 1 < argc) {
      expected = std::atoi(argv[++a]);
      continue;
    }
    if (path == "--facts") {
      facts = true;
      continue;
    }
    // Without a slash, find_last_of returns npos, and adding 1 wraps it to 0, which keeps the
    // whole path as the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    int pack = 0;
    // The length test comes first so that the indexing stays in range. "7x7.txt" gives 7, and a
    // name of another shape leaves 0, which the range test rejects.
    if (name.size() == 7 && name[1] == 'x' && name[0] == name[2] && name.substr(3) == ".txt") pack = name[0] - '0';
    if (pack < 5 || pack > 9) {
      std::cerr << path << ": the file name must be 5x5.txt ... 9x9.txt\n";
      failed = true;
      continue;
    }
    std::ifstream in(path, std::ios::binary);
    // A bad file marks the run as failed but does not end it, so the remaining lists are still
    // checked.
    if (!in) {
      std::cerr << path << ": cannot read\n";
      failed = true;
      continue;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto report = bm::levelgen::checkLevelList(text.str(), pack, expected);
    for (const auto& issue : report.issues) {
      // Level 0 marks an issue with the list as a whole rather than with one level.
      if (issue.level)
        std::printf("%dx%d level %d: %s\n", issue.pack, issue.pack, issue.level, issue.reason.c_str());
      else
        std::printf("%dx%d: %s\n", issue.pack, issue.pack, issue.reason.c_str());
    }
    if (facts) {
      std::printf("level tiles ends branches crosses par logic\n");
      int k = 0;
      for (const auto& f : report.facts)
        std::printf("%5d %5d %4d %8d %7d %3d %5d\n", ++k, f.tiles, f.ends, f.branches, f.crosses, f.par, f.beyondNeighbours);
    }
    std::fputs(bm::levelgen::formatReport(report).c_str(), stdout);
    failed = failed || !report.issues.empty();
  }
  return failed ? 1 : 0;
}
