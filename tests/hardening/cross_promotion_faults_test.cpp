// Cross-promotion against a server that misbehaves on the wire: answers trickled a
// byte at a time, connections closed halfway through the body, stalls and refusals.
// The game never waits for it: no frame is held up while the server dawdles (a bound
// on blocking, not a speed figure), a cut-off answer is never taken for a whole one,
// and nothing is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "crosspromo/bundle_fixture.h"
#include "crosspromo/loopback_server.h"
#include "platform/curl/curl_http_client.h"
#include "platform/zip/zip_bundle_cache.h"
#include "engine/scene.h"
#include "platform/headless/headless_game.h"
#include "services/cross_promotion_controller.h"
#include "services/cross_promotion_layout.h"

#include "support/sanitizer.h"
#include "support/temp_dir.h"

namespace bm {
namespace {

using testing::TempDir;

namespace fs = std::filesystem;
using test::LoopbackServer;
using Mode = LoopbackServer::Mode;
using Clock = std::chrono::steady_clock;

const std::string kVersionPath = "/vasterop/cpversion";
const std::string kBundlePath = "/crosspromotion/vasterop/CrossPromotion.zip";

// A blocking transfer would hold a frame for the whole timeout (a second here); a
// frame of this small screen takes well under a millisecond.
#ifdef BM_UNDER_SANITIZER
constexpr auto kFrameBound = std::chrono::milliseconds(150);
#else
constexpr auto kFrameBound = std::chrono::milliseconds(50);
#endif

HttpLimits limits() {
  HttpLimits l;
  l.connectTimeoutMs = 1000;
  l.totalTimeoutMs = 1000;
  l.maxBodyBytes = 64 * 1024;
  return l;
}

struct Outcome {
  bool shown = false;
  std::int32_t version = 0;
  int versionFailures = 0, bundleErrors = 0;
  int pictures = 0, refusedPictures = 0;  // icon pictures set; pictures refused as too large
  std::chrono::nanoseconds slowestFrame{0};
  long frames = 0;
};

// Runs the cross-promotion row against `base` until its tasks end, timing every frame.
Outcome runAgainst(const std::string& base) {
  CrossPromotionController::cp_version = 0;
  TempDir cacheDir{"bm-cpfaults"};
  HeadlessGame game({}, [](Engine& e) {
    e.registerScene(0, [](Scene& s) { buildCrossPromotion(s, nullptr, {-1.1f, -3, 0}); });
  });
  CurlHttpClient http(limits());
  ZipBundleCache cache(http, (cacheDir.path / "bundles").string());
  game.services().config.crossPromotionServer = base;
  game.services().http = &http;
  game.services().bundles = &cache;
  game.runFrames(1);
  game.engine().scene().find("crossPromotion")->get<CrossPromotionController>()->InitCrossPromotion();

  Outcome out;
  const auto giveUp = Clock::now() + std::chrono::seconds(10);
  while (game.engine().scene().taskCount() > 0 && Clock::now() < giveUp) {
    const auto start = Clock::now();
    game.runFrames(1);
    out.slowestFrame = std::max(out.slowestFrame, Clock::now() - start);
    ++out.frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  game.runFrames(1);
  auto* row = game.engine().scene().find("crossPromotionObj");
  out.shown = row && row->activeInHierarchy();
  out.version = CrossPromotionController::cp_version;
  for (const char* name : {"sprite1", "sprite2", "sprite3"}) {
    auto* p = game.engine().scene().find(name);
    if (p && p->sprite() && p->sprite()->sprite) ++out.pictures;
  }
  for (const auto& c : game.calls()) {
    const std::string text = c.value("text", "");
    if (c.value("service", "") != "log") continue;
    if (text.find("Cross-promotion version request failed") != std::string::npos) ++out.versionFailures;
    if (text.rfind("ERROR: ", 0) == 0) ++out.bundleErrors;
    if (text.find("pixels, more than") != std::string::npos) ++out.refusedPictures;
  }
  return out;
}

TEST(CrossPromotionFaults, AMisbehavingServerNeverHoldsUpAFrameAndShowsNothing) {
  const std::string bundle = test::iconBundle("https://a.example/1 https://b.example/2");
  struct Case {
    const char* name;
    std::optional<LoopbackServer::Route> version;  // none: connections are refused
    std::optional<LoopbackServer::Route> bundle;
    bool shown;
    std::int32_t cpVersion;
    int versionFailures, bundleErrors;
  };
  const Case cases[] = {
      {"refused", std::nullopt, std::nullopt, false, 0, 1, 0},
      {"version stalls", LoopbackServer::Route{200, "", Mode::Stall}, std::nullopt, false, 0, 1, 0},
      {"version trickles past the timeout", LoopbackServer::Route{200, "7", Mode::Trickle, 25}, std::nullopt, false,
       0, 1, 0},
      // Half of "12345" is "12": a cut-off answer must not pass for version 12.
      {"version cut off", LoopbackServer::Route{200, "12345", Mode::CloseMidBody}, std::nullopt, false, 0, 1, 0},
      {"bundle stalls", LoopbackServer::Route{200, "4"}, LoopbackServer::Route{200, "", Mode::Stall}, false, 4, 0, 1},
      {"bundle trickles past the timeout", LoopbackServer::Route{200, "4"},
       LoopbackServer::Route{200, bundle, Mode::Trickle, 5}, false, 4, 0, 1},
      {"bundle cut off", LoopbackServer::Route{200, "4"}, LoopbackServer::Route{200, bundle, Mode::CloseMidBody},
       false, 4, 0, 1},
      {"garbage bundle", LoopbackServer::Route{200, "4"}, LoopbackServer::Route{200, std::string(3000, '\xff')},
       false, 4, 0, 1},
      // A slow but steady server that ends in time is served as any other.
      {"version trickles in time", LoopbackServer::Route{200, "5", Mode::Trickle, 1}, LoopbackServer::Route{200, bundle},
       true, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server;
    if (c.version) server.route(kVersionPath, *c.version);
    if (c.bundle) server.route(kBundlePath, *c.bundle);
    const Outcome o = runAgainst(c.version ? server.base() : LoopbackServer::refusingBase());
    EXPECT_EQ(o.shown, c.shown);
    EXPECT_EQ(o.version, c.cpVersion);
    EXPECT_EQ(o.versionFailures, c.versionFailures);
    EXPECT_EQ(o.bundleErrors, c.bundleErrors);
    std::cout << c.name << ": slowest of " << o.frames << " frames "
              << std::chrono::duration_cast<std::chrono::microseconds>(o.slowestFrame).count() << " us\n";
    EXPECT_LT(o.slowestFrame, kFrameBound)
        << "slowest of " << o.frames << " frames: "
        << std::chrono::duration_cast<std::chrono::microseconds>(o.slowestFrame).count() << " us";
  }
}

// A PNG whose header claims width x height; the rest is a 1x1 picture's.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string png = test::tinyPng();
  for (int k = 0; k < 4; ++k) {
    png[static_cast<std::size_t>(16 + k)] = static_cast<char>(width >> (24 - 8 * k));
    png[static_cast<std::size_t>(20 + k)] = static_cast<char>(height >> (24 - 8 * k));
  }
  return png;
}

TEST(CrossPromotionFaults, AnIconClaimingAHugePictureIsNotDecoded) {
  LoopbackServer server;
  server.route(kVersionPath, {200, "3"});
  server.route(kBundlePath, {200, test::makeZip({{"url", "a b c"},
                                                 {"icon_1.png", pngClaiming(30000, 30000)},
                                                 {"icon_2.png", pngClaiming(1024, 1024)},
                                                 {"icon_3.png", pngClaiming(16, 2000)}})});
  const Outcome o = runAgainst(server.base());
  EXPECT_TRUE(o.shown);
  EXPECT_EQ(o.pictures, 1);
  EXPECT_EQ(o.refusedPictures, 2);
}

}  // namespace
}  // namespace bm
