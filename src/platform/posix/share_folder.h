#pragma once
// There is no share sheet on the desktop: the picture is copied to <folder>/shared/
// under a timestamped name and a log line tells the player where it went. A shared link is
// put on the clipboard (when one is given) and saved there as a text file too.
#include <functional>
#include <string>

#include "platform/services.h"

namespace bm {

class DesktopShareSheet : public ShareSheet {
 public:
  // `copyText` puts a text on the system clipboard and says whether it did.
  using CopyText = std::function<bool(const std::string&)>;
  DesktopShareSheet(std::string folder, Log& log, CopyText copyText = {})
      : folder_(std::move(folder)), log_(log), copyText_(std::move(copyText)) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;
  void shareLink(const std::string& subject, const std::string& text, const std::string& url) override;
  Passed shareResult(const std::string& subject, const std::string& text, const std::string& url) override;
  bool copyText(const std::string& text) override;

 private:
  std::string folder_;
  Log& log_;
  CopyText copyText_;
};

}  // namespace bm
