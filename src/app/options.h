#pragma once
// The command line: every option, its value and its check live in one table in
// options.cpp, so adding an option is one entry there (and a field in GameOptions).
#include <string>
#include <vector>

#include "platform/game_options.h"

namespace bm {

struct ParsedOptions {
  GameOptions options;
  bool help = false;
  bool version = false;
  std::string error;  // names the bad option; empty when all is well
  bool ok() const { return error.empty(); }
};

ParsedOptions parseOptions(const std::vector<std::string>& args);  // without the program name
std::string usageText();  // --help: the first lines, then one line per option
std::string usageHead();  // the first lines alone, shown after a bad command line

}  // namespace bm
