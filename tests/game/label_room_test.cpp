// Texts on panels keep clear of the panels' edges: a label's lines stay inside the panel's
// visible plate (the panel art keeps a soft shadow in its outer 36 of 819 pixels of height)
// with room to spare, on a phone, a tablet, a pillarboxed wide window and a letterboxed
// tall phone.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_screen.h"
#include "support/screen_sizes.h"

namespace bm {
namespace {

using namespace bm::testing;

struct Box {
  float x0, y0, x1, y1;
};

// The panel's plate in world units.
Box plateOf(const SceneObject& panel) {
  const Affine2D m = panel.transform().worldMatrix();
  const Sprite* s = panel.sprite()->sprite;
  const float w = s->width * std::hypot(m.a, m.b), h = s->height * std::hypot(m.c, m.d);
  const float margin = h * 36.0f / 819.0f;
  const Vec3 c = panel.transform().worldPosition();
  return {c.x - w / 2 + margin, c.y - h / 2 + margin, c.x + w / 2 - margin, c.y + h / 2 - margin};
}

// How far the label's lines stay from the plate's top and bottom, in line heights (negative:
// they cross it).
float roomOf(const SceneObject& label, const Box& plate) {
  const TextLabel& t = *label.text();
  const Affine2D m = label.transform().worldMatrix();
  const float line = t.size * std::hypot(m.c, m.d);
  const auto lines = static_cast<float>(1 + std::count(t.text.begin(), t.text.end(), '\n'));
  const float y = label.transform().worldPosition().y;
  const float top = y + lines * line / 2, bottom = y - lines * line / 2;
  return std::min(plate.y1 - top, bottom - plate.y0) / line;
}

class LabelRoom : public ::testing::TestWithParam<ScreenSize> {};

TEST_P(LabelRoom, TextsOnPanelsKeepClearOfTheirEdges) {
  GameOptions o = startOn(kGameScene);
  o.screenWidth = GetParam().first;
  o.screenHeight = GetParam().second;
  GameScreen s(kOneRow, o);
  auto expectRoom = [&](const char* panel, std::initializer_list<const char*> labels) {
    const Box plate = plateOf(s.obj(panel));
    for (const char* name : labels) EXPECT_GE(roomOf(s.obj(name), plate), 0.25f) << name << " on " << panel;
  };
  expectRoom("hudPlate", {"levelText", "packText", "moveText"});
  s.g().tap("menuBt");
  s.g().wait(0.5);
  expectRoom("menuDialogPanel", {"menuTitle"});
  // At rest, the menu's panel leaves the labels' plate and its texts uncovered: below it
  // upright, beside it on a wide window.
  const Box menu = plateOf(s.obj("menuDialogPanel")), hud = plateOf(s.obj("hudPlate"));
  EXPECT_TRUE(menu.y1 < hud.y0 || menu.x1 < hud.x0 || menu.x0 > hud.x1);
  s.g().tap("restartBt");
  s.g().wait(0.3);
  expectRoom("confirmDialogPanel", {"confirmText"});

  s.g().engine().loadScene(kMenuScene);
  s.g().wait(0.5);
  expectRoom("progressPanel", {"levelText", "passedText", "packText"});
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelRoom,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{1920, 1080},
                                           std::pair{1080, 2400}),
                         screenSizeName);

}  // namespace
}  // namespace bm
