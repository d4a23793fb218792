// Brindlemoor: picks the window or the headless script driver and runs the game.
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/options.h"
#include "platform/desktop/desktop_game.h"
#include "platform/headless/headless_game.h"
#include "platform/headless/script.h"
#include "platform/headless/script_driver.h"

namespace {

// Reads and checks the entire script before the game is made, so an unreadable or malformed one
// ends with exit code 2 and nothing run. Otherwise the exit code is whatever runScript returns.
int runHeadless(const bm::GameOptions& options) {
  bm::ParsedScript script;
  if (options.scriptFile.empty()) {
    script = bm::parseScript(std::cin);
  } else {
    std::ifstream in(options.scriptFile);
    if (!in) {
      std::cerr << "brindlemoor: cannot read the script " << options.scriptFile << "\n";
      return 2;
    }
    script = bm::parseScript(in);
  }
  const std::string source = options.scriptFile.empty() ? "standard input" : options.scriptFile;
  if (!script.ok()) {
    std::cerr << "brindlemoor: script " << source << " " << script.error << "\n";
    return 2;
  }
  bm::HeadlessGame game(options);
  return bm::runScript(game, script.commands, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  // argv[0] is the program's name, which parseOptions does not expect.
  const bm::ParsedOptions parsed = bm::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) {
    std::cerr << "brindlemoor: " << parsed.error << "\n" << bm::usageText();
    return 2;
  }
  if (parsed.help) {
    std::cout << bm::usageText();
    return 0;
  }
  bm::GameOptions options = parsed.options;
  // Only an empty field takes the built-in folder, so --assets wins.
  if (options.assetsDir.empty()) options.assetsDir = BM_ASSETS_DIR;
  // Both ways of running sit inside the try, so a standard exception from making or running the
  // game becomes a message and exit code 1.
  try {
    if (options.headless) return runHeadless(options);
    bm::DesktopGame game(options);
    return game.run();
  } catch (const std::exception& e) {
    std::cerr << "brindlemoor: " << e.what() << "\n";
    return 1;
  }
}
