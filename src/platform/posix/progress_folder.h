#pragma once
// The desktop's way of carrying progress: the export is written into the data folder as
// brindlemoor-progress.json; an import takes a code or a file's text on the clipboard, else that
// file.
#include <functional>
#include <string>

#include "platform/services.h"

namespace bm {

class DesktopProgressFiles : public ProgressFiles {
 public:
  static constexpr const char* kFileName = "brindlemoor-progress.json";
  // `readClipboard` gives the system clipboard's text (empty when it holds none).
  using ReadClipboard = std::function<std::string()>;
  DesktopProgressFiles(std::string folder, Log& log, ReadClipboard readClipboard = {})
      : folder_(std::move(folder)), log_(log), readClipboard_(std::move(readClipboard)) {}
  std::string keep(const std::string& text) override;
  void ask(std::function<void(std::optional<std::string>)> done) override;

 private:
  std::string folder_;
  Log& log_;
  ReadClipboard readClipboard_;
};

}  // namespace bm
