#pragma once
// There is no share sheet on the desktop: the picture is copied to <folder>/shared/
// under a timestamped name and a log line tells the player where it went.
#include <string>

#include "platform/services.h"

namespace bm {

class DesktopShareSheet : public ShareSheet {
 public:
  DesktopShareSheet(std::string folder, Log& log) : folder_(std::move(folder)), log_(log) {}
  void share(const std::string& file, const std::string& mime, const std::string& subject,
             const std::string& text) override;

 private:
  std::string folder_;
  Log& log_;
};

}  // namespace bm
