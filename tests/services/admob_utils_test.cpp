/*
 * Follows the static advertising state in AdmobUtils through its three kinds of ad: interstitials
 * shown on every third leave action, one reused banner, and rewarded videos. Each test makes
 * AdmobUtils calls and then counts the SDK calls in the log. Time passes just when a test moves
 * the clock, and an ad's end reaches AdmobUtils once the SDK has ticked and the queue is drained.
 * The last two tests cover missing services and the store link.
 */
#include "services/admob_utils.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_services.h"
#include "services/rate_utils.h"
#include "support/game_world.h"

namespace bm {
namespace {

using namespace bm::testing;

// The advertising state against the headless SDK stand-in, on a clock the test moves.
struct Ads : ::testing::Test {
  CallLog log;
  MainThreadQueue queue;
  double clock = 0;
  // Declared after the log, queue and clock it uses, so it is destroyed before them.
  std::unique_ptr<HeadlessAds> sdk;
  Services services;

  // Swaps in an SDK with another behaviour. AdmobUtils is reset as well, because its static state
  // may still refer to ads of the previous SDK. The log is kept, so counts run on across a swap.
  void use(AdsMode mode) {
    sdk = std::make_unique<HeadlessAds>(log, [this] { return clock; }, queue, mode);
    services.ads = sdk.get();
    installServices(&services);
    AdmobUtils::resetToDefaults();
  }
  void SetUp() override { use(AdsMode::Loaded); }
  // The installed pointer refers to a member of this fixture and must be cleared before the
  // fixture is gone.
  void TearDown() override { installServices(nullptr); }
  // The player watches the ad until it closes itself; the close arrives between frames.
  void watchToTheEnd() {
    // The order matters: the tick has to see the later time before the close is queued, and the
    // drain then delivers it.
    clock += HeadlessAds::kShowSeconds;
    sdk->tick();
    queue.drain();
  }
  std::size_t count(const char* op) const { return callsOf(log.calls(), "ads", op).size(); }
};

// The count goes 0, 1, 2, and an action that finds it at 2 is the due one. It is the close, not
// the show, that sets it back to 0.
TEST_F(Ads, ThirdLeaveActionShowsAndClosingStartsTheCountAgain) {
  AdmobUtils::loadInterstitial();  // as the main menu does
  AdmobUtils::showInterstitialByPlayCount();
  AdmobUtils::showInterstitialByPlayCount();
  EXPECT_EQ(count("showInterstitial"), 0u);
  EXPECT_EQ(AdmobUtils::playCount, 2);
  AdmobUtils::showInterstitialByPlayCount();
  EXPECT_EQ(count("showInterstitial"), 1u);
  EXPECT_EQ(AdmobUtils::playCount, 2);  // unchanged until the ad is closed

  watchToTheEnd();
  EXPECT_EQ(AdmobUtils::playCount, 0);
  EXPECT_EQ(count("createInterstitial"), 2u);  // the next one is requested at once
  EXPECT_TRUE(AdmobUtils::isInterstitialLoaded());
  AdmobUtils::showInterstitialByPlayCount();
  AdmobUtils::showInterstitialByPlayCount();
  EXPECT_EQ(count("showInterstitial"), 1u);
  AdmobUtils::showInterstitialByPlayCount();
  EXPECT_EQ(count("showInterstitial"), 2u);
}

// The first two actions raise the count to 2. It stays there, so actions three, four and five are
// all due and each asks for a new ad.
TEST_F(Ads, AnAdThatNeverLoadsIsRequestedAgainOnEveryDueAction) {
  use(AdsMode::Never);
  AdmobUtils::loadInterstitial();
  for (int k = 0; k < 5; ++k) AdmobUtils::showInterstitialByPlayCount();
  EXPECT_EQ(count("showInterstitial"), 0u);
  EXPECT_EQ(count("createInterstitial"), 1u + 3u);  // actions three to five
  EXPECT_EQ(AdmobUtils::playCount, 2);
}

TEST_F(Ads, AFailureToShowIsSwallowed) {
  use(AdsMode::Failing);
  AdmobUtils::loadInterstitial();
  // Makes the very next action due without two leading calls.
  AdmobUtils::playCount = 2;
  EXPECT_NO_THROW(AdmobUtils::showInterstitialByPlayCount());
  EXPECT_EQ(count("showInterstitial"), 1u);
}

// The first call creates and loads the banner, and the other two show it again, hence two shows
// for three calls. Destroying it reaches the SDK as a hide.
TEST_F(Ads, OneBannerShownAgainOnLaterMenus) {
  for (int k = 0; k < 3; ++k) AdmobUtils::showAdmobBanner();
  EXPECT_EQ(count("createBanner"), 1u);
  EXPECT_EQ(count("loadBanner"), 1u);
  EXPECT_EQ(count("showBanner"), 2u);
  auto created = callsOf(log.calls(), "ads", "createBanner");
  EXPECT_EQ(created[0]["unit"], services.config.bannerUnitId);
  AdmobUtils::destroyBanner();
  EXPECT_EQ(count("hideBanner"), 1u);
}

TEST_F(Ads, ARewardedVideoIsAskedForAgainAsSoonAsItsShowHasEnded) {
  std::vector<AdsSdk::RewardedOutcome> outcomes;
  // The check runs inside the callback because the order is the point: the next video is requested
  // before the outcome is reported, so a caller may offer another one right there.
  auto record = [&](AdsSdk::RewardedOutcome o) {
    outcomes.push_back(o);
    EXPECT_TRUE(AdmobUtils::isRewardedLoaded());  // the next one came first
  };
  EXPECT_FALSE(AdmobUtils::showRewarded(record));  // none requested
  AdmobUtils::loadRewarded();
  EXPECT_EQ(callsOf(log.calls(), "ads", "createRewarded")[0]["unit"], services.config.rewardedUnitId);
  ASSERT_TRUE(AdmobUtils::showRewarded(record));
  EXPECT_FALSE(AdmobUtils::isRewardedLoaded());
  // The refused call must not keep its callback either: a single outcome is expected at the end.
  EXPECT_FALSE(AdmobUtils::showRewarded(record));  // one video at a time
  clock += HeadlessAds::kRewardedSeconds;
  sdk->tick();
  queue.drain();
  EXPECT_EQ(outcomes, std::vector<AdsSdk::RewardedOutcome>{AdsSdk::RewardedOutcome::Watched});
  EXPECT_EQ(count("createRewarded"), 2u);
}

TEST(AdsWithoutSdk, EveryCallIsHarmless) {
  Services none;
  installServices(&none);
  AdmobUtils::resetToDefaults();
  AdmobUtils::showAdmobBanner();
  AdmobUtils::loadInterstitial();
  // Four calls go past the third, due action, so the branch that would show an ad also runs
  // without an SDK.
  for (int k = 0; k < 4; ++k) AdmobUtils::showInterstitialByPlayCount();
  EXPECT_FALSE(AdmobUtils::isInterstitialLoaded());
  AdmobUtils::loadRewarded();
  EXPECT_FALSE(AdmobUtils::showRewarded([](AdsSdk::RewardedOutcome) { ADD_FAILURE(); }));
  RateUtils::Rate();
  installServices(nullptr);
}

TEST(StoreLink, RateOpensTheStorePage) {
  CallLog log;
  HeadlessUrlOpener url(log);
  Services s;
  s.url = &url;
  installServices(&s);
  RateUtils::Rate();
  RateUtils::Rate();
  auto opened = callsOf(log.calls(), "url", "open");
  ASSERT_EQ(opened.size(), 2u);
  for (const auto& c : opened) EXPECT_EQ(c["url"], "market://details?id=com.ottervane.brindlemoor");
  // Clears the pointer before the local services go out of scope.
  installServices(nullptr);
}

}  // namespace
}  // namespace bm
