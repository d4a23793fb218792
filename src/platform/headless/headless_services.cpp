/*
 * Stands in for the device's services by writing the calls that act to a shared CallLog and faking
 * just enough state for the game to carry on. Queries such as isPlaying() and isLoaded(), and the
 * registration in onClosed(), leave no entry. Sounds and adverts store an end time taken from the
 * injected clock and compare the clock with it later, so no timer or thread is involved. A shown
 * advert stays up until tick() finds its time over, or back() ends a rewarded video; the handler
 * is then posted to the main thread queue.
 */
#include "platform/headless/headless_services.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

namespace bm {

using nlohmann::ordered_json;

double headlessClipLength(const std::string& clip) {
  static const std::map<std::string, double> lengths = {
      {"click", 0.1}, {"lock", 0.1}, {"shutter", 0.4}, {"success", 1.0}, {"music", 60.0}};
  auto it = lengths.find(clip);
  return it == lengths.end() ? 0.5 : it->second;
}

int HeadlessAudio::play(const std::string& clip, bool loop, float /*volume*/) {
  log_.add({{"service", "sound"}, {"op", "play"}, {"clip", clip}});
  const bool endless = loop || clip == "music";
  // A click started at clock 2.0 gets endsAt 2.1, so isPlaying() is true at 2.05 and false from
  // 2.1 on. Infinity lets the same comparison serve an endless clip.
  const double endsAt =
      endless ? std::numeric_limits<double>::infinity() : clock_() + headlessClipLength(clip);
  // Voice numbers are not reused, so a stop() with an old number cannot hit a newer sound.
  const int voice = next_++;
  voices_[voice] = {clip, endsAt};
  return voice;
}

void HeadlessAudio::stop(int voice) {
  auto it = voices_.find(voice);
  // An unknown or already stopped voice is ignored without a log entry. A clip that ran out by
  // itself stays in the map, so stopping it later is still logged.
  if (it == voices_.end()) return;
  log_.add({{"service", "sound"}, {"op", "stop"}, {"clip", it->second.clip}});
  voices_.erase(it);
}

bool HeadlessAudio::isPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && clock_() < it->second.endsAt;
}

void HeadlessUrlOpener::open(const std::string& url) {
  log_.add({{"service", "url"}, {"op", "open"}, {"url", url}});
}

void HeadlessAppControl::quit() {
  log_.add({{"service", "app"}, {"op", "quit"}});
  // Only raises a flag; the run goes on until a caller of quitRequested() acts on it.
  quit_ = true;
}

void HeadlessVibrator::vibrate(int milliseconds) {
  log_.add({{"service", "vibrator"}, {"op", "vibrate"}, {"ms", milliseconds}});
}

void HeadlessShareSheet::share(const std::string& file, const std::string& mime,
                               const std::string& subject, const std::string& text) {
  log_.add({{"service", "share"},
            {"op", "share"},
            {"file", file},
            {"mime", mime},
            {"subject", subject},
            {"text", text}});
}

void HeadlessShareSheet::shareLink(const std::string& subject, const std::string& text, const std::string& url) {
  log_.add({{"service", "share"}, {"op", "shareLink"}, {"subject", subject}, {"text", text}, {"url", url}});
}

// Headless there is no share sheet: a result goes to the clipboard, as on a device without one.
ShareSheet::Passed HeadlessShareSheet::shareResult(const std::string& subject, const std::string& text,
                                                  const std::string& url) {
  log_.add({{"service", "share"}, {"op", "shareResult"}, {"subject", subject}, {"text", text}, {"url", url}});
  return Passed::Copied;
}

bool HeadlessShareSheet::copyText(const std::string& text) {
  log_.add({{"service", "share"}, {"op", "copyText"}, {"text", text}});
  return true;
}

std::string HeadlessProgressFiles::path() const { return (std::filesystem::path(folder_) / "progress.json").string(); }

