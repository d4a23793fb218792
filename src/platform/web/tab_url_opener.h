#pragma once
// Links open in a new browser tab, chosen as on the desktop (platform/link_address.h):
// http and https as they are, store links on the store's web page, nothing else.
#include <string>

#include "platform/services.h"

namespace bm {

class TabUrlOpener final : public UrlOpener {
 public:
  TabUrlOpener(std::string storeWebHost, Log& log) : storeWebHost_(std::move(storeWebHost)), log_(log) {}
  void open(const std::string& url) override;

 private:
  std::string storeWebHost_;
  Log& log_;
};

}  // namespace bm
