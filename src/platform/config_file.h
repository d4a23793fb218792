#pragma once
// Where the configuration file (the values of outside accounts, bm::Config) lives.
// Its format is JSON; the parser is the backend's (platform/json/config_file.h).
#include <string>

namespace bm {

// $XDG_CONFIG_HOME/brindlemoor/config.json, else ~/.config/brindlemoor/config.json;
// empty when neither variable is set.
std::string defaultConfigPath();

}  // namespace bm