std::string HeadlessProgressFiles::keep(const std::string& text) {
  std::ofstream out(path(), std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the test brings out errors of buffered writes. A failed open leaves the stream
  // failed too, so both cases return an empty path.
  const bool kept = bool(out.flush());
  log_.add({{"service", "progress"}, {"op", "keep"}, {"path", kept ? path() : ""}});
  return kept ? path() : std::string();
}

void HeadlessProgressFiles::ask(std::function<void(std::optional<std::string>)> done) {
  std::ifstream in(path(), std::ios::binary);
  log_.add({{"service", "progress"}, {"op", "ask"}, {"given", bool(in)}});
  // The answer comes before ask() returns, not through a queue. A missing file gives nullopt,
  // while an empty file gives an empty string.
  if (!in) {
    done(std::nullopt);
    return;
  }
  done(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
}

void HeadlessLog::line(const std::string& text) {
  log_.add({{"service", "log"}, {"text", text}});
  if (echo_) echo_->line(text);
}

bool HeadlessCapture::capturePng(const std::string& path) {
  // With no painter the capture counts as failed: it is logged with ok false and nothing is
  // thrown.
  const bool ok = painter_ ? painter_(path) : false;
  log_.add({{"service", "capture"}, {"op", "capturePng"}, {"file", path}, {"ok", ok}});
  return ok;
}

void HeadlessAds::record(const char* op, Handle h) {
  log_.add({{"service", "ads"}, {"op", op}, {"handle", h}});
}

AdsSdk::Handle HeadlessAds::createBanner(const std::string& unitId) {
  // Banners, interstitials and rewarded videos draw handles from one counter that starts at 1,
  // which leaves 0 free to mean that nothing is showing.
  const Handle h = next_++;
  log_.add({{"service", "ads"}, {"op", "createBanner"}, {"unit", unitId}, {"handle", h}});
  return h;
}

void HeadlessAds::loadBanner(Handle banner) {
  record("loadBanner", banner);
  bannerVisible_ = true;  // a loaded banner shows until it is hidden, as the real SDK's does
}

void HeadlessAds::showBanner(Handle banner) {
  record("showBanner", banner);
  bannerVisible_ = true;
}

void HeadlessAds::hideBanner(Handle banner) {
  record("hideBanner", banner);
  bannerVisible_ = false;
}

AdsSdk::Handle HeadlessAds::createInterstitial(const std::string& unitId) {
  const Handle h = next_++;
  loaded_[h] = false;
  log_.add({{"service", "ads"}, {"op", "createInterstitial"}, {"unit", unitId}, {"handle", h}});
  return h;
}

void HeadlessAds::loadInterstitial(Handle interstitial) {
  record("loadInterstitial", interstitial);
  // The count() test keeps an unknown handle from being added to the map by operator[]. Under
  // Failing the load still succeeds, so the failure appears only at the show.
  if (mode_ != AdsMode::Never && loaded_.count(interstitial)) loaded_[interstitial] = true;
}

bool HeadlessAds::isLoaded(Handle interstitial) const {
  auto it = loaded_.find(interstitial);
  return it != loaded_.end() && it->second;
}

void HeadlessAds::showInterstitial(Handle interstitial) {
  record("showInterstitial", interstitial);
  // All three checks come before any state changes, so a show that throws leaves the
  // interstitial's loaded flag as it was. The attempt itself is already in the log.
  if (mode_ == AdsMode::Failing) throw std::runtime_error("interstitial failed to show");
  if (!isLoaded(interstitial)) throw std::runtime_error("interstitial is not loaded");
  if (shown_ != 0) throw std::runtime_error("an interstitial is already showing");
  loaded_[interstitial] = false;  // an interstitial shows once
  shown_ = interstitial;
  // Shown at clock 10.0, it closes in the first tick() that sees 11.0 or later.
  closesAt_ = clock_() + kShowSeconds;
}

void HeadlessAds::onClosed(Handle interstitial, std::function<void()> handler) {
  // One handler per handle: a second registration replaces the first, and the handler stays for
  // later shows of the same handle.
  handlers_[interstitial] = std::move(handler);
}

AdsSdk::Handle HeadlessAds::createRewarded(const std::string& unitId) {
  const Handle h = next_++;
  rewardedLoaded_[h] = false;
  log_.add({{"service", "ads"}, {"op", "createRewarded"}, {"unit", unitId}, {"handle", h}});
  return h;
}

void HeadlessAds::loadRewarded(Handle rewarded) {
  record("loadRewarded", rewarded);
  if (mode_ != AdsMode::Never && rewardedLoaded_.count(rewarded)) rewardedLoaded_[rewarded] = true;
}

bool HeadlessAds::isRewardedLoaded(Handle rewarded) const {
  auto it = rewardedLoaded_.find(rewarded);
  return it != rewardedLoaded_.end() && it->second;
}

void HeadlessAds::showRewarded(Handle rewarded, std::function<void(RewardedOutcome)> done) {
  record("showRewarded", rewarded);
  // Read before the flag is cleared, because the failure test below needs the earlier value.
  const bool loaded = isRewardedLoaded(rewarded);
  if (loaded) rewardedLoaded_[rewarded] = false;  // a video is used up by its show, failed or not
  // Failure is reported through `done` instead of an exception. A request made while another video
  // runs fails without disturbing the running one.
  if (mode_ == AdsMode::Failing || !loaded || rewardedShown_ != 0) {
    endRewarded(rewarded, std::move(done), RewardedOutcome::Failed);
    return;
  }
  rewardedShown_ = rewarded;
  rewardedEndsAt_ = clock_() + kRewardedSeconds;
  rewardedDone_ = std::move(done);
}

void HeadlessAds::endRewarded(Handle h, std::function<void(RewardedOutcome)> done, RewardedOutcome outcome) {
  log_.add({{"service", "ads"}, {"op", "rewardedOutcome"}, {"handle", h}, {"outcome", rewardedOutcomeName(outcome)}});
  // Posting keeps `done` from running inside showRewarded() or back(). An empty `done` is allowed,
  // and then the outcome is only logged.
  if (done) queue_.post([done = std::move(done), outcome] { done(outcome); });
}

bool HeadlessAds::back() {
  // Only a rewarded video reacts to the back key; with just an interstitial showing, this returns
  // false.
  if (rewardedShown_ == 0) return false;
  const Handle h = std::exchange(rewardedShown_, 0);
  endRewarded(h, std::exchange(rewardedDone_, {}), RewardedOutcome::ClosedEarly);
  return true;
}

void HeadlessAds::tick() {
  if (rewardedShown_ != 0 && clock_() >= rewardedEndsAt_) {
    // The slot is emptied before the callback is posted, so a callback that shows another video
    // finds it free.
    const Handle h = std::exchange(rewardedShown_, 0);
    endRewarded(h, std::exchange(rewardedDone_, {}), RewardedOutcome::Watched);
  }
  // This early return concerns the interstitial only, which is why the rewarded video is handled
  // above it; both can close in one tick.
  if (shown_ == 0 || clock_() < closesAt_) return;
  const Handle h = shown_;
  shown_ = 0;
  record("closed", h);
  auto it = handlers_.find(h);
  if (it != handlers_.end() && it->second) queue_.post(it->second);
}

}  // namespace bm
