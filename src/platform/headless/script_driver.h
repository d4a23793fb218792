#pragma once
// Runs a parsed script against a HeadlessGame. Dumps without a file go to `out`,
// one JSON object a line. Stops at `quit`, at the end of the script, or once the
// game itself asks to quit. Returns the process exit code: 0, or 1 after a command
// failed (the message, naming its line, goes to `err`).
#include <ostream>

#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"

namespace bm {

int runScript(HeadlessGame& game, const std::vector<ScriptCommand>& commands, std::ostream& out, std::ostream& err);

}  // namespace bm
