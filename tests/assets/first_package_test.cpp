// The browser's first package: what the main menu shows and reads before its first frame is in
// it (src/platform/web/first_screen_assets.txt); everything else comes in a second package after
// the menu is up, and a picture missing from the first would show broken until it came.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>
#include <string>

#include "app/game_setup.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/headless/headless_game.h"
#include "puzzle/game_factory.h"
#include "screens/scenes.h"

namespace {

namespace fs = std::filesystem;

std::set<std::string> firstPackage() {
  std::ifstream in(fs::path(BM_SOURCE_DIR) / "src/platform/web/first_screen_assets.txt");
  std::set<std::string> files;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') files.insert(line);
  return files;
}

// The picture files of every object of the screen, shown or not (its dialogs, its other looks).
void addPictures(bm::HeadlessGame& game, std::set<std::string>& files) {
  for (const bm::SceneObject* o : game.engine().scene().objects())
    if (const bm::SpriteRenderer* r = o->sprite(); r && r->sprite && !r->sprite->file.empty()) files.insert(r->sprite->file);
}

TEST(FirstPackage, HoldsEveryPictureTheMenuShowsAndEveryFileItReadsAtStart) {
  const std::set<std::string> first = firstPackage();
  ASSERT_FALSE(first.empty());
  bm::GameOptions o;
  bm::HeadlessGame game(o, bm::brindlemoorGame());
  game.runFrames(40);  // the fade in
  std::set<std::string> shown;
  addPictures(game, shown);
  // Music and sound switched (each button's other look), the focus ring on every button in turn.
  game.tap("musicBt");
  game.tap("soundBt");
  for (int k = 0; k < 10; ++k) {
    game.key("Tab");
    game.runFrames(2);
    addPictures(game, shown);
  }
  ASSERT_EQ(game.engine().currentSceneIndex(), 0);
  for (const std::string& file : shown) EXPECT_TRUE(first.count(file)) << file << " is not in the first package";
  // Read when the menu starts: the sprite manifest, the two fonts (the level lists come later).
  for (const char* file : {"art/sprites.json", "fonts/DejaVuSans.woff2", "fonts/DejaVuSans-Bold.woff2"})
    EXPECT_TRUE(first.count(file)) << file << " is not in the first package";
  // Listed files exist: a misspelt one would leave the real one to the second package. The page's
  // fonts are the TrueType ones cut down and packed as WOFF2 (scripts/web_fonts.sh).
  for (std::string file : first) {
    if (file.starts_with("fonts/") && file.ends_with(".woff2")) file.replace(file.size() - 6, 6, ".ttf");
    EXPECT_TRUE(fs::exists(fs::path(BM_SOURCE_DIR) / "assets" / file)) << file;
  }
}

// The level lists come with the second package, after the menu has read none (and says
// nothing of it: they are not late, they come later): the next screen (each waits for that
// package) reads them, and a list still missing then is told.
TEST(FirstPackage, TheLevelListsArrivingAfterTheMenuAreReadByTheNextScreen) {
  const fs::path levels = fs::path(testing::TempDir()) / "first_package_levels";
  fs::remove_all(levels);
  fs::create_directories(levels);
  bm::GameOptions o;
  o.levelsDir = levels.string();
  o.levelsLater = true;
  bm::HeadlessGame game(o, bm::brindlemoorGame());
  const auto told = [&game] {
    std::vector<std::string> lines;
    for (auto& c : game.calls())
      if (c.value("service", "") == "log" && c.value("text", "").starts_with("level list ")) lines.push_back(c.value("text", ""));
    return lines;
  };
  game.runFrames(40);
  ASSERT_EQ(bm::GameFactory::levelCount(5), 0);
  EXPECT_EQ(told(), std::vector<std::string>{});
  for (int n = 5; n <= 8; ++n) {  // 9x9 never comes
    const std::string name = std::to_string(n) + "x" + std::to_string(n) + ".txt";
    fs::copy_file(fs::path(BM_SOURCE_DIR) / "assets/levels" / name, levels / name);
  }
  game.engine().loadScene(bm::kPackScene);
  game.runFrames(40);
  EXPECT_EQ(game.engine().currentSceneIndex(), bm::kPackScene);
  for (int n = 5; n <= 8; ++n) EXPECT_GT(bm::GameFactory::levelCount(n), 0) << n << "x" << n;
  EXPECT_EQ(told(), std::vector<std::string>{"level list " + (levels / "9x9.txt").string() +
                                             " is missing; the pack has no levels"});
  fs::remove_all(levels);
}

}  // namespace
