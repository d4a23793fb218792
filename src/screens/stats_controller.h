#pragma once
// The statistics: per pack the levels solved, the stars and the moves over par (with the
// best and median times of solves with the timer on), the daily puzzle's days, streaks and
// a chart of its last four weeks' stars, and the totals. Counted afresh from what is stored
// each time the screen starts; back returns to the screen it was opened from.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/accessible.h"
#include "engine/fade_animator.h"
#include "engine/scene_object.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"
#include "services/progress_transfer.h"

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
  // Progress to another device: export writes the file and copies the code; import asks for
  // a text, shows what it would change and asks before replacing; undo puts back what the last
  // import replaced (shown while there is such a backup).
  SceneObject *exportBt = nullptr, *importBt = nullptr, *undoImportBt = nullptr;
  SceneObject* importDialog = nullptr;   // "importDialog": the changes and replace or cancel
  SceneObject* importText = nullptr;     // "importText"
  SceneObject *replaceBt = nullptr, *cancelBt = nullptr;  // "importReplaceBt", "importCancelBt"
  SceneObject *alertDialog = nullptr, *alertText = nullptr, *alertCloseBt = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The stars of each chart day, as counted at the start (0 for a day not solved).
  std::array<int, kChartDays> chartStars{};

  StatsController() = default;
  StatsController(const StatsController&) = default;
  ~StatsController() override { *alive_ = nullptr; }

  void start() override;
  void update() override;

  const PressFeedback& feedback() const { return press_; }
  void describe(AccessibleView& view) override;

 private:
  void showCounts();
  void onBackClick();
  // stats_transfer.cpp
  void onExportClick();
  void onImportClick();
  void onImportText(const std::optional<std::string>& text);
  void onReplaceClick();
  void onCancelClick();
  void onUndoImportClick();
  void afterStoreChanged();
  void tell(const std::string& message, bool failed = false);
  bool dialogOpen() const;
  std::optional<ProgressTransfer::Values> offered_;  // what the import dialog would store

  int origin_ = 0;
  std::shared_ptr<StatsController*> alive_ = std::make_shared<StatsController*>(nullptr);  // for late answers
  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.05f);
};

}  // namespace bm
