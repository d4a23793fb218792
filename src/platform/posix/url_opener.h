#pragma once
// Opens links with the desktop's opener, started without a shell: the link is one
// argument of xdg-open, never part of a command line. Only http, https and market
// links are opened; a store link goes to the store's web page.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services.h"

namespace bm {

// The web address to open for a link, or nullopt when the link is refused:
// http and https as they are, market://details?Q -> https://HOST/store/apps/details?Q,
// market://search?Q -> https://HOST/store/search?Q.
std::optional<std::string> desktopLinkFor(const std::string& url, const std::string& storeWebHost);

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
