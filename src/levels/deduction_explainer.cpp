/*
 * Works out a board from its givens as a list of steps and turns each step into an English
 * sentence. The solver keeps one set of possible opening masks per cell and a queue of cells whose
 * surroundings changed; when the queue runs dry, the group rules may rule out a single turn, which
 * fills it again. Every step carries its domains before and after and what caused it, and the text
 * functions work from that record and the givens alone, without running the solver again.
 */
#include "levels/deduction_explainer.h"

#include <algorithm>
#include <deque>

#include "levels/mask_propagation.h"

namespace bm::levelgen {
namespace {

bool opensToward(std::uint8_t mask, int d) { return (mask >> d) & 1; }

// Masks that open off the board are still included here, unlike in playerDomains, so that losing
// them shows up as a Border step the player can be told about.
std::uint16_t givenDomain(const Cell& cell) {
  if (cell.kind == Kind::Blank) return 1u;  // mask 0 only
  return orientationDomain(cell.shape);
}

// Openings common to every mask left in dom, and the sides no mask opens.
std::uint8_t alwaysOpen(std::uint16_t dom) {
  // Starts from all four sides and keeps the shared ones: masks 3 (right, down) and 9 (right, up)
  // leave 1, so right is certain.
  std::uint8_t sides = 0xF;
  for (int m = 0; m < 16; ++m)
    if (dom & (1u << m)) sides &= static_cast<std::uint8_t>(m);
  return sides;
}
std::uint8_t neverOpen(std::uint16_t dom) {
  // The same masks 3 and 9 together cover 11, which leaves 4: the tile can no longer open left.
  std::uint8_t any = 0;
  for (int m = 0; m < 16; ++m)
    if (dom & (1u << m)) any |= static_cast<std::uint8_t>(m);
  return static_cast<std::uint8_t>(~any & 0xF);
}

// Holds the state of one run over one board. The board is kept by reference and must outlive the
// object, and run moves the result out, so it is meant to be called once.
class Explainer {
 public:
  Explainer(const Board& b, DeductionRules rules) : b_(b), rules_(rules), topo_(b.rows, b.cols), groups_(topo_) {
    dom_.resize(b.cells.size());
    for (std::size_t c = 0; c < b.cells.size(); ++c) dom_[c] = givenDomain(b.cells[c]);
  }

  Deductions run() {
    // A player reads the board as it shows: from the top row down, left to right.
    for (int i = b_.rows - 1; i >= 0; --i)
      for (int j = 0; j < b_.cols; ++j) queue(i * b_.cols + j);
    // Matching runs until the queue is empty before a group rule is tried, so the player hears the
    // plainest reason first. The queue is first in, first out, so consequences follow in the order
    // their causes were found.
    for (;;) {
      while (!work_.empty() && !out_.contradiction) {
        const int c = work_.front();
        work_.pop_front();
        queued_[static_cast<std::size_t>(c)] = 0;
        matchNeighbours(c);
      }
      if (out_.contradiction || !groupPass()) break;
    }
    out_.domains = dom_;
    out_.solved = !out_.contradiction &&
                  std::all_of(dom_.begin(), dom_.end(), [](std::uint16_t d) { return single(d); });
    return std::move(out_);
  }

 private:
  void queue(int c) {
    if (queued_.empty()) queued_.assign(b_.cells.size(), 0);
    if (queued_[static_cast<std::size_t>(c)]) return;
    queued_[static_cast<std::size_t>(c)] = 1;
    work_.push_back(c);
  }
  void queueAround(int c) {
    for (int d = 0; d < 4; ++d)
      if (int n = b_.neighbour(c, d); n >= 0) queue(n);
  }

  std::uint16_t& dom(int c) { return dom_[static_cast<std::size_t>(c)]; }

  // The one place where a domain changes after construction. The cell is read before the step is
  // moved into the list, and the neighbours are queued because what they face has changed.
  void record(DeductionStep step) {
    dom(step.cell) = step.after;
    if (!step.after) out_.contradiction = true;
    queueAround(step.cell);
    out_.steps.push_back(std::move(step));
  }

  // The edge and the neighbours: each side must agree with what is across it.
  void matchNeighbours(int c) {
    // A tile already down to one turn is passed over, yet it still narrows its neighbours when
    // they are matched.
    if (b_.cells[static_cast<std::size_t>(c)].kind == Kind::Blank || single(dom(c))) return;
    DeductionStep step;
    step.cell = c;
    step.before = dom(c);
    step.after = matchSides(topo_, dom_.data(), c, &step.causes);
    if (step.after == step.before) return;
    // Causes list only the sides that took something away, so there is at least one here. In the
    // top right corner of the board, a tile with masks 3, 6, 9 and 12 loses 3 and 9 to the right
    // edge, then 12 to the top, and keeps 6: a Border step with two causes. One cause from a
    // neighbour makes it a Neighbour step.
    const bool onlyEdges =
        std::all_of(step.causes.begin(), step.causes.end(), [](const DeductionCause& k) { return k.neighbour < 0; });
    step.rule = onlyEdges ? DeductionRule::Border : DeductionRule::Neighbour;
    record(std::move(step));
  }

