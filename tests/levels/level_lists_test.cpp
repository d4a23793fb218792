/*
 * Tests the level lists from generation to checking. Lists are made by generatePack or read from
 * the assets, turned into text and given to checkLevelList, whose issues carry a level number and
 * a reason. Generated levels are also held against the profile they were made from. The rule tests
 * share one pattern: build data that passes, show that it does, then break a fresh copy in one way
 * and look for the matching reason. checkRamp and checkClimb get made-up facts instead of boards,
 * so their numbers can be set directly.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "levels/board_symmetry.h"
#include "levels/generator.h"
#include "levels/level_checker.h"
#include "levels/ramp_report.h"

namespace bm::levelgen {
namespace {

std::string shippedList(int pack) {
  // Binary mode keeps line endings as stored, so a stray carriage return would show up in the
  // comparison with the generated strings.
  std::ifstream in(std::string(BM_SOURCE_DIR) + "/assets/levels/" + std::to_string(pack) + "x" + std::to_string(pack) + ".txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text) {
  // The newline that ends the text adds no empty entry, so a list of 300 levels gives 301 lines,
  // the count first.
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

std::string listText(const std::vector<std::string>& levels) {
  std::string out = std::to_string(levels.size()) + "\n";
  for (const auto& l : levels) out += l + "\n";
  return out;
}

std::string describe(const PackReport& r) {
  std::string out;
  for (const auto& i : r.issues) out += "level " + std::to_string(i.level) + ": " + i.reason + "\n";
  return out;
}

// The first levels of each shipped list come back byte for byte from the recorded seed
// (pack N, seed N00N), with fewer levels asked for than were shipped, the introduction and
// the start of the climb, and pass every rule.
TEST(LevelLists, ShippedListsRegenerateFromTheirSeeds) {
  // Ten levels past 100, so the prefix also covers levels made to a target difficulty.
  constexpr int kPrefix = 110;
  for (int pack = 5; pack <= 9; ++pack) {
    SCOPED_TRACE(pack);
    auto shipped = lines(shippedList(pack));
    ASSERT_EQ(shipped.size(), 301u);
    EXPECT_EQ(shipped[0], "300");
    // The seed is the pack number times 1001, for example 7007 for pack 7.
    auto made = generatePack(pack, kPrefix, static_cast<std::uint64_t>(pack * 1001), {}, 2);
    std::vector<std::string> strings;
    for (int k = 0; k < kPrefix; ++k) {
      strings.push_back(toLevelString(made[static_cast<std::size_t>(k)].loaded));
      // Entry 0 of the shipped lines is the count, so made[0] is compared with shipped[1].
      EXPECT_EQ(strings.back(), shipped[static_cast<std::size_t>(k + 1)]) << "level " << k + 1;
    }
    // An expected count of 0 accepts a list of any length, which a prefix needs; the last test of
    // the checker passes 300 and gets a complaint.
    PackReport r = checkLevelList(listText(strings), pack, 0, false);
    EXPECT_TRUE(r.issues.empty()) << describe(r);
  }
}

TEST(LevelLists, GeneratedLevelsKeepTheirProfile) {
  struct Case {
    int pack, level;
  };
  for (Case c : {Case{5, 1}, Case{5, 40}, Case{7, 150}, Case{9, 300}}) {
    SCOPED_TRACE(std::to_string(c.pack) + "/" + std::to_string(c.level));
    LevelProfile p = profileFor(c.pack, c.level);
    for (std::uint64_t seed = 0; seed < 5; ++seed) {
      GeneratedLevel g = generateLevel(c.pack, p, seed);
      int tiles = 0, crosses = 0, branches = 0;
      for (const Cell& cell : g.solved.cells) {
        tiles += cell.kind != Kind::Blank;
        crosses += cell.shape == Shape::Cross;
        branches += degreeOf(cell.shape) >= 3;
      }
      EXPECT_EQ(tiles, p.tiles);
      if (p.maxDegree < 4) {
        EXPECT_EQ(crosses, 0);
      }
      EXPECT_LE(branches, p.maxBranches);
      // The par may miss its target by 2 plus a quarter of it: for a target of 20 that is 7, so 13
      // to 27 pass.
      EXPECT_NEAR(g.par, p.par, 2 + p.par / 4);
      // Past the introduction the level has the difficulty aimed at (the checker's count).
      EXPECT_EQ(p.difficulty >= 0, c.level > 100);
      // A negative difficulty means the profile sets no target, as for levels 1 and 40 here.
      if (p.difficulty >= 0) {
        EXPECT_EQ(g.deduction.difficulty(), p.difficulty);
        // Measured afresh from the board, so the figure stored by the generator cannot drift from
        // what the measure gives.
        EXPECT_EQ(deductionProfile(g.solved).difficulty(), p.difficulty);
      }
    }
  }
}

// The pack does not depend on the number of threads that made it.
TEST(LevelLists, ThreadsDoNotChangeThePack) {
  auto strings = [](int threads) {
    std::vector<std::string> out;
    // 115 levels reach past 100, so levels with a target difficulty are compared too, in order as
    // well as content.
    for (const auto& g : generatePack(6, 115, 99, {}, threads)) out.push_back(toLevelString(g.loaded));
    return out;
  };
  EXPECT_EQ(strings(1), strings(4));
}

// A small valid 5x5 list to break in one place at a time.
struct Broken {
  const char* what;
  // Gets the level strings without the count line, so v[k] is the level reported as k + 1.
  std::function<void(std::vector<std::string>&)> breakIt;
  int level;  // 0: the whole list
  const char* reason;
};

TEST(LevelLists, CheckerReportsEachBrokenRule) {
  auto made = generatePack(5, 6, 77);
  std::vector<std::string> good;
  for (const auto& g : made) good.push_back(toLevelString(g.loaded));
  ASSERT_TRUE(checkLevelList(listText(good), 5, 0, false).issues.empty());

  auto replaceCode = [](std::string level, int cell, int code) {
    auto b = *parseLevel(level);
    b.cells[static_cast<std::size_t>(cell)] = cellFromCode(code);
    return toLevelString(b);
  };
  // Has no end condition, so the board must hold a blank. The index comes from the solved board
  // but is used on the loaded string, which works because both have the same tiles in the same
  // cells.
  auto firstBlank = [&](const GeneratedLevel& g) {
    for (int c = 0;; ++c)
      if (g.solved.cells[static_cast<std::size_t>(c)].kind == Kind::Blank) return c;
  };
  auto houseCell = [&](const GeneratedLevel& g) {
    for (int c = 0;; ++c)
      if (g.solved.cells[static_cast<std::size_t>(c)].kind == Kind::House) return c;
  };
  // A repeated board is blamed on the later copy: v[3] is reported as level 4 and the reason names
  // level 2. In the house case the house in cell 5 can open straight to the end in cell 6, or
  // reach it through the corners in cells 0 and 1, hence more than one solution.
  const Broken cases[] = {
      {"solved as loaded", [&](auto& v) { v[1] = toLevelString(made[1].solved); }, 2, "solved as loaded"},
      {"turned copy of an earlier level",
       [&](auto& v) { v[3] = toLevelString(transformBoard(made[1].loaded, 1)); }, 4, "same board as level 2"},
      {"house beside its end",
       [&](auto& v) { v[0] = "5,5,700,700,0,0,0,111,1001,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"; }, 1,
       "more than one solution"},
      {"a decoy cross off the tree",
       [&](auto& v) { v[2] = replaceCode(v[2], firstBlank(made[2]), 900); }, 3, "leads nowhere"},
      {"house without status 1",
       [&](auto& v) {
         auto b = *parseLevel(v[4]);
         b.cells[static_cast<std::size_t>(houseCell(made[4]))].status = 0;
         v[4] = toLevelString(b);
       },
       5, "status 0"},
      {"a board of the wrong size", [&](auto& v) { v[5] = toLevelString(generateLevel(6, profileFor(6, 1), 1).loaded); }, 6,
       "board is 6x6"},
      {"too few codes", [&](auto& v) { v[0] = "5,5,0,0,0"; }, 1, "tile codes for 5x5"},
      {"not numbers", [&](auto& v) { v[0] = "5,5,x"; }, 1, "malformed"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    auto levels = good;
    c.breakIt(levels);
    PackReport r = checkLevelList(listText(levels), 5, 0, false);
    // Exactly one issue: a fault must not set off complaints about other levels or rules.
    ASSERT_EQ(r.issues.size(), 1u) << describe(r);
    EXPECT_EQ(r.issues[0].level, c.level);
    EXPECT_NE(r.issues[0].reason.find(c.reason), std::string::npos) << r.issues[0].reason;
  }

  // Faults of the list as a whole.
  std::string crlf = listText(good);
  // After the insertion the newline sits at p + 1, so the search resumes at p + 2; from p + 1 it
  // would find the same newline forever.
  for (std::size_t p = crlf.find('\n'); p != std::string::npos; p = crlf.find('\n', p + 2)) crlf.insert(p, 1, '\r');
  EXPECT_FALSE(checkLevelList(crlf, 5, 0, false).issues.empty());
  std::string wrongCount = listText(good);
  // The list holds six levels, so its text starts with '6' and the count now disagrees with the
  // lines.
  wrongCount[0] = '9';
  EXPECT_NE(describe(checkLevelList(wrongCount, 5, 0, false)).find("leading number"), std::string::npos);
  EXPECT_NE(describe(checkLevelList(listText(good), 5, 300, false)).find("expected 300"), std::string::npos);
}

// A ramp of 100 levels on 5x5 that keeps every rule, broken one way at a time.
TEST(LevelLists, RampMustClimbAndNeverFall) {
  std::vector<LevelFacts> good;
  for (int k = 0; k < 100; ++k) {
    LevelFacts f;
    // Integer division gives 4 to 6 tiles in the first ten levels, then a climb that reaches 6 +
    // 23 * 19 / 23 = 25 at k = 33, the first level past a third of the ramp.
    f.tiles = k < 10 ? 4 + k / 4 : std::min(25, 6 + (k - 10) * 19 / 23);  // full from level 34
    f.ends = 1 + f.tiles / 5;
    f.branches = k < 10 ? 0 : f.tiles / 5;
    f.crosses = k > 60 ? 1 : 0;
    f.par = 2 + std::min(k, 60) / 2;
    f.deduction.steps[static_cast<std::size_t>(Rule::Loop)] = k < 33 ? 0 : (k - 33) / 3;
    good.push_back(f);
  }
  ASSERT_TRUE(checkRamp(5, good).empty());

  struct Fault {
    const char* what;
    std::function<void(std::vector<LevelFacts>&)> breakIt;
    const char* reason;
  };
  auto lastTen = [](std::function<void(LevelFacts&)> change) {
    // Captures the change by value because the returned function outlives the parameter.
    return [change](std::vector<LevelFacts>& v) {
      for (std::size_t k = 90; k < 100; ++k) change(v[k]);
    };
  };
  // The new values lie below what the ramp had reached by then: 25 tiles, 6 ends, par 32, 5
  // branches and at least 15 loop steps from level 81 on.
  const Fault faults[] = {
      {"tiles fall", lastTen([](LevelFacts& f) { f.tiles = 20; }), "fewer tiles"},
      {"ends fall", lastTen([](LevelFacts& f) { f.ends = 1; }), "fewer ends"},
      {"par falls", lastTen([](LevelFacts& f) { f.par = 10; }), "smaller par"},
      {"branches fall", lastTen([](LevelFacts& f) { f.branches = 1; }), "fewer branches"},
      {"reasoning falls", lastTen([](LevelFacts& f) { f.deduction.steps[static_cast<std::size_t>(Rule::Loop)] = 2; }),
       "less reasoning"},
      {"a blank past a third", [](auto& v) { v[50].tiles = 24; }, "not a full board past a third"},
      {"a hard first level", [](auto& v) { v[2].par = 9; }, "too hard for a first level"},
      {"no cross at the end",
       [](auto& v) {
         for (LevelFacts& f : v) f.crosses = 0;
       },
       "lack tees and crosses"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    auto facts = good;
    fault.breakIt(facts);
    std::string reasons;
    // Reasons are joined and searched because one fault may break several rules: 20 tiles near the
    // end is both a fall and a board that is not full.
    for (const LevelIssue& i : checkRamp(5, facts)) reasons += i.reason + "; ";
    EXPECT_NE(reasons.find(fault.reason), std::string::npos) << reasons;
  }
}

// The climb past level 100 of a 300-level pack, broken one way at a time: it must rise from
// tenth to tenth, follow the level number over 201-300 and end at least at the peer's level.
TEST(LevelLists, ClimbMustRiseToThePeer) {
  auto withDifficulty = [](std::vector<int> loopSteps) {
    std::vector<LevelFacts> v(loopSteps.size());
    for (std::size_t k = 0; k < v.size(); ++k) {
      v[k].deduction.steps[static_cast<std::size_t>(Rule::Loop)] = loopSteps[k];
      // Keeps the count of tiles left open in proportion to the loop steps, so both figures rise
      // and fall together.
      v[k].deduction.openAfterEdgeMatching = loopSteps[k] * 3;
    }
    return v;
  };
  std::vector<int> rising(300);
  for (int k = 0; k < 300; ++k) rising[static_cast<std::size_t>(k)] = k < 100 ? 0 : 1 + (k - 100) / 25;  // 1 ... 8
  const std::vector<LevelFacts> peer = withDifficulty(std::vector<int>(100, 7));
  ASSERT_TRUE(checkClimb(9, withDifficulty(rising), peer).empty());

  struct Fault {
    const char* what;
    std::function<void(std::vector<int>&)> breakIt;
    const char* reason;
  };
  // A tenth is 30 levels here. A constant 6 over 201-300 has no rank correlation with the level
  // number; 1 in levels 151-180 is no more than the 1 and 2 before it; and 6 at the end is under
  // the peer's 7.
  const Fault faults[] = {
      {"flat past 200", [](auto& v) { std::fill(v.begin() + 200, v.end(), 6); }, "rank correlation"},
      {"a tenth falls back", [](auto& v) { std::fill(v.begin() + 150, v.begin() + 180, 1); }, "levels 151-180 ask no more"},
      {"the end below the peer", [](auto& v) { std::fill(v.begin() + 270, v.end(), 6); }, "below the peer"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.what);
    auto levels = rising;
    fault.breakIt(levels);
    std::string reasons;
    for (const LevelIssue& i : checkClimb(9, withDifficulty(levels), peer)) reasons += i.reason + "; ";
    EXPECT_NE(reasons.find(fault.reason), std::string::npos) << reasons;
  }
  // Without the peer's boards only the climb itself is judged.
  auto below = rising;
  std::fill(below.begin() + 270, below.end(), 6);
  // Levels 241-270 hold 6 and 7, so a flat 6 after them is no rise. That is the single issue left
  // once there is no peer to compare with.
  EXPECT_EQ(checkClimb(9, withDifficulty(below), {}).size(), 1u);  // 271-300 no more than 241-270
}

}  // namespace
}  // namespace bm::levelgen
