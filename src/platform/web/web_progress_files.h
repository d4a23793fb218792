#pragma once
// Carrying progress in a browser: the export is downloaded as brindlemoor-progress.json; an import
// asks in a small dialog of the page for a pasted code or a chosen file.
#include "platform/services.h"

namespace bm {

class WebProgressFiles final : public ProgressFiles {
 public:
  explicit WebProgressFiles(Log& log) : log_(log) {}
  std::string keep(const std::string& text) override;
  void ask(std::function<void(std::optional<std::string>)> done) override;

 private:
  Log& log_;
};

}  // namespace bm
