// One preference write and its flush on the SQLite store in a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/json/game_dump.h"
#include "platform/memory_preference_store.h"
#include "platform/sqlite/sqlite_preference_store.h"

namespace {

namespace fs = std::filesystem;

void BM_SqliteWriteAndFlush(benchmark::State& state) {
  const fs::path dir = fs::temp_directory_path() / ("bm-bench-prefs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    bm::SqlitePreferenceStore store((dir / "prefs.db").string(), nullptr);
    // A store the size the game keeps: progress, settings and invites.
    for (int k = 0; k < 20; ++k) store.setInt("com.vasterop.connect.key" + std::to_string(k), k);
    store.flush();
    std::int32_t level = 0;
    for (auto _ : state) {
      store.setInt("com.vasterop.connect.curr_5_str", ++level);
      store.flush();
    }
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_SqliteWriteAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

// The driver's dump of a store of many keys (two million ran for minutes before it was
// linear); one run per size shows how it grows.
void BM_DumpPrefs(benchmark::State& state) {
  bm::MemoryPreferenceStore prefs;
  for (long k = 0; k < state.range(0); ++k) prefs.setInt("com.key" + std::to_string(k), static_cast<std::int32_t>(k));
  for (auto _ : state) benchmark::DoNotOptimize(bm::dumpPrefs(prefs));
}
BENCHMARK(BM_DumpPrefs)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
