#pragma once
// Where an installed or unpacked game keeps its data: beside the program, at a path relative to
// the program's folder that the build's install rules fix (e.g. bin/ -> ../share/brindlemoor).
// Found from the program's own location, so a tree works wherever it was installed or unpacked.
#include <filesystem>
#include <string>

namespace bm {

// <program's folder>/<dataFromProgramDir> when it holds the sprite manifest; empty otherwise
// (a program run from its build folder, which uses the source tree's assets).
std::string installedDataDir(const std::filesystem::path& program, const std::string& dataFromProgramDir);

// The running program's own file with links resolved; empty where the system does not say.
std::filesystem::path runningProgram();

}  // namespace bm