  // The loop and closed-group rules, tried tile by tile when matching says nothing more.
  // True when a turn was ruled out.
  bool groupPass() {
    if (!rules_.loop && !rules_.closedGroup) return false;
    groups_.build(dom_.data());
    for (int i = b_.rows - 1; i >= 0; --i)
      for (int j = 0; j < b_.cols; ++j) {
        const int c = i * b_.cols + j;
        if (single(dom(c))) continue;
        for (int m = 0; m < 16; ++m) {
          if (!(dom(c) & (1u << m))) continue;
          // Stops at the first turn ruled out, because the groups were built from the domains as
          // they stood before it; the next pass builds them afresh.
          if (ruleOut(c, static_cast<std::uint8_t>(m))) return true;
        }
      }
    return false;
  }

  bool ruleOut(int c, std::uint8_t m) {
    std::vector<DeductionCause> causes;
    // A turn that closes a loop is settled here either way: with the loop rule off it stays
    // possible and is not offered to the closed-group rule.
    if (groups_.closesLoop(c, m, &causes)) return rules_.loop && exclude(c, m, DeductionRule::Loop, std::move(causes), 0);
    if (!rules_.closedGroup) return false;
    const int shut = groups_.shutsOff(c, m);
    // The count from shutsOff includes the tile itself, so 3 is stored as a groupSize of 2, the
    // tiles joined to it.
    return shut > 0 && exclude(c, m, DeductionRule::ClosedGroup, {}, shut - 1);
  }

  bool exclude(int c, std::uint8_t m, DeductionRule rule, std::vector<DeductionCause> causes, int groupSize) {
    DeductionStep step;
    step.cell = c;
    step.rule = rule;
    step.before = dom(c);
    // Only tiles with at least two turns get here, so one is always left; a contradiction can come
    // only from matching.
    step.after = static_cast<std::uint16_t>(dom(c) & ~(1u << m));
    step.causes = std::move(causes);
    step.ruledOut = m;
    step.groupSize = groupSize;
    record(std::move(step));
    queue(c);
    return true;
  }

