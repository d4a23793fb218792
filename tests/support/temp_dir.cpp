/*
 * Creates the folder with mkdtemp while the const path is being initialised, and on destruction
 * gives the owner's permissions back from the top down before deleting the tree.
 */
#include "support/temp_dir.h"

#include <unistd.h>

#include <stdexcept>

namespace bm::testing {

namespace fs = std::filesystem;

namespace {
fs::path madeFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder " + pattern);
  return pattern;
}
}  // namespace

TempDir::TempDir(const std::string& stem) : path(madeFolder(stem)) {}

TempDir::~TempDir() {
  std::error_code ec;
  fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path, fs::directory_options::skip_permission_denied, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // The iterator enters this folder only on its next increment, so the permissions must be back
    // by then; symlinks are skipped because the change would land on their target.
    if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path, ec);
}

}  // namespace bm::testing
