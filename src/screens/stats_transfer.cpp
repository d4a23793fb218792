// The statistics' export and import: the whole progress as a file the player keeps and a code on
// the clipboard; an import read, shown as the changes it makes and stored only when the player says
// so; the last import undone.
#include "engine/engine.h"
#include "platform/services.h"
#include "screens/navigation_style.h"
#include "screens/saved_game.h"
#include "screens/stats_controller.h"
#include "screens/text_lines.h"
#include "services/music_singleton.h"

namespace bm {

namespace {
constexpr std::size_t kLineChars = 34;  // the dialogs' panels hold lines of this many
}  // namespace

bool StatsController::dialogOpen() const {
  return isActive(alertDialog) || isActive(importDialog);
}

void StatsController::tell(const std::string& message, bool failed) {
  nav::showAlert(alertDialog, alertText, wrapAtSpaces(message, kLineChars),
                 failed ? nav::kToastFailed : nav::kToastSuccess);
}

void StatsController::onExportClick() {
  MusicSingleton::PlayClickSound();
  const Services& s = services();
  if (!s.prefs) return;
  const std::string where = s.progress ? s.progress->keep(ProgressTransfer::exportText(*s.prefs)) : std::string();
  const bool copied = s.share && s.share->copyText(ProgressTransfer::exportCode(*s.prefs));
  if (where.empty() && !copied) {
    tell("The progress could not be saved.", true);
    return;
  }
  std::string said = where.empty() ? "" : "Progress saved to " + where + ".";
  if (copied) said += std::string(said.empty() ? "" : "\n") + "Its code is copied.";
  tell(said);
}

void StatsController::onImportClick() {
  MusicSingleton::PlayClickSound();
  if (!services().progress) return;
  // The answer may come at once or frames later (a browser's dialog); the screen may be gone.
  services().progress->ask([alive = alive_](const std::optional<std::string>& text) {
    if (*alive) (*alive)->onImportText(text);
  });
}

void StatsController::onImportText(const std::optional<std::string>& text) {
  const PreferenceStore* prefs = services().prefs;
  if (!text || !prefs) return;  // the player gave nothing
  const ProgressTransfer::Parsed parsed = ProgressTransfer::parse(*text);
  if (!parsed.ok()) {
    tell(parsed.error, true);
    return;
  }
  offered_ = parsed.values;
  std::string lines = "Replace your progress?";
  for (const std::string& line : ProgressTransfer::describeChanges(*prefs, parsed.values)) lines += "\n" + line;
  if (importText && importText->text()) importText->text()->text = lines;
  if (importDialog) importDialog->setActive(true);
}

void StatsController::onReplaceClick() {
  MusicSingleton::PlayClickSound();
  if (importDialog) importDialog->setActive(false);
  PreferenceStore* prefs = services().prefs;
  if (!offered_ || !prefs) return;
  ProgressTransfer::apply(*prefs, *offered_);
  offered_.reset();
  afterStoreChanged();
  tell("Progress imported.");
}

void StatsController::onCancelClick() {
  MusicSingleton::PlayClickSound();
  offered_.reset();
  if (importDialog) importDialog->setActive(false);
}

void StatsController::onUndoImportClick() {
  MusicSingleton::PlayClickSound();
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  const bool undone = ProgressTransfer::undoLastImport(*prefs);
  afterStoreChanged();
  tell(undone ? "The progress before the import is back." : "There is no import to undo.", !undone);
}

// What the store holds now is read again, as at the game's start.
void StatsController::afterStoreChanged() {
  reloadSavedState();
  showCounts();
}

}  // namespace bm
