/*
 * Keeps the ad handles and the count of leave actions for the whole process and passes requests on
 * to the SDK. Interstitials run in a cycle: one is requested, shown once the count has reached 2,
 * and its closed event clears the count and requests the next. A rewarded video likewise requests
 * its successor when its outcome arrives.
 */
#include "services/admob_utils.h"

#include <exception>

namespace bm {

AdsSdk::Handle AdmobUtils::bannerView = 0;
AdsSdk::Handle AdmobUtils::interstitial = 0;
std::int32_t AdmobUtils::playCount = 0;
AdsSdk::Handle AdmobUtils::rewarded = 0;

void AdmobUtils::showAdmobBanner() {
  AdsSdk* ads = services().ads;
  if (!ads) return;
  if (bannerView != 0)
    ads->showBanner(bannerView);
  else
    _showAdmobBanner();
}

// Relies on showAdmobBanner having checked that there is an SDK; the stored handle makes later
// calls show this banner again.
void AdmobUtils::_showAdmobBanner() {
  AdsSdk* ads = services().ads;
  bannerView = ads->createBanner(services().config.bannerUnitId);
  ads->loadBanner(bannerView);
}

void AdmobUtils::destroyBanner() {
  if (AdsSdk* ads = services().ads; ads && bannerView != 0) ads->hideBanner(bannerView);
}

void AdmobUtils::loadInterstitial() {
  AdsSdk* ads = services().ads;
  if (!ads) return;
  interstitial = ads->createInterstitial(services().config.interstitialUnitId);
  ads->loadInterstitial(interstitial);
  // Each new handle gets its own closed handler, which keeps the cycle going.
  ads->onClosed(interstitial, [] { HandleAdClosed(); });
}

bool AdmobUtils::isInterstitialLoaded() {
  AdsSdk* ads = services().ads;
  if (!ads || interstitial == 0) return false;
  return ads->isLoaded(interstitial);
}

// When nothing is loaded, this call shows nothing and only requests an ad for a later one.
void AdmobUtils::showInterstitial() {
  AdsSdk* ads = services().ads;
  if (!ads) return;
  if (isInterstitialLoaded())
    ads->showInterstitial(interstitial);
  else
    loadInterstitial();
}

void AdmobUtils::showInterstitialByPlayCount() {
  // From 0, two leave actions raise the count to 2 and the third tries to show. The count then
  // stays at 2, so further leave actions try again until an ad has closed.
  if (playCount >= 2) {
    // A failure of the SDK never keeps the player from leaving the screen.
    try {
      showInterstitial();
    } catch (const std::exception&) {
    }
  } else {
    ++playCount;
  }
}

void AdmobUtils::HandleAdClosed() {
  playCount = 0;
  loadInterstitial();
}

void AdmobUtils::loadRewarded() {
  AdsSdk* ads = services().ads;
  if (!ads) return;
  rewarded = ads->createRewarded(services().config.rewardedUnitId);
  ads->loadRewarded(rewarded);
}

bool AdmobUtils::isRewardedLoaded() {
  AdsSdk* ads = services().ads;
  return ads && rewarded != 0 && ads->isRewardedLoaded(rewarded);
}

bool AdmobUtils::showRewarded(std::function<void(AdsSdk::RewardedOutcome)> done) {
  if (!isRewardedLoaded()) return false;
  // A video shows once: the next one is asked for as soon as this one has ended.
  services().ads->showRewarded(rewarded, [done = std::move(done)](AdsSdk::RewardedOutcome outcome) {
    loadRewarded();
    if (done) done(outcome);
  });
  return true;
}

void AdmobUtils::resetToDefaults() {
  bannerView = 0;
  interstitial = 0;
  playCount = 0;
  rewarded = 0;
}

}  // namespace bm
