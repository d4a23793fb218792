#pragma once
// The page's configuration: `config.json` served beside index.html, with the same members as
// the desktop's configuration file (a site names its cross-promotion server there; see the
// README). Optional: without the file the defaults hold. Fetched while the storage is read, so
// it costs the start nothing.
#include <string>
#include <vector>

#include "platform/config.h"

namespace bm {

// Starts the fetch of config.json.
void beginPageConfig();
// Calls `ready` once the fetch has ended, however it ended.
void afterPageConfig(void (*ready)());
// Applies what was fetched to `config`: each problem (not JSON, an unknown member, a member
// that is not a text, a file over 64 KiB) becomes one message and leaves the defaults.
void applyPageConfig(Config& config, std::vector<std::string>& problems);

}  // namespace bm
