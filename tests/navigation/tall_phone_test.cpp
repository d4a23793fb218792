// On a phone narrower than 9:16 (here 1080x2400, 9:20) every button a player can press on
// every screen lies wholly inside the screen: its centre, where the dump says a tap lands,
// and its collider's box.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "navigation/navigation_world.h"

namespace bm {
namespace {

using namespace bm::testing;

constexpr int kWidth = 1080, kHeight = 2400;

struct TallPhone : NavigationWorld {
  int checked = 0;

  void expectButtonsInside(const std::string& screen) {
    const Engine& e = game->engine();
    const float ppu = e.scene().camera().pixelsPerUnit(e.screenHeight());
    const nlohmann::ordered_json dump = game->dump();
    for (const auto& o : dump["objects"]) {
      if (!o["visible"].get<bool>() || o["collider"] != true) continue;
      const std::string name = o["name"];
      const float x = o["screen"][0], y = o["screen"][1];
      EXPECT_TRUE(x >= 0 && x <= kWidth && y >= 0 && y <= kHeight) << screen << ": " << name << " at " << x << "," << y;
      const SceneObject* so = e.scene().findActive(name);
      if (!so || !so->collider()) continue;  // a persistent object of the same name is checked by its point
      const Affine2D m = so->transform().worldMatrix();
      const float halfW = so->collider()->width * std::hypot(m.a, m.b) * ppu / 2;
      const float halfH = so->collider()->height * std::hypot(m.c, m.d) * ppu / 2;
      EXPECT_TRUE(x - halfW >= -0.5f && x + halfW <= kWidth + 0.5f && y - halfH >= -0.5f && y + halfH <= kHeight + 0.5f)
          << screen << ": " << name << " spans " << x - halfW << "," << y - halfH << " to " << x + halfW << ","
          << y + halfH;
      ++checked;
    }
  }
};

TEST(TallPhone, EveryButtonOfEveryScreenStaysOnScreen) {
  TallPhone w;
  w.start({}, kWidth, kHeight);  // a first run: the menu, then the tutorial
  w.expectButtonsInside("menu");

  w.tapAndSettle("playBt");
  ASSERT_EQ(w.scene(), kTutorialScene);
  w.expectButtonsInside("tutorial");
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
    w.game->tap(tile);
    w.game->wait(0.3);
  }
  w.game->wait(3.0);
  w.expectButtonsInside("solved tutorial");

  w.game->tap(kWidth / 2.0f, kHeight / 2.0f);
  w.settle();
  ASSERT_EQ(w.scene(), kPackScene);
  w.expectButtonsInside("packs");

  w.tapAndSettle("pack5");
  ASSERT_EQ(w.scene(), kChooseLevelScene);
  w.expectButtonsInside("level chooser");

  w.tapAndSettle("buttons[0]");
  ASSERT_EQ(w.scene(), kGameScene);
  w.expectButtonsInside("game");
  w.tapAndSettle("menuBt");
  w.expectButtonsInside("in-game menu");
  EXPECT_GT(w.checked, 40);
}

}  // namespace
}  // namespace bm
