#pragma once
// Sharing in a browser: the Web Share API with the picture as a file (of a concrete type, as
// navigator.canShare asks) where the browser can share files, otherwise the picture is
// downloaded; a link goes to the share sheet, else to the clipboard (a log line says which).
#include "platform/services.h"

namespace bm {

class WebShareSheet final : public ShareSheet {
 public:
  explicit WebShareSheet(Log& log) : log_(log) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;
  void shareLink(const std::string& subject, const std::string& text, const std::string& url) override;
  Passed shareResult(const std::string& subject, const std::string& text, const std::string& url) override;
  bool copyText(const std::string& text) override;

 private:
  Log& log_;
};

}  // namespace bm
