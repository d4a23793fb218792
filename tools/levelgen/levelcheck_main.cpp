// levelcheck [--count N] [--facts] [--peer DIR] FILE...: checks level lists named NxN.txt
// (N = 5..9); prints each failing level with its reason and the statistics of each pack, its
// means by tenth and the climb of its difficulty (--facts: also one line per level). With
// --peer, DIR/net_NxN.txt holds the peer's boards of that size (lines Net's --generate
// writes), measured beside the pack. Exit status 1 on any failure.
// levelcheck --solve LEVEL: counts the solutions of one level string; prints the solved
// level and its par when there is exactly one.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "levels/game_bridge.h"
#include "levels/level_checker.h"
#include "levels/ramp_report.h"
#include "levels/peer_boards.h"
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

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Facts of the peer's boards in one file; a line that is not a plain board is reported.
std::vector<bm::levelgen::LevelFacts> peerFacts(const std::string& path, bool& failed) {
  std::vector<bm::levelgen::LevelFacts> out;
  auto text = readFile(path);
  if (!text) {
    std::cerr << path << ": cannot read\n";
    failed = true;
    return out;
  }
  std::istringstream lines(*text);
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    auto board = bm::levelgen::boardFromNetDescription(line);
    if (!board) {
      std::cerr << path << ": not a plain Net board: " << line << "\n";
      failed = true;
      continue;
    }
    out.push_back(bm::levelgen::levelFacts(*board, 0));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: levelcheck [--count N] [--facts] [--peer DIR] NxN.txt...\n       levelcheck --solve LEVEL\n";
    return 2;
  }
  if (argc == 3 && std::string(argv[1]) == "--solve") return solveOne(argv[2]);
  int expected = 300;
  std::string peerDir;
  bool failed = false, facts = false;
  for (int a = 1; a < argc; ++a) {
    std::string path = argv[a];
    if (path == "--count" && a + 1 < argc) {
      expected = std::atoi(argv[++a]);
      continue;
    }
    if (path == "--peer" && a + 1 < argc) {
      peerDir = argv[++a];
      continue;
    }
    if (path == "--facts") {
      facts = true;
      continue;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    int pack = 0;
    if (name.size() == 7 && name[1] == 'x' && name[0] == name[2] && name.substr(3) == ".txt") pack = name[0] - '0';
    if (pack < 5 || pack > 9) {
      std::cerr << path << ": the file name must be 5x5.txt ... 9x9.txt\n";
      failed = true;
      continue;
    }
    auto text = readFile(path);
    if (!text) {
      std::cerr << path << ": cannot read\n";
      failed = true;
      continue;
    }
    auto report = bm::levelgen::checkLevelList(*text, pack, expected);
    if (!peerDir.empty())
      report.peer = peerFacts(peerDir + "/net_" + name.substr(0, 3) + ".txt", failed);
    if (report.issues.empty()) {
      auto climb = bm::levelgen::checkClimb(pack, report.facts, report.peer);
      report.issues.insert(report.issues.end(), climb.begin(), climb.end());
    }
    for (const auto& issue : report.issues) {
      if (issue.level)
        std::printf("%dx%d level %d: %s\n", issue.pack, issue.pack, issue.level, issue.reason.c_str());
      else
        std::printf("%dx%d: %s\n", issue.pack, issue.pack, issue.reason.c_str());
    }
    if (facts) {
      std::printf("level tiles ends branches crosses par edge-open loop group look difficulty\n");
      int k = 0;
      for (const auto& f : report.facts)
        std::printf("%5d %5d %4d %8d %7d %3d %9d %4d %5d %4d %10d\n", ++k, f.tiles, f.ends, f.branches, f.crosses, f.par,
                    f.deduction.openAfterEdgeMatching, f.deduction.steps[1], f.deduction.steps[2], f.deduction.steps[3],
                    f.deduction.difficulty());
    }
    std::fputs(bm::levelgen::formatReport(report).c_str(), stdout);
    failed = failed || !report.issues.empty();
  }
  return failed ? 1 : 0;
}