  const Board& b_;
  DeductionRules rules_;
  // Must stay declared before groups_, which is constructed from it.
  Topology topo_;
  GroupRules groups_;
  std::vector<std::uint16_t> dom_;
  std::deque<int> work_;
  std::vector<char> queued_;
  Deductions out_;
};

std::string capitalised(std::string s) {
  if (!s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = static_cast<char>(s[0] - 'a' + 'A');
  return s;
}

// Words a player reads.
const char* shapeName(const Cell& cell) {
  if (cell.kind == Kind::House) return "house";
  if (cell.kind == Kind::End) return "end";
  switch (cell.shape) {
    case Shape::Straight: return "straight";
    case Shape::Corner: return "corner";
    case Shape::Tee: return "tee";
    case Shape::Cross: return "cross";
    default: return "tile";
  }
}
// These three tables are indexed by direction, 0 to 3. Each entry here must begin with "its ", as
// stepText skips those four characters.
constexpr const char* kSideOf[4] = {"its right side", "its bottom", "its left side", "its top"};
constexpr const char* kPlaceOf[4] = {"to its right", "below it", "to its left", "above it"};
constexpr const char* kWay[4] = {"right", "down", "left", "up"};

std::string joinWords(const std::vector<std::string>& words, const char* last) {
  std::string out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    // Three words with "and" give "a, b and c"; a single word gets no joiner.
    if (k) out += k + 1 == words.size() ? std::string(" ") + last + " " : ", ";
    out += words[k];
  }
  return out;
}

// "up and left", in the order the game names directions, top first.
std::string ways(std::uint8_t sides, const char* last) {
  std::vector<std::string> words;
  for (int d : {3, 0, 1, 2})
    if (opensToward(sides, d)) words.emplace_back(kWay[d]);
  return joinWords(words, last);
}

std::string neighbourName(const Board& b, int n) {
  const Cell& cell = b.cells[static_cast<std::size_t>(n)];
  return cell.kind == Kind::Blank ? "cell" : shapeName(cell);
}

std::string causeText(const Board& b, const DeductionCause& k) {
  const std::string what = std::string("the ") + neighbourName(b, k.neighbour) + " " + kPlaceOf[k.side];
  if (b.cells[static_cast<std::size_t>(k.neighbour)].kind == Kind::Blank) return what + " is empty";
  // Needs a cause with a real neighbour; stepText words the edges of the board separately.
  return what + (k.opens ? " opens toward it" : " is closed toward it");
}

// What the step leaves certain that was not before: "so it must open left and down".
std::string conclusion(const DeductionStep& s) {
  if (single(s.after)) {
    const auto m = static_cast<std::uint8_t>(onlyMask(s.after));
    return m ? "so it must open " + ways(m, "and") : "so it must stay closed";
  }
  // Only what is new is said. Going from masks 3, 6, 9 and 12 to 3 and 9 makes right certain and
  // left impossible: "so it must open right and it cannot open left". Losing only 3 settles no
  // side, which leaves the plain sentence below.
  const auto open = static_cast<std::uint8_t>(alwaysOpen(s.after) & ~alwaysOpen(s.before));
  const auto shut = static_cast<std::uint8_t>(neverOpen(s.after) & ~neverOpen(s.before));
  std::vector<std::string> parts;
  if (open) parts.push_back("it must open " + ways(open, "and"));
  if (shut) parts.push_back("it cannot open " + ways(shut, "or"));
  if (parts.empty()) return "so one of its turns is out";
  return "so " + joinWords(parts, "and");
}

}  // namespace

Deductions explainDeductions(const Board& givens, DeductionRules rules) { return Explainer(givens, rules).run(); }

int solvedDirection(const Board& givens, const std::vector<std::uint16_t>& domains, int cell) {
  const auto k = static_cast<std::size_t>(cell);
  // A negative cell turns into a huge index in the cast, so it also gives -1.
  if (k >= domains.size() || !single(domains[k])) return -1;
  const Cell& c = givens.cells[k];
  // These shapes have no direction to work out from a mask, so the one in the givens is returned.
  if (c.shape == Shape::Cross || c.shape == Shape::None) return c.dir;
  return directionForMask(c.shape, static_cast<std::uint8_t>(onlyMask(domains[k])));
}

std::string tilePlace(const Board& givens, int cell) {
  // On a 5 x 5 board cell 7 has row index 1 and column index 2, so it reads as row 4, column 3.
  const int row = givens.rows - cell / givens.cols;  // row 0 of the board shows at the bottom
  const int col = cell % givens.cols + 1;
  return std::string("the ") + neighbourName(givens, cell) + " in row " + std::to_string(row) + ", column " +
         std::to_string(col);
}

std::string stepText(const Board& givens, const DeductionStep& s) {
  const std::string place = capitalised(tilePlace(givens, s.cell));
  switch (s.rule) {
    case DeductionRule::Border:
    case DeductionRule::Neighbour: {
      std::vector<std::string> why, edges;
      for (const DeductionCause& k : s.causes)
        if (k.neighbour < 0) edges.emplace_back(kSideOf[k.side] + 4);  // "top", not "its top"
      if (!edges.empty())
        why.push_back("its " + joinWords(edges, "and") + (edges.size() == 1 ? " faces" : " face") + " the edge");
      for (const DeductionCause& k : s.causes)
        if (k.neighbour >= 0) why.push_back(causeText(givens, k));
      return place + ": " + joinWords(why, "and") + ", " + conclusion(s) + ".";
    }
    case DeductionRule::Loop: {
      std::vector<std::string> parts;
      for (const DeductionCause& k : s.causes)
        parts.push_back(std::string("the ") + neighbourName(givens, k.neighbour) + " " + kPlaceOf[k.side]);
      // One cause means the neighbour is already in the tile's own group. Otherwise there are two,
      // both neighbours in the same other group, and opening to both would close the ring through
      // this tile.
      const std::string joined = parts.size() == 1 ? parts[0] + " is already joined to it another way"
                                                   : joinWords(parts, "and") + " are already joined";
      return place + " cannot open " + ways(s.ruledOut, "and") + ": " + joined + ", so that would close a loop. " +
             capitalised(conclusion(s)) + ".";
    }
    case DeductionRule::ClosedGroup: {
      const std::string group = s.groupSize == 0   ? "it"
                                : s.groupSize == 1 ? "it and the tile joined to it"
                                                   : "it and the " + std::to_string(s.groupSize) + " tiles joined to it";
      return place + " cannot open " + (s.ruledOut ? ways(s.ruledOut, "and") : std::string("nowhere")) +
             ": that would shut " + group + " off from the rest of the board. " + capitalised(conclusion(s)) + ".";
    }
  }
  return place + ".";
}

}  // namespace bm::levelgen
