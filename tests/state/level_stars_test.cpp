#include <string>
#include <vector>

#include "state/level_stars.h"
#include "state_fixture.h"

namespace bm {
namespace {

using Journal = std::vector<std::string>;

class LevelStarsTest : public StateTest {};

TEST_F(LevelStarsTest, KeepsTheBestPerLevelAndSumsThePack) {
  LevelStars::record(5, 2, 2);
  LevelStars::record(5, 2, 1);  // worse: kept as it was
  LevelStars::record(5, 4, 3);
  LevelStars::record(7, 1, 1);
  LevelStars::record(5, 2, 3);
  struct Case { int pack, level, best; };
  const Case cases[] = {{5, 1, 0}, {5, 2, 3}, {5, 3, 0}, {5, 4, 3}, {5, 5, 0}, {7, 1, 1}, {6, 1, 0}, {4, 1, 0}, {5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(LevelStars::best(c.pack, c.level), c.best) << c.pack << "/" << c.level;
  EXPECT_EQ(LevelStars::total(5), 6);
  EXPECT_EQ(LevelStars::total(7), 1);
  EXPECT_EQ(LevelStars::total(9), 0);

  // Nothing outside the packs, the levels or one to three stars is kept.
  LevelStars::record(3, 1, 3);
  LevelStars::record(5, -1, 3);
  LevelStars::record(5, 6, 4);
  LevelStars::record(5, 7, 0);
  EXPECT_EQ(LevelStars::total(5), 6);
  EXPECT_TRUE(prefs_.journal().empty());  // held until the progress is written
}

TEST_F(LevelStarsTest, WrittenAfterTheProgressKeysInTheSameFlush) {
  GameFactory::init(levelList(10), "", "", "", "");
  LevelStars::record(5, 1, 2);
  GameParams::nextLevel();
  EXPECT_EQ(prefs_.journal(), (Journal{"set com.vasterop.connect.curr_5_str", "set com.vasterop.connect.passed_5_str",
                                       "set com.ottervane.brindlemoor.stars_5", "flush"}));
  EXPECT_EQ(prefs_.getString("com.ottervane.brindlemoor.stars_5"), "2");

  // Only a changed pack is written again.
  prefs_.clearJournal();
  LevelStars::record(5, 1, 1);
  GameParams::setCurrentLevel(3);
  EXPECT_EQ(prefs_.journal(), (Journal{"set com.vasterop.connect.curr_5_str", "set com.vasterop.connect.passed_5_str", "flush"}));

  // A replay that leaves without a progress write stores its stars on its own.
  prefs_.clearJournal();
  LevelStars::record(5, 3, 3);
  LevelStars::save();
  EXPECT_EQ(prefs_.journal(), (Journal{"set com.ottervane.brindlemoor.stars_5", "flush"}));
  EXPECT_EQ(prefs_.getString("com.ottervane.brindlemoor.stars_5"), "203");
  prefs_.clearJournal();
  LevelStars::save();
  EXPECT_TRUE(prefs_.journal().empty());
}

TEST_F(LevelStarsTest, ReadBackAfterARestartAndDamageCountsAsNone) {
  prefs_.setString("com.ottervane.brindlemoor.stars_6", "31x29");
  prefs_.setInt("com.ottervane.brindlemoor.stars_7", 5);  // not a string at all
  prefs_.clearJournal();
  LevelStars::getFromCache();
  EXPECT_EQ(LevelStars::best(6, 1), 3);
  EXPECT_EQ(LevelStars::best(6, 3), 0);
  EXPECT_EQ(LevelStars::best(6, 4), 2);
  EXPECT_EQ(LevelStars::best(6, 5), 0);
  EXPECT_EQ(LevelStars::total(6), 6);
  EXPECT_EQ(LevelStars::total(7), 0);
  EXPECT_TRUE(prefs_.journal().empty());  // nothing is written on load
}

}  // namespace
}  // namespace bm
