/*
 * Exercises the desktop side of link opening, ads, sharing, progress files and sound. Outside
 * effects such as the clock, the clipboard, starting a program and logging are passed in as
 * functions or small classes, so a test can fake or record them. Results meant for the game wait
 * in a MainThreadQueue, and tests look both before and after drain() to pin down when they arrive.
 * Tests that read files back first clear a temporary folder, so leftovers cannot change the
 * outcome. The sound tests choose SDL's audio driver through the environment, which has to happen
 * before the device opens.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "driver/test_scene.h"
#include "platform/link_address.h"
#include "platform/sdl/ads_standin.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/posix/progress_folder.h"
#include "platform/posix/share_folder.h"
#include "platform/main_thread_queue.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/posix/url_opener.h"
#include "support/temp_path.h"

namespace bm {
namespace {

namespace fs = std::filesystem;

// Runs each address through an opener whose spawn function records the arguments and reports
// success. An accepted address must give one spawn and no log line, a refused one no spawn and one
// log line, so nothing is dropped without a trace.
TEST(DesktopLinks, KnownSchemesOpenAndOthersAreRefused) {
  struct Case {
    const char* url;
    const char* opened;  // null: refused
  };
  // The refusals include addresses that begin like good ones: a space or a line break after a
  // valid host, a known scheme with nothing behind it, and a leading dash that a program could
  // read as an option. A market address is accepted only in the forms details and search.
  const Case cases[] = {
      {"https://example.com/a?b=c", "https://example.com/a?b=c"},
      {"http://example.com", "http://example.com"},
      {"HTTPS://example.com", "HTTPS://example.com"},
      {"market://details?id=com.ottervane.brindlemoor",
       "https://play.google.com/store/apps/details?id=com.ottervane.brindlemoor"},
      {"market://search?q=pub:XXX", "https://play.google.com/store/search?q=pub:XXX"},
      {"market://other?x=1", nullptr},
      {"file:///etc/passwd", nullptr},
      {"javascript:alert(1)", nullptr},
      {"-e https://x", nullptr},
      {"https://example.com/a b", nullptr},
      {"https://example.com/\n--help", nullptr},
      {"https:", nullptr},
      {"no scheme", nullptr},
      {"", nullptr},
      {"javascript:\x1b[2J\x1b]0;owned\x07", nullptr},
  };
  const std::string huge = "javascript:" + std::string(200000, 'a');
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::string> logged;
    DesktopUrlOpener opener(
        "play.google.com", [&](const std::string& l) { logged.push_back(l); },
        [&](const std::vector<std::string>& argv) {
          spawned.push_back(argv);
          return true;
        });
    opener.open(c.url);
    if (c.opened) {
      ASSERT_EQ(spawned.size(), 1u) << c.url;
      // The address is an argument of its own and no shell command line is built, so characters
      // such as ? and & need no quoting.
      EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", c.opened}));
      EXPECT_TRUE(logged.empty());
    } else {
      EXPECT_TRUE(spawned.empty()) << c.url;
      ASSERT_EQ(logged.size(), 1u) << c.url;
      EXPECT_NE(logged[0].find("refused"), std::string::npos);
      // Outside text goes into the log escaped and bounded.
      EXPECT_EQ(logged[0].find('\x1b'), std::string::npos) << logged[0];
    }
  }
  // The oversized address has a test of its own because the log must shorten it and still tell its
  // true length.
  std::vector<std::string> logged;
  DesktopUrlOpener opener("h", [&](const std::string& l) { logged.push_back(l); },
                          [](const std::vector<std::string>&) { return true; });
  opener.open(huge);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_LT(logged[0].size(), 400u);
  // "javascript:" is 11 bytes and 200000 follow, hence 200011: the size reported is the one before
  // shortening.
  EXPECT_NE(logged[0].find("(200011 bytes)"), std::string::npos) << logged[0];
}

// The same market address leads to whatever host is passed in, while the path /store/apps/details
// and the query stay as they are.
TEST(DesktopLinks, StoreHostComesFromTheConfiguration) {
  EXPECT_EQ(linkAddress("market://details?id=x", "store.example"), "https://store.example/store/apps/details?id=x");
}

// The address is acceptable here, but the spawn function returns false. That is a different
// failure from a refusal and has its own wording in the log.
TEST(DesktopLinks, AnOpenerThatCannotStartIsLogged) {
  std::vector<std::string> logged;
  DesktopUrlOpener opener(
      "h", [&](const std::string& l) { logged.push_back(l); }, [](const std::vector<std::string>&) { return false; });
  opener.open("https://example.com");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("could not start"), std::string::npos);
}

// The clock is the variable now, so a second passes by assignment and the test never sleeps.
// Loading is requested at 10 and counts as done at 11.
TEST(AdsStandin, InterstitialLoadsAfterASecondAndTakesInputUntilClosed) {
  double now = 10;
  MainThreadQueue queue;
  AdsStandin ads(queue, [&] { return now; });
  int closed = 0;
  const auto h = ads.createInterstitial("unit");
  ads.loadInterstitial(h);
  ads.onClosed(h, [&] { ++closed; });
  EXPECT_FALSE(ads.isLoaded(h));
  // Showing too early is an error for an interstitial, whereas a rewarded video shown too early
  // reports Failed to its callback.
  EXPECT_THROW(ads.showInterstitial(h), std::runtime_error);
  now = 11;
  EXPECT_TRUE(ads.isLoaded(h));
  ads.showInterstitial(h);
  EXPECT_TRUE(ads.showing());
  EXPECT_TRUE(ads.dirty());
  // 540x960 window at scale 1: every press is taken, only the "x" closes.
  EXPECT_TRUE(ads.pointer(270, 480, true, 540, 960, 1));
  EXPECT_TRUE(ads.showing());
  // The button's place is asked for instead of written down, so the test follows a change of
  // layout; the press goes to its centre.
  const SDL_FRect x = ads.closeButton(540, 1);
  EXPECT_TRUE(ads.pointer(x.x + x.w / 2, x.y + x.h / 2, true, 540, 960, 1));
  EXPECT_FALSE(ads.showing());
  EXPECT_EQ(closed, 0);  // delivered on the main thread, between frames
  queue.drain();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads.isLoaded(h));  // shown once
  // With the ad gone the press is no longer taken, so it is left for the game.
  EXPECT_FALSE(ads.pointer(270, 480, true, 540, 960, 1));
}

// The banner's strip is 50 points at the bottom. In a 960-pixel window at scale 1 it starts at
// 910, so 940 is inside and 900 above. At scale 2 it is 100 of 1920 pixels and starts at 1820, so
// 1830 is inside and 1810 above.
TEST(AdsStandin, BackKeyClosesAnInterstitialAndTheBannerTakesItsStrip) {
  double now = 0;
  MainThreadQueue queue;
  AdsStandin ads(queue, [&] { return now; });
  // With no ad up the key is not taken, which leaves it to the game.
  EXPECT_FALSE(ads.back());
  const auto b = ads.createBanner("b");
  EXPECT_FALSE(ads.pointer(100, 940, true, 540, 960, 1));  // nothing there before it loads
  ads.loadBanner(b);
  EXPECT_TRUE(ads.pointer(100, 940, true, 540, 960, 1));   // inside the 50-point strip
  EXPECT_FALSE(ads.pointer(100, 900, true, 540, 960, 1));  // above it
  EXPECT_TRUE(ads.pointer(100, 1830, true, 1080, 1920, 2));   // high-DPI: the strip is 100 pixels
  EXPECT_FALSE(ads.pointer(100, 1810, true, 1080, 1920, 2));
  const auto h = ads.createInterstitial("i");
  ads.loadInterstitial(h);
  // Well past the second that loading takes; the interstitial would otherwise throw when shown.
  now = 5;
  ads.showInterstitial(h);
  EXPECT_TRUE(ads.back());
  EXPECT_FALSE(ads.showing());
}

TEST(AdsStandin, RewardedVideoCountsDownFiveSecondsAndEndsWatchedOrClosedEarly) {
  using Outcome = AdsSdk::RewardedOutcome;
  enum class End { Countdown, CloseButton, BackKey };
  const std::pair<End, Outcome> cases[] = {
      {End::Countdown, Outcome::Watched}, {End::CloseButton, Outcome::ClosedEarly}, {End::BackKey, Outcome::ClosedEarly}};
  for (const auto& [end, expected] : cases) {
    SCOPED_TRACE(int(end));
    double now = 10;
    MainThreadQueue queue;
    AdsStandin ads(queue, [&] { return now; });
    std::vector<Outcome> outcomes;
    auto record = [&](Outcome o) { outcomes.push_back(o); };
    const auto h = ads.createRewarded("unit");
    ads.loadRewarded(h);
    EXPECT_FALSE(ads.isRewardedLoaded(h));
    ads.showRewarded(h, record);  // not loaded yet: fails, between frames
    queue.drain();
    // A failed attempt must not use up the load under way: the same handle becomes ready at 11.
    EXPECT_EQ(outcomes, std::vector<Outcome>{Outcome::Failed});
    outcomes.clear();
    EXPECT_DOUBLE_EQ(ads.idleSeconds(), 1.0);  // the window wakes when it loads
    now = 11;
    ASSERT_TRUE(ads.isRewardedLoaded(h));
    EXPECT_TRUE(std::isinf(ads.idleSeconds()));
    ads.showRewarded(h, record);
    EXPECT_TRUE(ads.showing());
    EXPECT_FALSE(ads.isRewardedLoaded(h));  // shown once
    EXPECT_TRUE(ads.pointer(270, 480, true, 540, 960, 1));  // covers the game
    now = 14.5;
    ads.tick();
    // Started at 11, the video has run 3.5 of 5 seconds by 14.5. The 1.5 left are shown rounded
    // up, as 2.
    EXPECT_EQ(ads.secondsLeft(), 2);
    EXPECT_TRUE(ads.dirty());  // the countdown moves
    // Zero means no waiting: frames must keep coming while the countdown shows.
    EXPECT_EQ(ads.idleSeconds(), 0);
    if (end == End::CloseButton) {
      const SDL_FRect x = ads.closeButton(540, 1);
      EXPECT_TRUE(ads.pointer(x.x + x.w / 2, x.y + x.h / 2, true, 540, 960, 1));
    } else if (end == End::BackKey) {
      EXPECT_TRUE(ads.back());
    } else {
      // 11 + 5 = 16 is the very moment the time is up, so the end itself must count as watched.
      now = 16;
      ads.tick();
    }
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(outcomes.empty());  // delivered on the main thread, between frames
    queue.drain();
    // Goes beyond the natural end and ticks again. A video closed early must not report Watched
    // later, nor a finished one report twice; the comparison with a one-element list would show
    // either.
    now = 20;
    ads.tick();
    queue.drain();
    EXPECT_EQ(outcomes, std::vector<Outcome>{expected});
    EXPECT_FALSE(ads.pointer(270, 480, true, 540, 960, 1));
  }
}

// Ties the picture to the input areas tested above by reading single pixels on both sides of an
// edge.
TEST(AdsStandin, OverlayIsDrawnWhereItTakesInput) {
  double now = 0;
  MainThreadQueue queue;
  AdsStandin ads(queue, [&] { return now; });
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(sdl, nullptr);
  {
    // Lives in its own block so that it is destroyed before the SDL renderer it draws with.
    SdlRenderer r(sdl, BM_SOURCE_DIR "/assets", nullptr);
    // The clear to green marks whatever the ads leave unpainted. The flush is needed because the
    // pixels are read straight from the surface.
    auto paint = [&] {
      SDL_SetRenderDrawColor(sdl, 0, 255, 0, 255);  // the game, as far as this test cares
      SDL_RenderClear(sdl);
      ads.draw(r, 540, 960, 1);
      SDL_RenderFlush(sdl);
    };
    using testing::pixelAt;
    using testing::Rgb;
    ads.loadBanner(ads.createBanner("b"));
    paint();
    // The strip starts at 960 - 50 = 910, so 955 is in it and 905 is not.
    EXPECT_EQ(pixelAt(surface, 5, 955), (Rgb{128, 128, 128}));  // the strip
    EXPECT_EQ(pixelAt(surface, 5, 905), (Rgb{0, 255, 0}));      // the game above it
    const auto h = ads.createInterstitial("i");
    ads.loadInterstitial(h);
    now = 2;
    ads.showInterstitial(h);
    EXPECT_TRUE(ads.dirty());
    paint();
    // Drawing clears the flag, so an ad that does not change asks for no further frames.
    EXPECT_FALSE(ads.dirty());
    EXPECT_EQ(pixelAt(surface, 5, 955), (Rgb{30, 32, 38}));  // covers everything, banner too
    const SDL_FRect x = ads.closeButton(540, 1);
    // Two pixels inside the button's corner and, below, four to the left of it: the drawn edge
    // must lie where closeButton() says, as presses are judged by that rectangle.
    EXPECT_EQ(pixelAt(surface, int(x.x + 2), int(x.y + 2)), (Rgb{80, 80, 88}));
    EXPECT_EQ(pixelAt(surface, int(x.x - 4), int(x.y + 2)), (Rgb{30, 32, 38}));
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(surface);
}

// The picture is shared as a copy with the name extended, so vasterop.png becomes
// vasterop-<something>.png. The log line has to name that copy, which is how the player finds it.
TEST(DesktopShare, CopiesThePictureUnderTheDataFolder) {
  const fs::path dir = bm::test::processTempPath("bm_share_test");
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path pic = dir / "vasterop.png";
  std::ofstream(pic) << "png bytes";
  struct Lines : Log {
    std::vector<std::string> lines;
    void line(const std::string& t) override { lines.push_back(t); }
  } log;
  DesktopShareSheet share(dir.string(), log);
  share.share(pic.string(), "image/*", "Game Brindlemoor", "Link Download Game: https://x");
  std::vector<fs::path> copies;
  for (const auto& e : fs::directory_iterator(dir / "shared")) copies.push_back(e.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].extension(), ".png");
  // rfind with position 0 looks at the start alone, so this checks the prefix.
  EXPECT_EQ(copies[0].filename().string().rfind("vasterop-", 0), 0u);
  std::ifstream in(copies[0]);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "png bytes");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find(copies[0].string()), std::string::npos);
  fs::remove_all(dir);
}

// Runs once with a clipboard that accepts the text and once with one that refuses. The text file
// must be written in both cases, so a link is never lost; only the log line's wording differs.
TEST(DesktopShare, ALinkGoesToTheClipboardAndIntoTheShareFolder) {
  for (const bool clipboard : {true, false}) {
    SCOPED_TRACE(clipboard ? "with a clipboard" : "without one");
    const fs::path dir = bm::test::processTempPath("bm_share_link_test");
    fs::remove_all(dir);
    struct Lines : Log {
      std::vector<std::string> lines;
      void line(const std::string& t) override { lines.push_back(t); }
    } log;
    std::vector<std::string> copied;
    DesktopShareSheet share(dir.string(), log, [&](const std::string& text) {
      // Recorded before the answer is given, so the test also sees what was offered to a clipboard
      // that refuses.
      copied.push_back(text);
      return clipboard;
    });
    share.shareLink("Game Brindlemoor", "Play Brindlemoor with me!", "https://example.org/game");
    EXPECT_EQ(copied, std::vector<std::string>{"https://example.org/game"});  // the link alone, to paste
    std::vector<fs::path> saved;
    for (const auto& e : fs::directory_iterator(dir / "shared")) saved.push_back(e.path());
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".txt");
    std::ifstream in(saved[0]);
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(content, "Game Brindlemoor\nPlay Brindlemoor with me!\nhttps://example.org/game\n");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(clipboard ? "copied to the clipboard" : "not copied"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find(saved[0].string()), std::string::npos) << log.lines[0];
    fs::remove_all(dir);
  }
}

// A result is worth nothing without its words: the clipboard holds them and the link, and the
// game is told whether it went there (for its "Copied" toast).
TEST(DesktopShare, AResultGoesToTheClipboardWithItsWordsAndSaysSo) {
  // The clipboard function's answer decides the result: true becomes Copied, false becomes Failed.
  // The text offered is the same either way, the words first and the link on a line of its own.
  for (const bool clipboard : {true, false}) {
    SCOPED_TRACE(clipboard ? "with a clipboard" : "without one");
    struct Lines : Log {
      void line(const std::string&) override {}
    } log;
    std::vector<std::string> copied;
    DesktopShareSheet share(bm::test::processTempPath("bm_share_result_test").string(), log,
                            [&](const std::string& text) {
                              copied.push_back(text);
                              return clipboard;
                            });
    EXPECT_EQ(share.shareResult("Brindlemoor daily", "Brindlemoor daily 2027-01-01 \u00b7 7x7", "https://example.org/game"),
              clipboard ? ShareSheet::Passed::Copied : ShareSheet::Passed::Failed);
    EXPECT_EQ(copied, std::vector<std::string>{"Brindlemoor daily 2027-01-01 \u00b7 7x7\nhttps://example.org/game"});
    // Plain text has no link to add, and its result is simply the clipboard's answer.
    EXPECT_EQ(share.copyText("BMP1-abc"), clipboard);
  }
}

// The desktop's export lands in the data folder; an import takes a code on the clipboard first,
// else that file, else nothing (other text on the clipboard is not taken for progress).
TEST(DesktopProgressFiles, TheExportIsAFileAndAnImportTakesTheClipboardsCodeElseTheFile) {
  // The folder is removed and not made again, so the first keep() has to create it.
  const fs::path dir = bm::test::processTempPath("bm_progress_files_test");
  fs::remove_all(dir);
  struct Quiet : Log {
    void line(const std::string&) override {}
  } log;
  std::string clipboard;
  DesktopProgressFiles files(dir.string(), log, [&] { return clipboard; });
  // Starts from a value that no answer gives, so a callback that was never called is told apart
  // from an answer of nothing. The callback writes to a local variable, so it has to run before
  // ask() returns.
  auto asked = [&] {
    std::optional<std::string> got = "unanswered";
    files.ask([&](std::optional<std::string> text) { got = std::move(text); });
    return got;
  };
  // Neither a code on the clipboard nor an exported file: the answer is nothing, but it does come.
  EXPECT_EQ(asked(), std::nullopt);
  const std::string where = files.keep("{\"format\":\"brindlemoor-progress\"}\n");
  EXPECT_EQ(where, (dir / DesktopProgressFiles::kFileName).string());
  clipboard = "a shopping list";
  EXPECT_EQ(asked(), "{\"format\":\"brindlemoor-progress\"}\n");
  clipboard = "  BMP1-abc\n";
  // The code is handed over as it was found, with spaces and line break; the file from before is
  // still there and is passed over.
  EXPECT_EQ(asked(), "  BMP1-abc\n");

  // A link planted at the export's name is replaced, never written through.
  const fs::path elsewhere = dir / "elsewhere.txt";
  { std::ofstream(elsewhere) << "kept"; }
  // The earlier export has to go first, because create_symlink fails when the name is taken.
  fs::remove(dir / DesktopProgressFiles::kFileName);
  fs::create_symlink(elsewhere, dir / DesktopProgressFiles::kFileName);
  EXPECT_EQ(files.keep("{}\n"), where);
  EXPECT_FALSE(fs::is_symlink(dir / DesktopProgressFiles::kFileName));
  std::ifstream kept(elsewhere);
  // The link's target keeps its old content, which proves that keep() wrote to a new file and not
  // through the link.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A voice is a number from 0 up that stays valid for questions after it has stopped; -1 stands for
// no voice. The two clips must get different numbers, or stopping one could stop the other.
TEST(MixerAudio, VoicesPlayUntilStoppedAndUnknownClipsGiveNoVoice) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays into nothing, at real speed
  std::vector<std::string> logged;
  MixerAudio audio(BM_SOURCE_DIR "/assets", [&](const std::string& l) { logged.push_back(l); });
  audio.open();
  ASSERT_TRUE(audio.enabled()) << (logged.empty() ? "" : logged[0]);
  const int music = audio.play("music", true, 0.5f);
  const int click = audio.play("click", false, 1.0f);
  ASSERT_GE(music, 0);
  ASSERT_GE(click, 0);
  EXPECT_NE(music, click);
  EXPECT_TRUE(audio.isPlaying(music));
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
  audio.stop(music);  // stopping twice is harmless
  // Asked for twice on purpose, for the count of log lines below.
  EXPECT_EQ(audio.play("no-such-clip", false, 1), -1);
  EXPECT_EQ(audio.play("no-such-clip", false, 1), -1);
  EXPECT_EQ(std::count_if(logged.begin(), logged.end(),
                          [](const std::string& l) { return l.find("no-such-clip") != std::string::npos; }),
            1);  // said once, not on every try
  // A number that was never handed out counts as not playing and is no error.
  EXPECT_FALSE(audio.isPlaying(12345));
}

// The music is one stream beside the effects: stopping an effect leaves it playing, and a
// second looping clip takes its place.
TEST(MixerAudio, TheLoopingClipStreamsBesideTheEffects) {
  // The variable belongs to the whole process, so each sound test sets the driver it needs and
  // does not rely on the one before.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(BM_SOURCE_DIR "/assets", nullptr);
  audio.open();
  ASSERT_TRUE(audio.enabled());
  const int music = audio.play("music", true, 0.5f);
  const int click = audio.play("click", false, 1.0f);
  const int success = audio.play("success", false, 1.0f);
  ASSERT_GE(music, 0);
  ASSERT_GE(click, 0);
  audio.stop(click);
  audio.stop(success);
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(success));
  // The same clip was an effect above; the looping flag is what puts it on the stream, where it
  // replaces the music.
  const int other = audio.play("success", true, 1.0f);
  ASSERT_GE(other, 0);
  EXPECT_TRUE(audio.isPlaying(other));
  EXPECT_FALSE(audio.isPlaying(music));
  // The old number must not reach the stream's new owner, so a late stop from a screen already
  // left does no harm.
  audio.stop(music);  // no longer on the stream: leaves the new music alone
  EXPECT_TRUE(audio.isPlaying(other));
  audio.stop(other);
  EXPECT_FALSE(audio.isPlaying(other));
}

// Without a device that opens, nothing plays and the mixer library is never loaded.
TEST(MixerAudio, ADeviceThatDoesNotOpenLeavesTheMixerUnloaded) {
  // RTLD_NOLOAD loads nothing: it gives a handle only if the library is already in the process. In
  // that case this test could prove nothing, so it is skipped.
  if (dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD))
    GTEST_SKIP() << "an earlier test in this process loaded the mixer (ctest runs each test alone)";
  // The disk driver writes sound to a file. Its folder does not exist, so opening the device fails
  // without depending on the machine's hardware.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", "/nonexistent/folder/out.raw", 1);
  std::vector<std::string> logged;
  MixerAudio audio(BM_SOURCE_DIR "/assets", [&](const std::string& l) { logged.push_back(l); });
  audio.open();
  EXPECT_FALSE(audio.enabled());
  EXPECT_EQ(audio.play("click", false, 1.0f), -1);
  // One line although a sound was asked for as well: the failure is told when the device is
  // opened, not again for each sound.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no audio device"), std::string::npos) << logged[0];
  EXPECT_EQ(dlopen("libSDL2_mixer-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD), nullptr);
}

// The device opens once the first picture is up: what was asked for before plays from then on.
TEST(MixerAudio, WhatPlaysBeforeTheDeviceOpensStartsWhenItDoes) {
  // A voice number is given out before there is a device, and it has to stay the same afterwards,
  // as the game keeps it to stop the sound later.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(BM_SOURCE_DIR "/assets", nullptr);
  const int music = audio.play("music", true, 0.5f);
  const int dropped = audio.play("click", false, 1.0f);
  ASSERT_GE(music, 0);
  EXPECT_TRUE(audio.isPlaying(music));  // as far as the game can tell
  // Stopping a waiting sound takes it off the list, so it must not start when the device opens.
  audio.stop(dropped);
  EXPECT_FALSE(audio.enabled());
  MainThreadQueue queue;
  // Given a function to post with, open() returns at once and reports back through the queue.
  // Nothing counts as open until the main thread drains it, which the checks on both sides of
  // drain() show.
  audio.open([&](std::function<void()> fn) { queue.post(std::move(fn)); });
  // Waits for the report, at most 500 x 10 ms = 5 seconds, so a device that never answers fails
  // the test and does not hang it.
  for (int k = 0; k < 500 && queue.empty(); ++k) SDL_Delay(10);  // the device opens beside the game
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_FALSE(audio.enabled());
  queue.drain();
  ASSERT_TRUE(audio.enabled());
  EXPECT_TRUE(audio.isPlaying(music));
  EXPECT_FALSE(audio.isPlaying(dropped));
  const int click = audio.play("click", false, 1.0f);
  // The waiting music already holds its number, so a new sound must not be given the same one.
  EXPECT_NE(click, music);
  audio.stop(music);
  EXPECT_FALSE(audio.isPlaying(music));
}

// A device left open mixes silence for ever: after a silence it closes, and the next sound opens
// it again (beside the game, as at the start) and starts whole once it is open. The music keeps
// it open.
TEST(MixerAudio, TheDeviceSleepsThroughASilenceAndWakesForTheNextSound) {
  // The times passed to tick() and idleSeconds() are made up, so the silence passes without
  // waiting. Only opening and closing the device take real time, and those are waited for through
  // the queue.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudio audio(BM_SOURCE_DIR "/assets", nullptr);
  MainThreadQueue queue;
  audio.open([&](std::function<void()> fn) { queue.post(std::move(fn)); });
  for (int k = 0; k < 500 && queue.empty(); ++k) SDL_Delay(10);
  queue.drain();
  ASSERT_TRUE(audio.enabled());
  const double quiet = MixerAudio::kSilenceBeforeSleep;

  const int music = audio.play("music", true, 0.5f);
  audio.tick(0);
  // A hundred seconds on, the playing music has kept the device from closing.
  audio.tick(100);
  EXPECT_TRUE(std::isinf(audio.idleSeconds(100))) << "the music plays until it is stopped";
  EXPECT_TRUE(audio.enabled());
  const int click = audio.play("click", false, 1.0f);
  audio.stop(music);
  audio.tick(100);
  EXPECT_EQ(audio.idleSeconds(100), MixerAudio::kPollWhilePlaying) << "an effect plays: looked at again soon";
  audio.stop(click);
  // The silence is counted from this tick, the first to find nothing playing, so the full wait is
  // still ahead.
  audio.tick(200);
  EXPECT_EQ(audio.idleSeconds(200), quiet);
  // Halfway through the silence the device must still be open.
  audio.tick(200 + quiet / 2);
  EXPECT_TRUE(audio.enabled());
  audio.tick(200 + quiet);  // closes beside the game
  // It counts as closed at once, even if the closing itself is still going on.
  EXPECT_FALSE(audio.enabled());
  EXPECT_TRUE(audio.asleep());
  // Asleep, it needs no further ticks, so it gives the window no reason to wake.
  EXPECT_TRUE(std::isinf(audio.idleSeconds(300)));

  // A sound while the device is still closing: it opens again once closed, then plays.
  const int again = audio.play("click", false, 1.0f);
  ASSERT_GE(again, 0);
  EXPECT_TRUE(audio.isPlaying(again)) << "waiting for the device counts as playing";
  // Closing and opening again may each report through the queue, so it is drained on each pass and
  // not just once. The wait is limited to 1000 passes of at most 10 ms, about 10 seconds.
  for (int k = 0; k < 1000 && !audio.enabled(); ++k) {
    if (queue.empty()) SDL_Delay(10);
    queue.drain();
  }
  ASSERT_TRUE(audio.enabled());
  EXPECT_FALSE(audio.asleep());
  EXPECT_TRUE(audio.isPlaying(again)) << "started once the device is open, not dropped";
  const int music2 = audio.play("music", true, 0.5f);  // the stream is opened again too
  EXPECT_TRUE(audio.isPlaying(music2));
}

}  // namespace
}  // namespace bm
