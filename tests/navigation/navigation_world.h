#pragma once
// The whole game, headless, started on the main menu with level files written by the
// test into a folder of its own, the way a player meets it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "app/game_setup.h"
#include "levels/game_bridge.h"
#include "levels/solver.h"
#include "platform/headless/headless_game.h"
#include "support/game_world.h"

namespace bm::testing {

// One row: house, straight pipe, end tile facing away; a valid board for the game screen.
inline const std::string kRowLevel = "1,3,110,600,1000";

// A level list with `count` levels (the leading number, then the level strings).
inline std::string levelList(int count) { return repeatLevel(kRowLevel, count); }

class LevelsDir {
 public:
  LevelsDir() {
    static int serial = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("bm-nav-levels-" + std::to_string(::getpid()) + "-" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~LevelsDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  LevelsDir(const LevelsDir&) = delete;
  LevelsDir& operator=(const LevelsDir&) = delete;
  // Writes <pack>x<pack>.txt.
  void write(int pack, const std::string& text) const {
    const std::string n = std::to_string(pack);
    std::ofstream(path_ / (n + "x" + n + ".txt"), std::ios::binary) << text;
  }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// Turns every tile of the game screen's board to its one solution, each the shorter way (a
// right click turns back), as a player who makes par does; then waits out the closing sequence.
inline void solveShownBoard(HeadlessGame& game, const GameModel& model) {
  const auto solved = levelgen::solveLevel(*levelgen::boardFromModel(model));
  if (solved.count != 1) throw std::runtime_error("the board has no single solution");
  for (int i = 0; i < model.row(); ++i)
    for (int j = 0; j < model.col(); ++j) {
      const std::string name = "tiles[" + std::to_string(i) + "," + std::to_string(j) + "]";
      const int goal = solved.dirs[static_cast<std::size_t>(i * model.col() + j)];
      if (model.tile(i, j)->type() % 9 == 0 || model.tile(i, j)->direction() == goal) continue;
      TileModel ahead = *model.tile(i, j);
      int clockwise = 0;
      while (ahead.direction() != goal && clockwise < 4) ahead.rotate(), ++clockwise;
      const auto button = clockwise == 3 ? PointerButton::Secondary : PointerButton::Primary;
      for (int guard = 0; guard < 4 && model.tile(i, j)->direction() != goal; ++guard) {
        game.tap(name, button);
        game.wait(0.2);
      }
    }
  game.wait(1.3);  // the closing sequence
}

struct NavigationWorld {
  LevelsDir levels;
  AdsMode ads = AdsMode::Loaded;  // how the next start's ads behave
  int banner = 0;                 // pixels the next start keeps for the banner
  std::unique_ptr<HeadlessGame> game;

  // Packs 5 ... 9 with ten levels each unless the test writes its own.
  NavigationWorld() {
    for (int pack = 5; pack <= 9; ++pack) levels.write(pack, levelList(10));
  }
  // A fresh process on the main menu; `prefs` are stored before the menu first starts.
  void start(const std::function<void(PreferenceStore&)>& prefs = {}, int width = 540, int height = 960) {
    freshProcess({"", "", "", "", ""});
    GameOptions o = startOn(kMenuScene);
    o.levelsDir = levels.path();
    o.ads = ads;
    o.screenWidth = width;
    o.screenHeight = height;
    o.bannerReserve = banner;
    game = std::make_unique<HeadlessGame>(o, brindlemoorGame());
    if (prefs) prefs(game->prefs());
    settle();
  }
  HeadlessGame& g() { return *game; }
  int scene() const { return game->engine().currentSceneIndex(); }
  // Long enough for a fade-out, the scene change and the next fade-in.
  void settle() { game->wait(0.9); }
  void tapAndSettle(const std::string& name) {
    game->tap(name);
    settle();
  }
  void backAndSettle() {
    game->back();
    settle();
  }
  SceneObject& obj(const std::string& name) {
    SceneObject* o = game->engine().scene().find(name);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  template <class C>
  C& controller(const std::string& host) {
    C* c = obj(host).get<C>();
    if (!c) throw std::runtime_error("no controller on " + host);
    return *c;
  }
  std::string text(const std::string& name) { return obj(name).text()->text; }
  std::string spriteOf(const std::string& name) { return obj(name).sprite()->sprite->name; }
  int clicks() { return timesPlayed(game->calls(), "click"); }
};

}  // namespace bm::testing
