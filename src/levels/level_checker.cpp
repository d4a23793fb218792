/*
 * Checks a pack's level list and measures how its levels grow harder. checkLevelList splits the
 * text into lines and puts each level through a chain of checks, from parsing and tile codes to
 * solving, tree form, repeats and deduction; the first failure is recorded and ends the chain for
 * that level. Levels that pass add their LevelFacts, from which the summaries are made. With
 * judgeRamp set and no issue found, checkRamp compares the tenths of the pack, and formatReport
 * prints the result.
 */
#include "levels/level_checker.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "levels/board_symmetry.h"
#include "levels/game_bridge.h"
#include "levels/mask_propagation.h"
#include "levels/ramp_report.h"
#include "puzzle/game_factory.h"
#include "levels/solver.h"

namespace bm::levelgen {
namespace {

std::string at(const Board& b, int c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "(%d,%d)", c / b.cols, c % b.cols);
  return buf;
}

// Takes a copy, so sorting leaves the caller's order alone. With an even count the upper middle
// value is the median: 3, 5, 8, 9 gives 8. An empty list gives a default Summary.
Summary summarize(std::vector<int> v) {
  Summary s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.min = v.front();
  s.max = v.back();
  s.median = v[v.size() / 2];
  return s;
}

// The rules on tile codes: one house with status 1, pipes and ends with status 0, blanks
// written as 0, directions the tile can take by turning.
std::string tileRuleFailure(const Board& b) {
  int houses = 0, ends = 0;
  for (int c = 0; c < b.size(); ++c) {
    const Cell& cell = b.cells[static_cast<std::size_t>(c)];
    if (cell.type < 0 || cell.type > 10) return "unknown tile type " + std::to_string(cell.type) + " at " + at(b, c);
    if (cell.kind == Kind::Blank) {
      // The whole code must be 0, so a blank that carries a status or direction is refused even
      // though it has no openings.
      if (cell.code() != 0) return "blank at " + at(b, c) + " written as " + std::to_string(cell.code());
      continue;
    }
    houses += cell.kind == Kind::House;
    ends += cell.kind == Kind::End;
    int wantStatus = cell.kind == Kind::House ? 1 : 0;
    if (cell.status != wantStatus)
      return "tile at " + at(b, c) + " has status " + std::to_string(cell.status) + ", expected " + std::to_string(wantStatus);
    // Only directions within the shape's cycle are accepted, so one orientation cannot be written
    // in two ways.
    if (cell.dir < 0 || cell.dir >= turnCycle(cell.shape))
      return "tile at " + at(b, c) + " has direction " + std::to_string(cell.dir);
  }
  if (houses != 1) return "has " + std::to_string(houses) + " house tiles";
  if (ends == 0) return "has no end tile";
  return {};
}

// Solved, the tiles must form one tree from the house: every opening meets an opening,
// nothing is left off, no loop.
std::string treeFailure(const Board& solved) {
  int tiles = 0, edges = 0, house = -1;
  for (int c = 0; c < solved.size(); ++c) {
    const Cell& cell = solved.cells[static_cast<std::size_t>(c)];
    if (cell.kind == Kind::Blank) continue;
    ++tiles;
    if (cell.kind == Kind::House) house = c;
    for (int d = 0; d < 4; ++d) {
      if (!(cell.mask() & (1 << d))) continue;
      int n = solved.neighbour(c, d);
      if (n < 0 || !(solved.cells[static_cast<std::size_t>(n)].mask() & (1 << oppositeDirection(d))))
        return "the tile at " + at(solved, c) + " leads nowhere in the solution (a decoy or open pipe)";
      // Counts each joint once: a horizontal one from its left tile and a vertical one from its
      // lower tile. This works because an opening that is not met has already returned above.
      if (d == 0 || d == 3) ++edges;
    }
  }
  // The count alone does not prove a tree. A ring of four tiles plus a separate pair has 6 tiles
  // and 4 + 1 = 5 joints and passes here; the trace below then finds the tiles cut off from the
  // house.
  if (edges != tiles - 1) return "the solved pipes form a loop";
  auto reached = traceFlow(solved);
  for (int c = 0; c < solved.size(); ++c)
    if (solved.cells[static_cast<std::size_t>(c)].kind != Kind::Blank && !reached[static_cast<std::size_t>(c)])
      return "the tile at " + at(solved, c) + " is off the house's tree";
  (void)house;
  return {};
}

}  // namespace

