// What a hostile cross-promotion bundle costs the worker that reads it (never the main
// thread): a tiny zip whose link text is two million tabs, and a cached zip of 46,000 entries.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../tests/crosspromo/bundle_fixture.h"  // the tests' zips made in memory
#include "platform/zip/zip_bundle_cache.h"
#include "services/cross_promotion_controller.h"

namespace {

// Opens the bundle and reads what the icons need: the first three links and their pictures.
void readAsTheIconsDo(const std::string& bytes, benchmark::State& state) {
  const std::vector<std::uint8_t> zip(bytes.begin(), bytes.end());
  for (auto _ : state) {
    auto bundle = bm::ZipBundleCache::open(zip, {}, nullptr);
    if (!bundle) continue;  // refused before it was opened: that is what is measured then
    const auto text = bundle->loadText("url");
    const bm::CpLinks links = bm::splitCpLinks(text.value_or(""), 3);
    for (std::size_t k = 0; k < links.first.size(); ++k)
      benchmark::DoNotOptimize(bundle->loadPicture("icon_" + std::to_string(k + 1)));
    benchmark::DoNotOptimize(links.count);
  }
}

void BM_HostileBundleTwoMillionTabs(benchmark::State& state) {
  const std::string zip = bm::test::makeZip({{"url", "a" + std::string(2'000'000, '\t') + "b"}});
  state.counters["zip_bytes"] = static_cast<double>(zip.size());
  readAsTheIconsDo(zip, state);
}
BENCHMARK(BM_HostileBundleTwoMillionTabs)->Unit(benchmark::kMillisecond);

void BM_HostileBundle46000Entries(benchmark::State& state) {
  std::map<std::string, std::string> entries{{"url", "https://a.example/1"}};
  for (int k = 0; k < 46'000; ++k) entries.emplace("filler_" + std::to_string(k), std::string(40, 'x'));
  const std::string zip = bm::test::makeZip(entries);
  state.counters["zip_bytes"] = static_cast<double>(zip.size());
  readAsTheIconsDo(zip, state);
}
BENCHMARK(BM_HostileBundle46000Entries)->Unit(benchmark::kMillisecond);

}  // namespace
