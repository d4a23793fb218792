/*
 * Plays a rewarded video and turns its outcome into an unlock or an explanation. The press
 * captures the screen's registration number and the pack, so the outcome can unlock the pack
 * without the screen and touches the screen only while that registration lasts.
 */
#include "services/rewarded_unlock.h"

#include <string>

#include "services/admob_utils.h"
#include "services/pack_unlock.h"

namespace bm {

RewardedUnlock& RewardedUnlock::instance() {
  static RewardedUnlock unlock;
  return unlock;
}

bool RewardedUnlock::watch() {
  RewardedScreen* screen = screen_.current();
  if (!screen) return false;
  const std::uint64_t id = screen_.id();
  // The pack is the dialog's at the press: the screen may be gone when the answer comes.
  const int pack = screen->unlockDialogPack();
  if (!AdmobUtils::showRewarded([this, id, pack](AdsSdk::RewardedOutcome o) { onOutcome(id, pack, o); }))
    return false;
  // Reached only once the video was accepted; after a refusal the buttons stay as they were.
  screen->setDialogButtonsEnabled(false);
  return true;
}

void RewardedUnlock::onOutcome(std::uint64_t screenId, int pack, AdsSdk::RewardedOutcome outcome) {
  RewardedScreen* screen = screen_.of(screenId);
  // Comes before the outcome is examined, so every outcome gives the buttons back.
  if (screen) screen->setDialogButtonsEnabled(true);

  std::string message;
  if (outcome == AdsSdk::RewardedOutcome::Watched) {
    message = unlockPack(pack);
    if (screen) {
      screen->closeUnlockDialog();
      // Any nonzero pack becomes 1, matching how unlockPack chooses.
      screen->showUnlocked(pack != 0 ? 1 : 0);
      screen->ToastSuccess(message);
    }
  } else {
    message = outcome == AdsSdk::RewardedOutcome::ClosedEarly ? kClosedEarly : kNotAvailable;
    if (screen) screen->ToastFailed(message);
  }
  if (!screen) {
    if (auto* log = services().log) log->line("Rewarded video result after the pack selection was left: " + message);
  }
}

}  // namespace bm
