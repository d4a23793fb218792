// Headless runs and the network: by default each frame waits until the transfers begun
// have ended, so what a slow server sends shows at the same frame on any machine;
// `--network live` lets transfers take their own time, as a window does.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/options.h"
#include "crosspromo/bundle_fixture.h"
#include "crosspromo/loopback_server.h"
#include "platform/headless/headless_game.h"
#include "services/cross_promotion_controller.h"

namespace bm {
namespace {

using test::LoopbackServer;

// The frame at which the menu's cross-promotion row first shows, or -1 within `frames`.
long frameShown(bool live, const LoopbackServer& server, long frames) {
  CrossPromotionController::cp_version = 0;
  GameOptions o;
  o.crossPromotionServer = server.base();
  o.liveNetwork = live;
  HeadlessGame game(o, brindlemoorGame());
  for (long f = 0; f < frames; ++f) {
    game.runFrames(1);
    const SceneObject* row = game.engine().scene().find("crossPromotionObj");
    if (row && row->activeInHierarchy()) return game.frame();
  }
  return -1;
}

TEST(HeadlessNetwork, ASlowServerIsAnsweredBeforeTheNextFrameUnlessLive) {
  LoopbackServer server;
  // About 1.5 s for the version answer, a byte at a time.
  server.route("/vasterop/cpversion", {200, "4", LoopbackServer::Mode::Trickle, 20});
  server.route("/crosspromotion/vasterop/CrossPromotion.zip", {200, test::iconBundle("https://a.example/1")});

  const long instant = frameShown(false, server, 10);
  EXPECT_GT(instant, 0);
  EXPECT_LE(instant, 4);  // the version, then the bundle, each picked up by the next frame
  EXPECT_EQ(frameShown(false, server, 10), instant);  // and again at the same frame
  EXPECT_EQ(frameShown(true, server, 3), -1);         // live: the answer is still trickling in
  CrossPromotionController::cp_version = 0;
}

TEST(HeadlessNetwork, TheCommandLineChoosesTheMode) {
  EXPECT_FALSE(parseOptions({"--headless"}).options.liveNetwork);
  EXPECT_FALSE(parseOptions({"--network", "instant"}).options.liveNetwork);
  EXPECT_TRUE(parseOptions({"--network=live"}).options.liveNetwork);
  EXPECT_FALSE(parseOptions({"--network", "sometimes"}).ok());
}

}  // namespace
}  // namespace bm
