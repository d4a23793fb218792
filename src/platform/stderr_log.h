#pragma once
// The debug log on standard error, one line each.
#include <string>

#include "platform/services.h"

namespace bm {

class StderrLog : public Log {
 public:
  void line(const std::string& text) override;
};

}  // namespace bm
