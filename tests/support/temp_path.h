// A path under the temporary folder that no other test process uses: the name with this
// process's id, so test runs of several build trees on one machine never share a file.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bm::test {

inline std::filesystem::path processTempPath(const std::string& name) {
  return std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
}

}  // namespace bm::test
