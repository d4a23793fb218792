// What the main menu does every time it starts: open the preference store, load the
// progress, the settings and the invite bookkeeping, read and parse the five shipped
// level lists. Then the whole menu scene loading in the headless game.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/sqlite/sqlite_preference_store.h"
#include "app/game_setup.h"
#include "platform/headless/headless_game.h"
#include "platform/services.h"
#include "puzzle/game_factory.h"
#include "screens/menu_level_files.h"
#include "screens/scenes.h"
#include "state/game_params.h"
#include "state/settings.h"

namespace {

namespace fs = std::filesystem;

// A store file holding what a player who has played a while has written.
fs::path playedStore() {
  const fs::path dir = fs::temp_directory_path() / "bm_bench_menu_start";
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.db";
  fs::remove(file);
  bm::SqlitePreferenceStore store(file.string(), nullptr);
  bm::Services s;
  s.prefs = &store;
  bm::installServices(&s);
  bm::GameParams::setCurrentPack(7);
  bm::GameParams::setCurrentLevel(120);
  bm::Settings::sound = false;
  bm::Settings::saveSoundSettings();
  bm::Settings::playedTutorial = true;
  bm::Settings::savePlayedTutorialSettings();
  bm::Settings::fbList = {"1001", "1002", "1003", "1004"};
  bm::Settings::SaveFbList();
  store.flush();
  bm::installServices(nullptr);
  return file;
}

void BM_MenuStartStoreAndLists(benchmark::State& state) {
  const fs::path file = playedStore();
  const std::string levels = std::string(BM_SOURCE_DIR) + "/assets/levels";
  for (auto _ : state) {
    bm::SqlitePreferenceStore store(file.string(), nullptr);
    bm::Services s;
    s.prefs = &store;
    bm::installServices(&s);
    bm::GameParams::getParamFromCache();
    bm::Settings::getSoundSettingFromCache();
    bm::Settings::getMusicSettingFromCache();
    bm::Settings::getUnlocked8x8SettingFromCache();
    bm::Settings::getUnlocked9x9SettingFromCache();
    bm::Settings::getPlayedTutorialSettingFromCache();
    bm::Settings::getUserRatedSettings();
    bm::Settings::GetFBSaveFromCache();
    bm::GameFactory::init(bm::readLevelListFile(levels, "5x5.txt"), bm::readLevelListFile(levels, "6x6.txt"),
                          bm::readLevelListFile(levels, "7x7.txt"), bm::readLevelListFile(levels, "8x8.txt"),
                          bm::readLevelListFile(levels, "9x9.txt"));
    benchmark::DoNotOptimize(bm::GameFactory::gameStrings9x9.data());
    bm::installServices(nullptr);
  }
  fs::remove_all(file.parent_path());
}
BENCHMARK(BM_MenuStartStoreAndLists)->Unit(benchmark::kMillisecond);

void BM_MenuSceneLoad(benchmark::State& state) {
  const fs::path data = playedStore().parent_path();
  bm::GameOptions o;
  o.dataDir = data.string();
  o.ads = bm::AdsMode::Never;
  bm::HeadlessGame game(o, bm::brindlemoorGame());
  game.runFrames(1);
  for (auto _ : state) {
    game.engine().loadScene(bm::kMenuScene);
    game.runFrames(1);  // the load takes effect, the menu starts and draws once
  }
  fs::remove_all(data);
}
BENCHMARK(BM_MenuSceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
