// Cross-promotion against a real HTTP server on loopback: the version request, the
// bundle through the cache, the icons' layout and links, and every failure showing
// nothing while frames keep coming.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "crosspromo/bundle_fixture.h"
#include "crosspromo/loopback_server.h"
#include "platform/curl/curl_http_client.h"
#include "platform/zip/zip_bundle_cache.h"
#include "engine/scene.h"
#include "platform/headless/headless_game.h"
#include "services/cross_promotion_controller.h"
#include "screens/scenes.h"
#include "services/cross_promotion_layout.h"
#include "support/temp_dir.h"

namespace bm {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;
using test::LoopbackServer;

// Each networked test here answers two fixed paths from a loopback server, runs a headless game
// whose promotion controller asks for a version and then for a bundle, and checks what the scene
// shows, what the log holds and how often each path was asked. A run owns the game, the HTTP
// client and the disk cache; the cached version number is a static of the controller, so it
// outlives a run and is set back to 0 wherever a new process is simulated. Cache directories
// outlive runs too, which lets one run find another's bundle. The last three tests call the
// parsing functions directly, without server or game.
const std::string kVersionPath = "/vasterop/cpversion";
const std::string kBundlePath = "/crosspromotion/vasterop/CrossPromotion.zip";

// A plain function, not a capturing lambda, because the run takes its screen as a bare function
// pointer.
void crossPromotionRow(Scene& s) { buildCrossPromotion(s, nullptr, {-1.1f, -3, 0}); }

// One run of the game with the cross-promotion row on its only screen (or the main menu,
// which carries the row).
class CrossPromotionRun {
 public:
  // The screen is registered as scene 0 and must hold an object named "crossPromotion" carrying
  // the controller: the lookup at the end of the constructor is dereferenced without a null check.
  CrossPromotionRun(const std::string& server, const fs::path& cacheDir, HttpLimits limits = shortLimits(),
                    void (*screen)(Scene&) = crossPromotionRow)
      : game({}, [screen](Engine& e) { e.registerScene(0, screen); }),
        http(limits),
        cache(http, (cacheDir / "bundles").string()) {
    // Server, client and cache are set before the first frame, because a screen may begin the
    // request by itself during its frames, as the menu does. The controller is looked up only
    // after that frame has run.
    game.services().config.crossPromotionServer = server;
    game.services().http = &http;
    game.services().bundles = &cache;
    game.runFrames(1);
    cp = game.engine().scene().find("crossPromotion")->get<CrossPromotionController>();
  }

  // Small limits keep the failure cases quick: a stalled transfer ends after 400 ms, and a body
  // over 64 KiB (65536 bytes) is refused, which the 100 KiB answers of the failure test exceed.
  static HttpLimits shortLimits() {
    HttpLimits l;
    l.connectTimeoutMs = 300;
    l.totalTimeoutMs = 400;
    l.maxBodyBytes = 64 * 1024;
    return l;
  }

