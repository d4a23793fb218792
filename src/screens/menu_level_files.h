#pragma once
// The five level lists ship as text files 5x5.txt ... 9x9.txt in the levels folder.
#include <string>

namespace bm {

// The text of one list file; a missing or unreadable file gives an empty text and a
// log line (the pack then has no levels), except a missing one while the lists arrive later.
std::string readLevelListFile(const std::string& levelsDir, const std::string& fileName);

}  // namespace bm