LevelFacts levelFacts(const Board& solved, int par) {
  LevelFacts f;
  f.par = par;
  f.deduction = deductionProfile(solved);
  for (const Cell& c : solved.cells) {
    if (c.kind == Kind::Blank) continue;
    ++f.tiles;
    f.ends += c.kind == Kind::End;
    f.branches += degreeOf(c.shape) >= 3;
    f.crosses += c.shape == Shape::Cross;
  }
  return f;
}

PackReport checkLevelList(std::string_view text, int pack, int expectedCount, bool judgeRamp) {
  PackReport r;
  r.pack = pack;
  // Level 0 stands for the list as a whole, since the levels themselves count from 1.
  auto listIssue = [&](std::string reason) { r.issues.push_back({pack, 0, std::move(reason)}); };

  std::vector<std::string_view> lines;
  // The bound includes text.size() so that a final line feed yields one last empty line.
  // "2\na\nb\n" splits into "2", "a", "b" and "", and the empty one shows that the text ended
  // properly before it is removed.
  for (std::size_t pos = 0; pos <= text.size();) {
    std::size_t nl = text.find('\n', pos);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(pos));
      break;
    }
    lines.push_back(text.substr(pos, nl - pos));
    pos = nl + 1;
  }
  if (lines.empty() || !lines.back().empty()) listIssue("the last line does not end in a line feed");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  if (text.find_first_of("\r\t ") != std::string_view::npos) listIssue("holds carriage returns, tabs or spaces");
  if (lines.empty()) {
    listIssue("is empty");
    return r;
  }
  // The first line holds the number of levels, so it is left out of the count and level k is found
  // at lines[k].
  const int count = static_cast<int>(lines.size()) - 1;
  r.levels = count;
  if (lines[0] != std::to_string(count)) listIssue("leading number is \"" + std::string(lines[0]) + "\", the list holds " + std::to_string(count) + " levels");
  // An expectedCount of 0 or less turns this check off.
  if (expectedCount > 0 && count != expectedCount)
    listIssue("holds " + std::to_string(count) + " levels, expected " + std::to_string(expectedCount));
  // The game's own reading of the list must see the same levels.
  if (GameFactory::initFromTextResource(text).size() != lines.size())
    listIssue("the game reads a different number of entries");

  std::map<std::string, int> boards;
  std::vector<int> tiles, ends, branches, pars;
  for (int k = 1; k <= count; ++k) {
    auto fail = [&](std::string reason) { r.issues.push_back({pack, k, std::move(reason)}); };
    std::string_view line = lines[static_cast<std::size_t>(k)];
    auto model = modelFromLevelString(line);
    if (!model) {
      fail("malformed level string");
      continue;
    }
    auto board = boardFromModel(*model);
    // A level has one comma fewer than it has numbers, and two of those are the sides. A 5x5 level
    // has 27 numbers and 26 commas, so 26 - 1 = 25 codes.
    long codes = std::count(line.begin(), line.end(), ',') - 1;
    if (!board || codes != static_cast<long>(model->row()) * model->col()) {
      fail("holds " + std::to_string(codes) + " tile codes for " + std::to_string(model->row()) + "x" +
           std::to_string(model->col()) + " cells");
      continue;
    }
    if (board->rows != pack || board->cols != pack) {
      fail("board is " + std::to_string(board->rows) + "x" + std::to_string(board->cols));
      continue;
    }
    if (auto why = tileRuleFailure(*board); !why.empty()) {
      fail(why);
      continue;
    }
    // Runs on the board as loaded, before any tile is turned, because a level that needs no move
    // is refused even if its solution is unique.
    if (gameSeesSolved(*model)) {
      fail("is solved as loaded");
      continue;
    }
    SolveResult s = solveLevel(*board);
    if (s.count != 1) {
      fail(s.count == 0 ? "has no solution" : s.count == 2 ? "has more than one solution" : "solver gave up");
      continue;
    }
    if (!s.confirmed) {
      fail("the game's flow scan does not confirm the solution");
      continue;
    }
    // From here on the checks look at the board turned to its one solution, so that repeats are
    // found however the tiles were scrambled.
    Board solved = *board;
    for (int c = 0; c < solved.size(); ++c) solved.cells[static_cast<std::size_t>(c)].dir = s.dirs[static_cast<std::size_t>(c)];
    if (auto why = treeFailure(solved); !why.empty()) {
      fail(why);
      continue;
    }
    // emplace keeps the first entry, so each later repeat is reported against the earliest level
    // with that board.
    auto [it, fresh] = boards.emplace(symmetryKey(solved), k);
    if (!fresh) {
      fail("same board as level " + std::to_string(it->second) + " (or turned or mirrored)");
      continue;
    }
    LevelFacts f = levelFacts(solved, s.par);
    if (!f.deduction.solved) {
      fail("the rules of deduction do not solve it without a guess");
      continue;
    }
    // Only levels that passed every check get here, so the summaries leave out the failing ones.
    r.facts.push_back(f);
    tiles.push_back(f.tiles);
    ends.push_back(f.ends);
    branches.push_back(f.branches);
    pars.push_back(f.par);
  }
  r.tiles = summarize(tiles);
  r.ends = summarize(ends);
  r.branches = summarize(branches);
  r.par = summarize(pars);
  // checkRamp takes the position in facts as the level number. One failed level would shift all
  // those after it, so the ramp is judged only when nothing failed.
  if (judgeRamp && r.issues.empty()) {
    auto ramp = checkRamp(pack, r.facts);
    r.issues.insert(r.issues.end(), ramp.begin(), ramp.end());
  }
  return r;
}

