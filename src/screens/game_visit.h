#pragma once
// What the game screen is asked to play, passed with the scene change (Scene::arguments)
// rather than left in a flag for it to find: the current pack's stored level (also when
// nothing was passed) or the daily board.
#include <any>
#include <chrono>
#include <optional>

#include "engine/scene.h"

namespace bm {

struct GameVisit {
  bool daily = false;
  // The daily board's date once the game screen has taken it (a restart keeps its board);
  // none: today's, as the screen starts.
  std::optional<std::chrono::year_month_day> date;

  static GameVisit packLevel() { return {}; }
  static GameVisit dailyBoard(std::optional<std::chrono::year_month_day> on = std::nullopt) { return {true, on}; }
  // The visit this scene was loaded for.
  static GameVisit of(const Scene& scene) {
    const auto* visit = std::any_cast<GameVisit>(&scene.arguments());
    return visit ? *visit : packLevel();
  }
};

}  // namespace bm
