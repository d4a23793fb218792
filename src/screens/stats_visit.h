#pragma once
// The screen the statistics were opened from, passed with the scene change: back returns there.
#include <any>

#include "engine/scene.h"
#include "state/settings.h"

namespace bm {

struct StatsVisit {
  int from = Settings::MENU_SCENE;

  static int originOf(const Scene& scene) {
    const auto* visit = std::any_cast<StatsVisit>(&scene.arguments());
    return visit ? visit->from : Settings::MENU_SCENE;
  }
};

}  // namespace bm
