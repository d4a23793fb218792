// One level string: parse, scan, turn every tile, scan again, print.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "puzzle/flow_scan.h"
#include "puzzle/game_factory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto model = bm::GameFactory::initGameModelFromString(text);
  if (!model) return 0;
  // A parsed board is a full rectangle: 5 rows of 7 must count 35 cells.
  if (model->row() <= 0 || model->col() <= 0 || model->cellCount() != model->row() * model->col()) std::abort();
  bm::FlowScan scan;
  scan.initGraphs(*model);
  scan.scanGraph(*model);
  // Cells may be null, so the loop skips those.
  for (auto& cell : model->tileModels())
    if (cell) cell->rotate();
  // The graphs are set up again so that the second scan starts from the turned tiles.
  scan.initGraphs(*model);
  const auto& trace = scan.scanGraph(*model);
  // The scan's own verdict must match the one worked out from its trace.
  if (scan.solved() != bm::FlowScan::isPassLevel(trace, *model)) std::abort();
  (void)model->toString();
  return 0;
}
