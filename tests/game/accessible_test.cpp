// The game as a screen reader is given it: the words for a tile, a cell, a turn and a solved
// level, and the game screen's description and cell actions (the browser's DOM mirrors the
// same description; tests/web/accessible.test.mjs plays it there).
#include <gtest/gtest.h>

#include <sstream>

#include "game/game_screen.h"
#include "platform/headless/script.h"
#include "platform/headless/script_driver.h"
#include "screens/accessible_items.h"
#include "screens/settings_dialog.h"

namespace bm {
namespace {

using namespace bm::testing;

// Each row sets a tile's type, direction and status beside the words expected of it. Directions
// count quarter turns clockwise, and openings are read in the order up, right, down, left: a
// corner opens right and down at 0, and one step back, at 3, up and right. The house reads as
// joined even with status 0.
TEST(AccessibleWords, TilesCellsTurnsAndSolvedLevels) {
  struct Case {
    int type, direction, status;
    bool locked;
    const char* text;
  };
  const Case cases[] = {
      {PIPE_CORNER, 0, 1, false, "corner, opens right and down, joined"},
      {PIPE_CORNER, 3, 0, false, "corner, opens up and right, not joined"},
      {PIPE_STRAIGHT, 1, 0, true, "straight, opens up and down, not joined, locked"},
      {PIPE_TEE, 0, 0, false, "tee, opens up, right and down, not joined"},
      {PIPE_CROSS, 0, 1, false, "cross, opens up, right, down and left, joined"},
      {HOUSE_SINGLE, 2, 0, false, "house, opens left, joined"},  // the flow starts there
      {END_TILE, 3, 1, false, "end, opens up, joined"},
      {BLANK_TILE, 0, 0, false, "empty"},
  };
  for (const Case& c : cases) {
    const TileModel tile(c.type, c.direction, c.status);
    EXPECT_EQ(tileText(&tile, c.locked), c.text) << c.type << " " << c.direction;
  }

  // Rows are counted from the top as shown: model row 0 is the bottom one.
  GameModel model(3, 2);
  // The model has 3 rows and 2 columns, so model row 0 is read out as row 3 - 0 = 3, and model
  // column 1 as column 2.
  model.setTile(0, 1, TileModel(END_TILE, 2, 0));
  model.setTile(2, 0, TileModel(HOUSE_SINGLE, 0, 0));
  EXPECT_EQ(cellLabel(model, 0, 1, false), "Row 3, column 2: end, opens left, not joined");
  EXPECT_EQ(cellLabel(model, 2, 0, false), "Row 1, column 1: house, opens right, joined");
  EXPECT_EQ(turnText(model, 0, 1, "turned"), "turned; now opens left; 0 of 1 ends reached");

  // One move and one star are said in the singular, and with no par the sentence stops after the
  // moves.
  EXPECT_EQ(solvedText(14, 12, 2), "Solved in 14 moves, par 12, 2 stars");
  EXPECT_EQ(solvedText(1, 1, 1), "Solved in 1 move, par 1, 1 star");
  EXPECT_EQ(solvedText(9, std::nullopt, 0), "Solved in 9 moves");
}

// The pointers lead into v.items, so they hold until v is destroyed or assigned again. A test that
// describes the screen anew must gather its items anew as well.
std::vector<const AccessibleItem*> ofRole(const AccessibleView& v, const std::string& role) {
  std::vector<const AccessibleItem*> out;
  for (const AccessibleItem& it : v.items)
    if (it.role == role) out.push_back(&it);
  return out;
}

// Describing the screen also uses up its spoken texts: they are handed over once, so an extra call
// between two steps changes what a later one finds in said.
AccessibleView described(GameScreen& s) {
  AccessibleView v;
  s.c().describe(v);
  return v;
}

// One board is followed from its first description to the solved screen. The end starts at
// direction 0, opening right, and needs direction 2 to face the pipe.
TEST(AccessibleGameScreen, TheBoardIsAGridWhoseCellsTurnLockAndSayWhatTheyDid) {
  GameScreen s(kOneRow);  // house -> straight -> end facing away
  s.g().wait(1);
  AccessibleView v = described(s);
  EXPECT_EQ(v.rows, 1);
  EXPECT_EQ(v.cols, 3);
  const auto cells = ofRole(v, "gridcell");
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0]->name, "cell 0 0");
  EXPECT_EQ(cells[1]->label, "Row 1, column 2: straight, opens right and left, joined");
  EXPECT_EQ(cells[2]->label, "Row 1, column 3: end, opens right, not joined");
  // A cell's box is where its tile shows.
  const Vec3 end = s.g().engine().worldToScreen(s.obj("tiles[0,2]").transform().worldPosition());
  EXPECT_NEAR(cells[2]->x + cells[2]->w / 2, end.x, 1.0f);
  EXPECT_NEAR(cells[2]->y + cells[2]->h / 2, end.y, 1.0f);

