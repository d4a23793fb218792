/*
 * Resolves a link to a web address, then starts the desktop's opener on it as a separate process;
 * refused links and failed starts are logged when a log function is set.
 */
#include "platform/posix/url_opener.h"
#include "platform/log_text.h"

#include <spawn.h>
#include <sys/wait.h>

#include "platform/link_address.h"
#include "platform/posix/worker_thread.h"

extern char** environ;

namespace bm {

DesktopUrlOpener::DesktopUrlOpener(std::string storeWebHost, LogFn log, Spawner spawner)
    : storeWebHost_(std::move(storeWebHost)), log_(std::move(log)), spawner_(std::move(spawner)) {}

void DesktopUrlOpener::open(const std::string& url) {
  const auto link = linkAddress(url, storeWebHost_);
  if (!link) {
    if (log_) log_("links: refused to open " + escapedForLog(url, kLoggedUrlBytes));
    return;
  }
  if (!spawner_({"xdg-open", *link}) && log_) log_("links: could not start xdg-open for " + *link);
}

bool DesktopUrlOpener::spawnDetached(const std::vector<std::string>& argv) {
  // These pointers borrow the strings in `argv`, which outlive the call; posix_spawnp needs the
  // list to end in null.
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
  // Waiting on a detached thread keeps the ended child from staying a zombie without blocking the
  // caller.
  workerThread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace bm