  // Runs frames until the condition holds, with a generous bound; returns the frames run.
  template <class Pred>
  long runUntil(Pred done) {
    // The condition is tested before each frame, so one that already holds runs none and gives 0.
    // Reaching the bound is not reported as a failure; callers have to check the outcome
    // themselves.
    const long start = game.frame();
    for (int i = 0; i < 3000 && !done(); ++i) {
      game.runFrames(1);
      // Transfers need real time, not frames. With a pause of at least 1 ms a frame, 3000 frames
      // last 3 s or more, well past the 400 ms limit of a transfer.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return game.frame() - start;
  }
  // Lets the transfers under way end (a few frames once nothing is pending).
  void settle() { runUntil([this] { return game.engine().scene().taskCount() == 0; }); }

  // Matches by substring, and an empty argument matches every log line, which the failure test
  // uses to inspect the whole log. Calls lacking a field read as empty text instead of throwing.
  std::vector<std::string> logLines(const std::string& containing) const {
    std::vector<std::string> out;
    for (auto& c : game.calls())
      if (c.value("service", "") == "log" && c.value("text", "").find(containing) != std::string::npos)
        out.push_back(c.value("text", ""));
    return out;
  }
  std::vector<std::string> openedUrls() const {
    std::vector<std::string> out;
    for (auto& c : game.calls())
      if (c.value("service", "") == "url") out.push_back(c.value("url", ""));
    return out;
  }
  // A missing object counts as not shown, and so does one whose parent is inactive, even if it is
  // active itself. The cast is there because the scene is reached through the non-const game.
  bool shown(const char* name) const {
    auto* o = const_cast<HeadlessGame&>(game).engine().scene().find(name);
    return o && o->activeInHierarchy();
  }
  // The place is relative to the icon's parent, so it can be compared with the layout's numbers
  // wherever the row stands. The object must exist.
  float x(const char* name) { return game.engine().scene().find(name)->transform().localPosition().x; }

  // The declaration order matters: the client must exist when the cache is built on it, and
  // reverse destruction removes the cache before the client.
  HeadlessGame game;
  CurlHttpClient http;
  ZipBundleCache cache;
  CrossPromotionController* cp = nullptr;
};

class CrossPromotionTest : public ::testing::Test {
 protected:
  // The static would otherwise carry over from the test before, and a nonzero version makes the
  // controller ask for nothing.
  void SetUp() override { CrossPromotionController::cp_version = 0; }
  // One directory and one server per test, shared by the runs inside it; that sharing is what lets
  // a later run read an earlier one's bundle.
  TempDir data{"bm-crosspromo"};
  LoopbackServer server;
};

TEST_F(CrossPromotionTest, AVersionDownloadsTheBundleOnceAndALaterRunTakesItFromTheCache) {
  server.route(kVersionPath, {200, " 3 \n"});
  server.route(kBundlePath, {200, test::iconBundle("https://a.example/1 https://b.example/2 https://c.example/3")});
  {
    // The inner scope ends the first run completely, so the later one has only the files on disk
    // to draw on.
    CrossPromotionRun run(server.base(), data.path);
    run.cp->InitCrossPromotion();
    run.runUntil([&] { return run.shown("crossPromotionObj"); });
    EXPECT_EQ(CrossPromotionController::cp_version, 3);
    EXPECT_TRUE(run.shown("icon1") && run.shown("icon2") && run.shown("icon3"));
    EXPECT_NE(run.game.engine().scene().find("sprite2")->sprite()->sprite, nullptr);
    EXPECT_TRUE(fs::exists(run.cache.fileFor(server.base() + kBundlePath, 3)));

    // Asked again in the same process: nothing more is requested.
    run.cp->InitCrossPromotion();
    // Waiting until no task is left gives a mistaken second request time to reach the server
    // before the hits are counted.
    run.settle();
    EXPECT_EQ(server.hits(kVersionPath), 1);
  }
  EXPECT_EQ(server.hits(kBundlePath), 1);

  CrossPromotionController::cp_version = 0;  // a new process
  CrossPromotionRun later(server.base(), data.path);
  later.cp->InitCrossPromotion();
  later.runUntil([&] { return later.shown("crossPromotionObj"); });
  EXPECT_TRUE(later.shown("icon3"));
  // The version is asked for in each process, hence two hits; the bundle stays at one because the
  // file for version 3 is already on disk.
  EXPECT_EQ(server.hits(kVersionPath), 2);
  EXPECT_EQ(server.hits(kBundlePath), 1);
}

TEST_F(CrossPromotionTest, TheLinkTextDecidesTheIconsTheirPlacesAndLinks) {
  struct Case {
    const char* name;
    std::string urlText;
    std::vector<std::optional<std::string>> links;  // per icon; none: hidden
    std::vector<float> xs;                          // local x of the shown icons
  };
  // Neighbouring places are 0.842 apart. Two icons keep that distance and are centred on the
  // middle place: 1.126 - 0.421 = 0.705 and 1.126 + 0.421 = 1.547. A single icon goes to 0.894
  // instead, and three or more entries use the design places.
  const float d1 = 0.284f, d2 = 1.126f, d3 = 1.968f;  // design-time places
  const std::vector<Case> cases = {
      {"one", "https://one.example", {"https://one.example", std::nullopt, std::nullopt}, {0.894f}},
      {"two", "a b", {"a", "b", std::nullopt}, {0.705f, 1.547f}},
      {"three on lines", "a\nb\tc\n", {"a", "b", "c"}, {d1, d2, d3}},
      {"four", "a b c d", {"a", "b", "c"}, {d1, d2, d3}},
      {"two spaces", "a  b", {"a", "", "b"}, {d1, d2, d3}},
      {"only white space", "  \n ", {"", std::nullopt, std::nullopt}, {0.894f}},
  };
  // The cases share one address and one cache directory, so each needs a version of its own; with
  // a repeated number the bundle of an earlier case would be read from disk.
  int version = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrossPromotionController::cp_version = 0;
    server.route(kVersionPath, {200, std::to_string(version++)});
    server.route(kBundlePath, {200, test::iconBundle(c.urlText)});
    CrossPromotionRun run(server.base(), data.path);
    run.cp->InitCrossPromotion();
    run.runUntil([&] { return run.shown("crossPromotionObj"); });
    // Stops the case here if the wait ran out, since the checks below would only repeat that one
    // failure.
    ASSERT_TRUE(run.shown("crossPromotionObj"));

    const char* icons[] = {"icon1", "icon2", "icon3"};
    const std::optional<std::string>* urls[] = {&run.cp->iconUrl1, &run.cp->iconUrl2, &run.cp->iconUrl3};
    for (int k = 0; k < 3; ++k) {
      // Shown and empty are different things: "a  b" splits into "a", an empty entry and "b", so
      // the second icon is visible with an empty link, whereas a hidden icon has no link value.
      EXPECT_EQ(run.shown(icons[k]), c.links[k].has_value()) << icons[k];
      EXPECT_EQ(*urls[k], c.links[k]) << icons[k];
      if (k < static_cast<int>(c.xs.size())) {
        EXPECT_FLOAT_EQ(run.x(icons[k]), c.xs[k]) << icons[k];
      }
    }
    // A tap on the last shown icon opens its link.
    const char* last = icons[c.xs.size() - 1];
    run.game.tap(last);
    EXPECT_EQ(run.openedUrls(), std::vector<std::string>{*c.links[c.xs.size() - 1]});
  }
}

TEST_F(CrossPromotionTest, PressFeedbackGrowsWhatIsPressedAndRestoresTheIcons) {
  server.route(kVersionPath, {200, "1"});
  server.route(kBundlePath, {200, test::iconBundle("a b c")});
  CrossPromotionRun run(server.base(), data.path);
  run.cp->InitCrossPromotion();
  run.runUntil([&] { return run.shown("icon1"); });
  SceneObject* icon1 = run.game.engine().scene().find("icon1");
  // Press and release are sent separately, so the enlarged scale can be read while the button is
  // still down.
  run.game.press("icon1");
  EXPECT_FLOAT_EQ(icon1->transform().localScale().x, 1.05f);
  run.game.release("icon2");  // released elsewhere: no link, all icons at rest
  EXPECT_FLOAT_EQ(icon1->transform().localScale().x, 1.0f);
  EXPECT_TRUE(run.openedUrls().empty());
}

TEST_F(CrossPromotionTest, OnTheMenuTheFocusRingReachesTheIconsAndEnterOpensTheLink) {
  server.route(kVersionPath, {200, "1"});
  server.route(kBundlePath, {200, test::iconBundle("https://a.example https://b.example")});
  CrossPromotionRun run(server.base(), data.path, CrossPromotionRun::shortLimits(), buildMenuScene);
  // Nothing here calls InitCrossPromotion: the menu starts the request on its own.
  run.runUntil([&] { return run.shown("icon2"); });
  ASSERT_TRUE(run.shown("icon2"));
  const Vec3 icon = run.game.engine().scene().find("icon2")->transform().worldPosition();
  bool reached = false;
  // The number of stops before the icon depends on the menu, so Tab is pressed until the ring lies
  // on it, at most 20 times. Only x and y are compared, leaving the ring's depth free.
  for (int k = 0; k < 20 && !reached; ++k) {
    run.game.key("Tab");
    const Vec3 ring = run.game.engine().scene().find("focusRing")->transform().worldPosition();
    reached = std::abs(ring.x - icon.x) < 1e-4f && std::abs(ring.y - icon.y) < 1e-4f;
  }
  ASSERT_TRUE(reached);
  run.game.key("Return");
  EXPECT_EQ(run.openedUrls(), std::vector<std::string>{"https://b.example"});
  run.game.tap("icon1");  // and the mouse still reaches them, once
  EXPECT_EQ(run.openedUrls(), (std::vector<std::string>{"https://b.example", "https://a.example"}));
}

TEST_F(CrossPromotionTest, ANegativeVersionIsStoredAndNothingMoreIsAsked) {
  server.route(kVersionPath, {200, "-1"});
  CrossPromotionRun run(server.base(), data.path);
  run.cp->InitCrossPromotion();
  // -1 differs from the reset value 0, so the wait ends as soon as the answer is stored. Being
  // nonzero, it also keeps the second call below from asking again.
  run.runUntil([] { return CrossPromotionController::cp_version != 0; });
  run.settle();
  EXPECT_EQ(CrossPromotionController::cp_version, -1);
  run.cp->InitCrossPromotion();
  run.settle();
  EXPECT_EQ(server.hits(kVersionPath), 1);
  EXPECT_EQ(server.hits(kBundlePath), 0);
  EXPECT_FALSE(run.shown("crossPromotionObj"));
}

TEST_F(CrossPromotionTest, FailuresShowNothingWriteOneLineAndNeverHoldUpFrames) {
  struct Case {
    const char* name;
    std::optional<LoopbackServer::Route> version;  // none: the server refuses connections
    std::optional<LoopbackServer::Route> bundle;
    std::string line;                              // the debug line that tells
  };
  using Mode = LoopbackServer::Mode;
  // 102400 bytes, over the client's 65536, so the same body serves as the oversized version and
  // the oversized bundle.
  const std::string big(100 * 1024, 'x');
  const std::vector<Case> cases = {
      {"refused", std::nullopt, std::nullopt, "Cross-promotion version request failed"},
      {"stalls", LoopbackServer::Route{200, "", Mode::Stall}, std::nullopt, "Cross-promotion version request failed"},
      {"hangs up", LoopbackServer::Route{200, "", Mode::CloseAtOnce}, std::nullopt,
       "Cross-promotion version request failed"},
      {"not found", LoopbackServer::Route{404, "gone"}, std::nullopt, "Cross-promotion version request failed"},
      {"oversized version", LoopbackServer::Route{200, big}, std::nullopt, "Cross-promotion version request failed"},
      {"garbage version", LoopbackServer::Route{200, "<html>hello</html>"}, std::nullopt, "answered: <html>"},
      {"out of range", LoopbackServer::Route{200, "4294967297"}, std::nullopt, "answered: 4294967297"},
      {"terminal escapes, long", LoopbackServer::Route{200, "\x1b]0;owned\x07\x1b[2J\n" + std::string(40000, '7')},
       std::nullopt, "answered: \\x1b]0;owned\\x07\\x1b[2J\\n777"},
      {"broken zip", LoopbackServer::Route{200, "2"}, LoopbackServer::Route{200, "PK\x03\x04 not really"}, "ERROR: "},
      {"bundle stalls", LoopbackServer::Route{200, "2"}, LoopbackServer::Route{200, "", Mode::Stall}, "ERROR: "},
      {"oversized bundle", LoopbackServer::Route{200, "2"}, LoopbackServer::Route{200, big}, "ERROR: "},
      {"bundle without links", LoopbackServer::Route{200, "2"},
       LoopbackServer::Route{200, test::makeZip({{"icon_1.png", test::tinyPng()}})}, "ERROR: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CrossPromotionController::cp_version = 0;
    // Server and cache are new for each case: several use version 2, and neither a stored bundle
    // nor a route may leak from one into the next.
    TempDir cacheDir{"bm-crosspromo"};
    LoopbackServer local;
    if (c.version) local.route(kVersionPath, *c.version);
    if (c.bundle) local.route(kBundlePath, *c.bundle);
    CrossPromotionRun run(c.version ? local.base() : LoopbackServer::refusingBase(), cacheDir.path);
    run.cp->InitCrossPromotion();
    const long frames = run.runUntil([&] { return !run.logLines(c.line).empty(); });
    run.settle();
    EXPECT_EQ(run.logLines(c.line).size(), 1u);
    // Version failures must not be logged as errors; bundle failures give exactly one such line.
    EXPECT_EQ(run.logLines("ERROR: ").size(), c.line == "ERROR: " ? 1u : 0u);
    // Server text reaches the log only as a short, escaped prefix.
    for (const std::string& line : run.logLines("")) {
      // The escapes case sends 40000 digits after its control bytes, so both the cut and the
      // escaping are exercised; a line break must arrive as a visible backslash and n.
      EXPECT_LT(line.size(), 300u);
      EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char ch) { return ch >= 0x20 && ch < 0x7f; })) << line;
    }
    EXPECT_FALSE(run.shown("crossPromotionObj"));
    EXPECT_FALSE(run.shown("icon1"));
    // While a server stalls, the game goes on running frames.
    if (std::string(c.name).find("stalls") != std::string::npos) {
      // If a frame waited for the transfer, the 400 ms would pass within one or two frames.
      // Running alongside it, pauses of about 1 ms leave room for many more than five.
      EXPECT_GT(frames, 5);
    }
    if (c.name == std::string("garbage version") || c.name == std::string("out of range")) {
      // An unreadable answer leaves the version unset. 4294967297 is 2^32 + 1, which would pass
      // for version 1 if it were cut to 32 bits.
      EXPECT_EQ(CrossPromotionController::cp_version, 0);
    }
  }
}

