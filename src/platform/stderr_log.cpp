/*
 * Ends each line with std::endl, which flushes it at once.
 */
#include "platform/stderr_log.h"

#include <iostream>

namespace bm {

void StderrLog::line(const std::string& text) { std::cerr << text << std::endl; }

}  // namespace bm
