#pragma once
// The accessible description of the screen shown, as JSON: one form for the headless
// driver's `accessible` line and the browser's DOM mirror.
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "engine/accessible.h"

namespace bm {

class Engine;

// The current screen's description (handing over its announcements); null when it has none.
nlohmann::ordered_json dumpAccessible(Engine& engine);
nlohmann::ordered_json dumpAccessible(const AccessibleView& view);
// "focus", "turn", "back" (turn back), "lock".
std::optional<AccessAction> accessActionFromName(std::string_view name);

}  // namespace bm
