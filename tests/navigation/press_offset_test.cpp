// The pack selection's press nudge: along the button's own axes, in world units, even
// when the button sits under a turned and scaled parent.
#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "screens/press_feedback.h"

namespace bm {
namespace {

TEST(PressOffset, FollowsTheButtonsAxesInWorldUnitsAndReleaseRestores) {
  struct Case {
    float parentAngle, parentScale;
    Vec3 worldMove;
  };
  // A counterclockwise quarter turn takes (x, y) to (-y, x), so at 90 degrees (0.03, -0.03)
  // becomes (0.03, 0.03); at -90 it becomes (-0.03, -0.03). The parent's scale of 2 or 0.5 must
  // not change these lengths, so in local units the nudge has to be 0.015 or 0.06 per axis.
  for (const Case& k : {Case{0, 1, {0.03f, -0.03f, 0}}, Case{90, 2, {0.03f, 0.03f, 0}},
                        Case{-90, 0.5f, {-0.03f, -0.03f, 0}}}) {
    HeadlessGame game(GameOptions{}, [k](Engine& e) {
      e.registerScene(0, [k](Scene& s) {
        SceneObject& parent = s.create("dialog");
        parent.transform().setLocalPosition({1, 2, 0});
        parent.transform().setLocalRotation(k.parentAngle);
        parent.transform().setLocalScale({k.parentScale, k.parentScale, 1});
        SceneObject& bt = s.create("bt", &parent);
        bt.transform().setLocalPosition({0.5f, -0.25f, 0});
      });
    });
    game.runFrames(1);
    Scene& scene = game.engine().scene();
    Transform& bt = scene.find("bt")->transform();

    PressFeedback press = PressFeedback::offsetting({0.03f, -0.03f, 0});
    press.bind(game.engine(), scene);
    press.addButton(&bt.object());
    // Copied before the press, since bt refers to the live transform that select moves.
    const Vec3 restLocal = bt.localPosition(), restWorld = bt.worldPosition();
    press.select(&bt.object());
    const Vec3 moved = bt.worldPosition() - restWorld;
    EXPECT_NEAR(moved.x, k.worldMove.x, 1e-5) << k.parentAngle;
    EXPECT_NEAR(moved.y, k.worldMove.y, 1e-5) << k.parentAngle;
    // The nudge may change position only, so the button's own scale stays at 1 whatever the
    // parent's is.
    EXPECT_EQ(bt.localScale(), (Vec3{1, 1, 1}));

    press.restoreAll();
    // Compared exactly, without the tolerance used above: a rounding remainder left after release
    // would fail here.
    EXPECT_EQ(bt.localPosition(), restLocal);
  }
}

}  // namespace
}  // namespace bm
