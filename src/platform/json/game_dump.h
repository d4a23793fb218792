#pragma once
// The state of a running game as one JSON object: scene, frame, clock, every object,
// the preferences and the recorded service calls. Floats are rounded to 4 decimals
// so that dumps compare stably.
#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "platform/preference_store.h"

namespace bm {

double roundForDump(double v);
nlohmann::ordered_json dumpObject(const SceneObject& obj, const Engine& engine);
nlohmann::ordered_json dumpPrefs(const PreferenceStore& prefs);
nlohmann::ordered_json dumpGame(const Engine& engine, long frame, double time, const PreferenceStore& prefs,
                                const nlohmann::ordered_json& calls);

}  // namespace bm
