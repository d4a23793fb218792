#include "platform/headless/headless_services.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bm {
namespace {

using nlohmann::ordered_json;

// Shared by all the tests here, under several alias names. gtest builds a fresh one for each test,
// so time restarts at 0 with an empty log.
struct Clocked : ::testing::Test {
  double now = 0;
  CallLog log;
  MainThreadQueue queue;
  // Reads the member at each call, so assigning now is enough to move time for a service already
  // built.
  GameClock clock = [this] { return now; };
};

using HeadlessAudioTest = Clocked;

TEST_F(HeadlessAudioTest, EffectsEndAfterTheirLengthLoopsAndMusicPlayUntilStopped) {
  HeadlessAudio audio(log, clock);
  const int click = audio.play("click", false, 1);
  const int success = audio.play("success", false, 1);
  // Passed as not looping, yet still playing at 1000 below: this clip does not end by itself as
  // the effects do.
  const int music = audio.play("music", false, 1);
  const int loop = audio.play("click", true, 1);
  // Every play gets its own handle, even for the same clip.
  EXPECT_NE(click, loop);
  now = 0.099;
  EXPECT_TRUE(audio.isPlaying(click));
  // The click lasts 0.1 seconds and its end is exclusive: still playing at 0.099, over at exactly
  // 0.1.
  now = 0.1;
  EXPECT_FALSE(audio.isPlaying(click));
  EXPECT_TRUE(audio.isPlaying(success));
  now = 1000;
  EXPECT_FALSE(audio.isPlaying(success));
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_TRUE(audio.isPlaying(loop));
  audio.stop(music);
  audio.stop(music);  // a second stop is not a call on a voice
  EXPECT_FALSE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(-1));
  // Four plays and one stop. Effects that run out by themselves leave no entry.
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log.calls()[0], (ordered_json{{"service", "sound"}, {"op", "play"}, {"clip", "click"}}));
  EXPECT_EQ(log.calls()[4], (ordered_json{{"service", "sound"}, {"op", "stop"}, {"clip", "music"}}));
}

TEST_F(Clocked, SimpleServicesRecordTheirCalls) {
  HeadlessUrlOpener url(log);
  HeadlessAppControl app(log);
  HeadlessShareSheet share(log);
  HeadlessLog lines(log);
  url.open("market://details?id=x");
  share.share("/tmp/a.png", "image/*", "Game X", "Link: y");
  lines.line("hello");
  EXPECT_FALSE(app.quitRequested());
  app.quit();
  EXPECT_TRUE(app.quitRequested());
  // Comparing the whole array also checks the order across services, since all four write to the
  // same log. Asking whether a quit was requested records nothing.
  EXPECT_EQ(log.calls(), ordered_json::parse(R"([
    {"service":"url","op":"open","url":"market://details?id=x"},
    {"service":"share","op":"share","file":"/tmp/a.png","mime":"image/*","subject":"Game X","text":"Link: y"},
    {"service":"log","text":"hello"},
    {"service":"app","op":"quit"}])"));
}

using HeadlessAdsTest = Clocked;

TEST_F(HeadlessAdsTest, LoadedInterstitialShowsThenClosesAfterOneSecondBetweenFrames) {
  HeadlessAds ads(log, clock, queue, AdsMode::Loaded);
  int closed = 0;
  const auto h = ads.createInterstitial("unit");
  EXPECT_FALSE(ads.isLoaded(h));
  ads.loadInterstitial(h);
  ads.onClosed(h, [&] { ++closed; });
  EXPECT_TRUE(ads.isLoaded(h));
  // Shown at 2.0 and lasting one second, the ad is due to close at 3.0, so the tick at 2.9 must do
  // nothing.
  now = 2.0;
  ads.showInterstitial(h);
  EXPECT_TRUE(ads.showing());
  EXPECT_FALSE(ads.isLoaded(h));  // an interstitial shows once
  now = 2.9;
  ads.tick();
  queue.drain();
  EXPECT_EQ(closed, 0);
  now = 3.0;
  ads.tick();
  EXPECT_EQ(closed, 0);  // the handler waits for the main thread's next drain
  queue.drain();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.showing());
  // A further tick after the close must not queue the handler again.
  ads.tick();
  queue.drain();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(log.calls().back(), (ordered_json{{"service", "ads"}, {"op", "closed"}, {"handle", h}}));
}