  // Focus moves the game's cursor there; no move is made.
  ASSERT_TRUE(s.c().act("cell 0 2", AccessAction::Focus));
  s.g().runFrames(1);
  EXPECT_TRUE(s.obj("cursor").activeInHierarchy());
  EXPECT_EQ(s.c().cursorJ, 2);
  EXPECT_EQ(s.c().moveCount, 0);

  // A locked tile refuses the turn, and says nothing of one.
  s.c().act("cell 0 2", AccessAction::Lock);
  s.g().wait(0.25);
  s.c().act("cell 0 2", AccessAction::Turn);
  s.g().wait(0.25);
  v = described(s);
  EXPECT_EQ(v.said, std::vector<std::string>{"locked"});
  EXPECT_EQ(ofRole(v, "gridcell")[2]->label, "Row 1, column 3: end, opens right, not joined, locked");
  EXPECT_EQ(s.model(0, 2).direction(), 0);
  s.c().act("cell 0 2", AccessAction::Lock);

  // Turned back, then forward twice: the last turn reaches the end, then the level is solved.
  s.c().act("cell 0 2", AccessAction::TurnBack);
  // The wait lets the turn run out, so that the next action meets a board at rest. The directions
  // run 0, 3, 0, 1, 2, which makes four moves with the turn back counted.
  s.g().wait(0.25);
  s.c().act("cell 0 2", AccessAction::Turn);
  s.g().wait(0.25);
  s.c().act("cell 0 2", AccessAction::Turn);
  s.g().wait(0.25);
  s.c().act("cell 0 2", AccessAction::Turn);
  s.g().wait(0.25);
  v = described(s);
  ASSERT_TRUE(s.c().isPassed);
  ASSERT_TRUE(s.c().par.has_value());
  // The list begins with the unlocking because the description above already took the word
  // "locked". Par and stars come from the controller, so the wording and the 4 moves are checked
  // here, not the rating.
  const std::vector<std::string> said{
      "unlocked",
      "turned back; now opens up; 0 of 1 ends reached",
      "turned; now opens right; 0 of 1 ends reached",
      "turned; now opens down; 0 of 1 ends reached",
      "turned; now opens left; 1 of 1 ends reached",
      solvedText(4, s.c().par, s.c().earnedStars),
  };
  EXPECT_EQ(v.said, said);
  EXPECT_TRUE(described(s).said.empty());  // said once
  EXPECT_TRUE(ofRole(v, "gridcell").empty());  // the solved board takes no more turns
  EXPECT_FALSE(s.c().act("cell 0 3", AccessAction::Turn));
  // Three seconds let the completion sequence play out, after which the Continue button is
  // described as the last item.
  s.g().wait(3);
  v = described(s);
  ASSERT_FALSE(ofRole(v, "button").empty());
  EXPECT_EQ(v.items.back().label, "Continue");
}

