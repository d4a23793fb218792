#pragma once
// The statistics: per pack the levels solved, the stars and the moves over par (with the
// best and median times of solves with the timer on), the daily puzzle's days, streaks and
// a chart of its last four weeks' stars, and the totals. Counted afresh from what is stored
// each time the screen starts; back returns to the screen it was opened from.
#include <array>
#include <string>

#include "engine/accessible.h"
#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"

namespace bm {

class StatsController : public ComponentOf<StatsController>, public AccessibleScreen {
 public:
  static constexpr int kPacks = 5;
  static constexpr int kChartDays = 28;
  static constexpr float kChartBarHeight = 0.3f;  // world units per star

  struct PackRow {
    SceneObject *caption = nullptr, *levels = nullptr, *stars = nullptr, *overPar = nullptr, *times = nullptr;
  };
  // Set by the layout.
  std::array<PackRow, kPacks> packs{};       // "statsPack5", "statsLevels5", "statsStars5", "statsPar5", "statsTimes5" ...
  SceneObject* dailyText = nullptr;          // "statsDailyText"
  std::array<SceneObject*, kChartDays> chartBars{};  // "statsDay0" (27 days ago) ... "statsDay27" (today)
  SceneObject* chartText = nullptr;          // "statsChartText"
  SceneObject* totalsText = nullptr;         // "statsTotalsText"
  SceneObject* backBt = nullptr;             // "statsBackBt"
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The stars of each chart day, as counted at the start (0 for a day not solved).
  std::array<int, kChartDays> chartStars{};

  void start() override;
  void update() override;

  const PressFeedback& feedback() const { return press_; }
  void describe(AccessibleView& view) override;

 private:
  void showCounts();
  void onBackClick();

  int origin_ = 0;
  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.05f);
};

}  // namespace bm