// The two modes break at different points: Never does not finish loading, while Failing loads
// normally and throws only when shown, without leaving an ad on screen.
TEST_F(HeadlessAdsTest, NeverLoadsAndFailingThrows) {
  HeadlessAds never(log, clock, queue, AdsMode::Never);
  auto h = never.createInterstitial("unit");
  never.loadInterstitial(h);
  EXPECT_FALSE(never.isLoaded(h));
  EXPECT_THROW(never.showInterstitial(h), std::runtime_error);

  HeadlessAds failing(log, clock, queue, AdsMode::Failing);
  h = failing.createInterstitial("unit");
  failing.loadInterstitial(h);
  EXPECT_TRUE(failing.isLoaded(h));
  EXPECT_THROW(failing.showInterstitial(h), std::runtime_error);
  EXPECT_FALSE(failing.showing());
}

TEST_F(HeadlessAdsTest, RewardedVideoEndsOnceWithItsOutcomeBetweenFrames) {
  using Outcome = AdsSdk::RewardedOutcome;
  struct Case {
    AdsMode mode;
    bool closeAt2s;  // the back key while it plays
    bool loads;
    Outcome outcome;
    double endsAt;  // game clock of the recorded outcome
  };
  // Shown at 10, a video watched to the end takes 5 seconds and finishes at 15, while the back key
  // at frame 120 ends it at 10 + 120 / 60 = 12. Both failures are reported at once, in frame 0.
  // Unlike an interstitial, a video that is not loaded reports Failed instead of throwing.
  const Case cases[] = {
      {AdsMode::Loaded, false, true, Outcome::Watched, 15.0},
      {AdsMode::Loaded, true, true, Outcome::ClosedEarly, 12.0},
      {AdsMode::Failing, false, true, Outcome::Failed, 10.0},
      {AdsMode::Never, false, false, Outcome::Failed, 10.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << (c.closeAt2s ? ", closed" : ""));
    // The cases share one log, and the checks below index it from 0.
    log.clear();
    HeadlessAds ads(log, clock, queue, c.mode);
    std::vector<Outcome> outcomes;
    now = 9;
    const auto h = ads.createRewarded("rewarded-unit");
    ads.loadRewarded(h);
    EXPECT_EQ(ads.isRewardedLoaded(h), c.loads);
    now = 10;
    ads.showRewarded(h, [&](Outcome o) { outcomes.push_back(o); });
    EXPECT_FALSE(ads.isRewardedLoaded(h));  // a video shows once
    double endedAt = -1;
    // The limit of 360 frames reaches 16.0, a second past the longest case, so a missing outcome
    // fails the test instead of hanging it.
    for (int frame = 0; frame <= 6 * 60 && outcomes.empty(); ++frame) {
      now = 10 + frame / 60.0;
      if (c.closeAt2s && frame == 120) {
        // True means the ad used up the key, so the game should not see it.
        EXPECT_TRUE(ads.back());
      }
      ads.tick();
      queue.drain();
      if (!outcomes.empty()) endedAt = now;
    }
    EXPECT_EQ(outcomes, std::vector<Outcome>{c.outcome});
    // endedAt stays -1 if no outcome came, which fails here. The tolerance absorbs rounding in
    // frame / 60.0.
    EXPECT_NEAR(endedAt, c.endsAt, 1e-9);
    EXPECT_FALSE(ads.rewardedShowing());
    EXPECT_FALSE(ads.back());  // nothing left to close: the game gets the key
    std::vector<std::string> ops;
    for (const auto& call : log.calls()) ops.push_back(call["op"]);
    EXPECT_EQ(ops, (std::vector<std::string>{"createRewarded", "loadRewarded", "showRewarded", "rewardedOutcome"}));
    EXPECT_EQ(log.calls()[0]["unit"], "rewarded-unit");
    EXPECT_EQ(log.calls()[3], (ordered_json{{"service", "ads"}, {"op", "rewardedOutcome"}, {"handle", h},
                                            {"outcome", rewardedOutcomeName(c.outcome)}}));
  }
}

TEST_F(HeadlessAdsTest, BannerCallsAreRecorded) {
  HeadlessAds ads(log, clock, queue, AdsMode::Loaded);
  const auto b = ads.createBanner("banner-unit");
  EXPECT_FALSE(ads.bannerVisible());
  ads.loadBanner(b);
  // No showBanner is needed after loading; hide and show then switch the banner without loading it
  // again.
  EXPECT_TRUE(ads.bannerVisible());  // shows once loaded
  ads.hideBanner(b);
  EXPECT_FALSE(ads.bannerVisible());
  ads.showBanner(b);
  EXPECT_TRUE(ads.bannerVisible());
  std::vector<std::string> ops;
  for (const auto& c : log.calls()) ops.push_back(c["op"]);
  EXPECT_EQ(ops, (std::vector<std::string>{"createBanner", "loadBanner", "hideBanner", "showBanner"}));
  EXPECT_EQ(log.calls()[0]["unit"], "banner-unit");
}

}  // namespace
}  // namespace bm
