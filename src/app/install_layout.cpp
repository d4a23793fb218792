/*
 * Locates the running program through /proc and its data folder by a relative path, with empty
 * results on failure.
 */
#include "app/install_layout.h"

namespace bm {

namespace fs = std::filesystem;

std::string installedDataDir(const fs::path& program, const std::string& dataFromProgramDir) {
  if (program.empty()) return {};
  // '/opt/x/bin/game' with '../share/x' gives '/opt/x/share/x'.
  const fs::path dir = (program.parent_path() / dataFromProgramDir).lexically_normal();
  std::error_code ec;
  if (!fs::is_regular_file(dir / "art" / "sprites.json", ec)) return {};
  return dir.string();
}

fs::path runningProgram() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self;
}

}  // namespace bm
