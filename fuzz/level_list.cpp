// A level list of any text: parsing it and every entry must never crash or
// read out of bounds, and a board that parses is small enough to scan.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/flow_scan.h"
#include "puzzle/game_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto list = bm::GameFactory::initFromTextResource(text);
  std::size_t scanned = 0;
  for (const auto& entry : list) {
    auto model = bm::GameFactory::initGameModelFromString(entry);
    if (!model) continue;
    if (model->cellCount() > bm::GameFactory::MAX_CELLS) std::abort();
    if (++scanned > 8) continue;  // a few scans per input keep the fuzzer fast
    bm::FlowScan scan;
    scan.initGraphs(*model);
    scan.scanGraph(*model);
  }
  return 0;
}