TEST(CrossPromotionLinks, AllEntriesCountedOnlyTheFirstKept) {
  struct Case {
    std::string text;
    std::vector<std::string> first;
    std::size_t count;
  };
  // White space at the ends is dropped, then every single separator splits: "a\t\t b" has three,
  // giving four entries, two of them empty. The count covers all entries although only three
  // strings are stored, so two million tabs give 2000001 without as many strings.
  const std::vector<Case> cases = {
      {"a b c d e", {"a", "b", "c"}, 5},
      {" a\n", {"a"}, 1},
      {"", {""}, 1},
      {"a\t\t b", {"a", "", ""}, 4},
      {"a" + std::string(2'000'000, '\t') + "b", {"a", "", ""}, 2'000'001},
  };
  for (const auto& c : cases) {
    const CpLinks links = splitCpLinks(c.text, 3);
    EXPECT_EQ(links.first, c.first) << c.text.substr(0, 20);
    EXPECT_EQ(links.count, c.count) << c.text.substr(0, 20);
  }
  EXPECT_EQ(splitCpLinks("a b c d").first.size(), 4u);  // all kept unless told
}

TEST(CrossPromotionServer, OnlyHttpsOrLoopbackHttpIsUsed) {
  struct Case {
    std::string setting;
    std::optional<std::string> base;
  };
  // A bare host gets https and a trailing slash is dropped, while accepted schemes and hosts keep
  // their spelling. Plain http needs the whole host to be loopback: 127.0.0.1.promo.example.com
  // merely begins like it and is refused.
  const std::vector<Case> cases = {
      {"", std::nullopt},
      {"promo.example.com", "https://promo.example.com"},
      {"https://promo.example.com:8443/", "https://promo.example.com:8443"},
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"HTTP://LocalHost:9", "HTTP://LocalHost:9"},
      {"http://[::1]:80", "http://[::1]:80"},
      {"http://promo.example.com", std::nullopt},
      {"http://127.0.0.1.promo.example.com", std::nullopt},
      {"http://user@127.0.0.1", std::nullopt},
      {"ftp://127.0.0.1", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(crossPromotionBase(c.setting), c.base) << c.setting;
}

TEST(CrossPromotionVersion, ReadsOneSignedThirtyTwoBitNumber) {
  struct Case {
    std::string body;
    std::optional<std::int32_t> value;
  };
  // Surrounding white space and one sign are accepted, and everything between must be decimal
  // digits. Both ends of the 32-bit range are covered: 2147483647 is read, while one more gives no
  // value rather than wrapping to a negative version.
  const std::vector<Case> cases = {
      {" 3 ", 3},          {"\n+7\r\n", 7}, {"-1", -1},           {"0", 0},
      {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt},
      {"4294967297", std::nullopt}, {"3x", std::nullopt}, {"3 4", std::nullopt}, {"+-1", std::nullopt},
      {"0x10", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCpVersion(c.body), c.value) << '"' << c.body << '"';
}

}  // namespace
}  // namespace bm