TEST(AccessibleGameScreen, AnOpenDialogHoldsTheOnlyButtonsAndHidesTheBoard) {
  GameScreen s(kOneRow);
  s.g().wait(1);
  s.g().key("M");
  s.g().wait(1);
  const AccessibleView v = described(s);
  ASSERT_FALSE(v.items.empty());
  EXPECT_EQ(v.items[0].role, "dialog");
  EXPECT_EQ(v.items[0].label, "Menu");
  EXPECT_TRUE(ofRole(v, "gridcell").empty());
  for (const AccessibleItem* b : ofRole(v, "button")) EXPECT_EQ(b->dialog, "menuDialog") << b->name;
  EXPECT_EQ(ofRole(v, "button").size(), 6u);
}

TEST(AccessibleGameScreen, TheDriverPrintsTheDescriptionAndActsOnCells) {
  GameScreen s(kOneRow);
  const ParsedScript script = parseScript("wait 1\naccess turn cell 0 2\nwait 0.3\naccessible\naccess turn cell 9 9\n");
  ASSERT_TRUE(script.ok()) << script.error;
  std::ostringstream out, err;
  EXPECT_EQ(runScript(s.g(), script.commands, out, err), 1);
  EXPECT_EQ(err.str(), "script line 5: no accessible item cell 9 9 takes turn\n");
  const auto d = nlohmann::ordered_json::parse(out.str());
  EXPECT_EQ(d["said"], nlohmann::ordered_json::array({"turned; now opens down; 0 of 1 ends reached"}));
  EXPECT_EQ(d["items"].back()["label"], "Row 1, column 3: end, opens down, not joined");
  EXPECT_EQ(d["items"].back()["row"], 0);
}

TEST(AccessibleMenu, ButtonsReadTheirStateAndTheSettingsDialogHoldsItsRows) {
  freshProcess({repeatLevel(kOneRow, 5), "", "", "", ""});
  HeadlessGame game(startOn(kMenuScene), scenesWithSoundPlayerOn(kMenuScene));
  game.wait(1);
  // Flattens each item to role:label, with @ and the dialog's name added if it belongs to one.
  // Each call describes the scene afresh, so it shows the state after the latest tap.
  auto labels = [&game] {
    AccessibleView v;
    accessibleScreenOf(game.engine().scene())->describe(v);
    std::vector<std::string> out;
    for (const AccessibleItem& it : v.items) out.push_back(it.role + ":" + it.label + (it.dialog.empty() ? "" : "@" + it.dialog));
    return out;
  };
  // Compares whole strings, so an item inside a dialog is found by its text with the @ part
  // included.
  auto has = [](const std::vector<std::string>& all, const std::string& one) {
    return std::find(all.begin(), all.end(), one) != all.end();
  };
  std::vector<std::string> menu = labels();
  EXPECT_TRUE(has(menu, "button:Play")) << ::testing::PrintToString(menu);
  EXPECT_TRUE(has(menu, "button:Sound on")) << ::testing::PrintToString(menu);
  EXPECT_TRUE(has(menu, "button:Settings")) << ::testing::PrintToString(menu);
  game.tap("soundBt");
  game.wait(0.2);
  EXPECT_TRUE(has(labels(), "button:Sound off"));

  game.tap("settingsBt");
  game.wait(0.5);
  const std::vector<std::string> dialog = labels();
  ASSERT_FALSE(dialog.empty());
  EXPECT_EQ(dialog[0], "dialog:Settings");
  EXPECT_TRUE(has(dialog, "button:Close@settingsDialog")) << ::testing::PrintToString(dialog);
  EXPECT_TRUE(has(dialog, "button:" + std::string("quick taps: off") + "@settingsDialog"))
      << ::testing::PrintToString(dialog);
  // Play without a dialog's name must be gone: the menu's own button is left out while the dialog
  // is open.
  EXPECT_FALSE(has(dialog, "button:Play"));
}

}  // namespace
}  // namespace bm
