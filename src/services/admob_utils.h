#pragma once
// The advertising state of the process: one bottom banner, and interstitials shown on
// leave actions from the third counted one on, until one has been shown and closed;
// and the rewarded video that the pack selection offers in its unlock dialog.
// Reaches the SDK through services().ads; without one every call does nothing.
#include <cstdint>
#include <functional>

#include "platform/services.h"

namespace bm {

class AdmobUtils {
 public:
  static AdsSdk::Handle bannerView;    // 0: none yet
  static AdsSdk::Handle interstitial;  // the one most recently requested; 0: none
  static std::int32_t playCount;       // leave actions since the last closed interstitial
  static AdsSdk::Handle rewarded;      // the rewarded video most recently requested; 0: none

  static void showAdmobBanner();
  static void destroyBanner();  // hides it; no screen calls it
  static void loadInterstitial();
  static bool isInterstitialLoaded();
  static void showInterstitial();
  // Counts a leave action; from a count of 2 on, tries to show an interstitial instead.
  static void showInterstitialByPlayCount();
  // The closed event of an interstitial.
  static void HandleAdClosed();

  static void loadRewarded();
  static bool isRewardedLoaded();
  // Shows the loaded rewarded video; `done` gets its outcome between frames, after the next
  // video has been requested. False (and `done` never runs) when none is loaded.
  static bool showRewarded(std::function<void(AdsSdk::RewardedOutcome)> done);

  // Back to the state of a fresh process (tests that start several games in one process).
  static void resetToDefaults();

 private:
  static void _showAdmobBanner();
};

}  // namespace bm
