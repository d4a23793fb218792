#pragma once
// A rewarded video watched to the end unlocks the pack of the unlock dialog it was
// started from, as the fifth invited friend would; closed early or failed, it only
// tells the player so.
//
// Process-wide, like the invite flow: an outcome that arrives after the pack selection
// has been left still stores the unlock, but touches no object of the screen that is gone.
#include <cstdint>

#include "platform/services.h"
#include "services/invite_flow.h"
#include "services/screen_slot.h"

namespace bm {

// The pack selection as the invite flow sees it, and closing the unlock dialog once its
// pack is open.
class RewardedScreen : public InviteScreen {
 public:
  virtual void closeUnlockDialog() = 0;
};

class RewardedUnlock {
 public:
  static constexpr const char* kClosedEarly = "Watch the whole video\nto unlock";
  static constexpr const char* kNotAvailable = "Video not available\nTry again later";

  static RewardedUnlock& instance();

  // The pack selection screen registers itself when it starts and leaves when it ends.
  void attach(RewardedScreen& screen) { screen_.attach(screen); }
  void detach(RewardedScreen& screen) { screen_.detach(screen); }

  // Shows the loaded video for the pack of the registered screen's unlock dialog; the
  // dialog's buttons take no presses until the outcome. False when no video is loaded.
  bool watch();

 private:
  void onOutcome(std::uint64_t screenId, int pack, AdsSdk::RewardedOutcome outcome);

  ScreenSlot<RewardedScreen> screen_;
};

}  // namespace bm
