#pragma once
// Opens links with the desktop's opener, started without a shell: the link is one
// argument of xdg-open, never part of a command line. Which links open, and where, is
// linkAddress's (platform/link_address.h).
#include <functional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace bm {

class DesktopUrlOpener : public UrlOpener {
 public:
  // Starts a program with these arguments (argv[0] is the program); false when it could not start.
  using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
  using LogFn = std::function<void(const std::string&)>;
  DesktopUrlOpener(std::string storeWebHost, LogFn log, Spawner spawner = spawnDetached);
  void open(const std::string& url) override;

  // posix_spawnp without a shell; the child is reaped in the background.
  static bool spawnDetached(const std::vector<std::string>& argv);

 private:
  std::string storeWebHost_;
  LogFn log_;
  Spawner spawner_;
};

}  // namespace bm