namespace {

// Means of one tenth of a pack.
struct Means {
  double tiles = 0, ends = 0, branches = 0, par = 0, logic = 0;
  // The range is half open and counts from 0, so first 30 and last 60 mean levels 31 to 60. Unlike
  // the fields above, crosses stays a total.
  int crosses = 0, first = 0, last = 0;
};

std::vector<Means> tenthsOf(const std::vector<LevelFacts>& facts) {
  const int n = static_cast<int>(facts.size());
  std::vector<Means> tenths(10);
  for (int g = 0; g < 10; ++g) {
    Means& m = tenths[static_cast<std::size_t>(g)];
    // Integer division spreads a remainder over the groups: 25 levels give the ranges 0-2, 2-5,
    // 5-7 and so on, with no level left out or counted twice.
    m.first = g * n / 10;
    m.last = (g + 1) * n / 10;
    for (int k = m.first; k < m.last; ++k) {
      const LevelFacts& f = facts[static_cast<std::size_t>(k)];
      m.tiles += f.tiles;
      m.ends += f.ends;
      m.branches += f.branches;
      m.par += f.par;
      m.logic += f.deduction.difficulty();
      m.crosses += f.crosses;
    }
    // Keeps an empty group from dividing by zero.
    const double size = std::max(1, m.last - m.first);
    m.tiles /= size;
    m.ends /= size;
    m.branches /= size;
    m.par /= size;
    m.logic /= size;
  }
  return tenths;
}

}  // namespace

