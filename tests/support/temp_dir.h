#pragma once
// A folder of its own under the temporary folder for one test, removed with all it holds when
// the test ends, even where the test took the permissions away (a read-only folder).
#include <filesystem>
#include <string>

namespace bm::testing {

class TempDir {
 public:
  // `stem` names the folder (stem-XXXXXX) so a leftover shows which test made it; throws
  // std::runtime_error when no folder can be made.
  explicit TempDir(const std::string& stem = "bm-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path path;
};

}  // namespace bm::testing
