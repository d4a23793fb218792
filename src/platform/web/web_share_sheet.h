#pragma once
// Sharing in a browser: the Web Share API with the picture as a file where the browser can
// share files, otherwise the picture is downloaded (a log line says which happened).
#include "platform/services.h"

namespace bm {

class WebShareSheet final : public ShareSheet {
 public:
  explicit WebShareSheet(Log& log) : log_(log) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;

 private:
  Log& log_;
};

}  // namespace bm