std::vector<LevelIssue> checkRamp(int pack, const std::vector<LevelFacts>& facts) {
  std::vector<LevelIssue> out;
  const int n = static_cast<int>(facts.size());
  // With fewer than ten levels some tenths would be empty and their zero means would look like a
  // drop.
  if (n < 10) return out;
  const int cells = pack * pack;
  auto issue = [&](int level, std::string reason) { out.push_back({pack, level, std::move(reason)}); };
  const std::vector<Means> tenths = tenthsOf(facts);
  auto span = [](const Means& m) { return "levels " + std::to_string(m.first + 1) + "-" + std::to_string(m.last); };
  for (std::size_t g = 1; g < tenths.size(); ++g) {
    const Means &a = tenths[g - 1], &b = tenths[g];
    // Small slack: means of thirty levels wander a little where the ramp is level.
    if (b.tiles < a.tiles * 0.98) issue(b.first + 1, "ramp: fewer tiles in " + span(b) + " than in " + span(a));
    // The fixed 0.5 matters for small means, where a tenth is next to nothing. After a mean of 2
    // ends, the next tenth may fall to 2 * 0.9 - 0.5 = 1.3 before it is reported.
    if (b.ends < a.ends * 0.9 - 0.5) issue(b.first + 1, "ramp: fewer ends in " + span(b) + " than in " + span(a));
    if (b.par < a.par * 0.95) issue(b.first + 1, "ramp: smaller par in " + span(b) + " than in " + span(a));
    if (b.branches < a.branches * 0.9 - 0.5)
      issue(b.first + 1, "ramp: fewer branches in " + span(b) + " than in " + span(a));
    if (b.logic < a.logic * 0.9 - 1.0)
      issue(b.first + 1, "ramp: less reasoning in " + span(b) + " than in " + span(a));
  }
  const Means& first = tenths.front();
  const Means& last = tenths.back();
  // On a 5x5 board the first tenth may average at most 0.4 * 25 = 10 tiles.
  if (first.tiles > 0.4 * cells) issue(1, "ramp: the first levels are not small boards");
  // A pipe on every cell from a third of the pack on.
  for (int k = (n + 2) / 3 - 1; k < n; ++k)
    if (facts[static_cast<std::size_t>(k)].tiles < cells) {
      // Only the first such level is reported, as one gap is enough to fail the ramp. With 300
      // levels the search starts at index 302 / 3 - 1 = 99, which is level 100.
      issue(k + 1, "ramp: not a full board past a third of the pack");
      break;
    }
  // On a 5x5 board the last tenth must average at least 2.5 branches and hold at least one cross
  // among all its levels.
  if (last.branches < 0.1 * cells || last.crosses == 0) issue(last.first + 1, "ramp: the last levels lack tees and crosses");
  if (pack == 5) {
    // Right after the tutorial (six tiles, six taps, no branch).
    for (int k = 0; k < std::min(n, 10); ++k) {
      const LevelFacts& f = facts[static_cast<std::size_t>(k)];
      if (f.tiles > 7 || f.branches > 1 || f.crosses > 0 || f.par > 6)
        issue(k + 1, "ramp: too hard for a first level");
    }
  }
  return out;
}

std::string formatReport(const PackReport& r) {
  char buf[512];
  // Returns a copy, because every call writes over the same buffer.
  auto line = [&](const char* name, const Summary& s) {
    std::snprintf(buf, sizeof buf, "  %-9s min %3d  median %3d  max %3d\n", name, s.min, s.median, s.max);
    return std::string(buf);
  };
  std::snprintf(buf, sizeof buf, "%dx%d: %d levels, %zu failing\n", r.pack, r.pack, r.levels, r.issues.size());
  std::string out = buf;
  out += line("tiles", r.tiles);
  out += line("ends", r.ends);
  out += line("branches", r.branches);
  out += line("par", r.par);
  out += formatClimb(r.facts, r.peer);
  return out;
}

}  // namespace bm::levelgen
