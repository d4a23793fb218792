/*
 * Checks the 2D transform hierarchy and the camera's conversion between screen and world with
 * small cases worked out by hand. World values are derived from the parent chain: positions are
 * scaled, turned and moved by each parent, while z is simply offset. Changing the parent either
 * keeps the place in the world or keeps the local values, and the parent's list of children must
 * agree with each child's parent pointer throughout.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "engine/camera.h"

namespace bm::test {
namespace {

// Compares each axis with a small tolerance, because turning and scaling in float leaves rounding
// errors.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f);
  EXPECT_NEAR(actual.y, expected.y, 1e-5f);
  EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

using TransformTest = EngineTest;

TEST_F(TransformTest, WorldIsParentTimesTranslateRotateScale) {
  SceneObject& parent = scene().create("parent");
  parent.transform().setLocalPosition({2, 1, 3});
  parent.transform().setLocalRotation(90);  // counter-clockwise
  parent.transform().setLocalScale({2, 2, 1});
  SceneObject& child = scene().create("child", &parent);
  child.transform().setLocalPosition({1, 0, -1});
  child.transform().setLocalRotation(-30);

  // (1, 0) scaled to (2, 0), turned to (0, 2), moved to (2, 3); z adds up.
  expectNear(child.transform().worldPosition(), {2, 3, 2});
  // Rotations add up along the chain: 90 - 30 = 60 degrees.
  EXPECT_FLOAT_EQ(child.transform().worldRotation(), 60);
  expectNear(child.transform().lossyScale(), {2, 2, 1});
  // A point one unit right of the child, in its own space, lands turned by 60 degrees and doubled.
  Vec3 p = child.transform().worldMatrix().apply({1, 0, 0});
  // The offset has length 2 at 60 degrees: 2 * cos 60 = 1 along x and 2 * sin 60, about 1.73,
  // along y. The matrix is two-dimensional, so the point keeps its own z of 0 and does not pick up
  // the child's 2.
  expectNear(p, {2 + 2 * 0.5f, 3 + 2 * std::sqrt(3.0f) / 2, 0});
}

TEST_F(TransformTest, QuarterTurnsGiveExactMatrices) {
  for (float deg : {90.0f, -90.0f, 180.0f, 270.0f, -360.0f}) {
    Affine2D m = Affine2D::trs(0, 0, deg, 1, 1);
    // Compared without tolerance. A float cosine of 90 degrees computed through radians is not
    // exactly 0, so quarter turns need exact values of their own.
    for (float v : {m.a, m.b, m.c, m.d}) EXPECT_TRUE(v == 0 || v == 1 || v == -1) << deg;
  }
  Affine2D m = Affine2D::trs(3, -2, 37, 2, 0.5f);
  Affine2D id = m * m.inverse();
  EXPECT_NEAR(id.a, 1, 1e-5f);
  EXPECT_NEAR(id.b, 0, 1e-5f);
  EXPECT_NEAR(id.tx, 0, 1e-5f);
  EXPECT_NEAR(id.ty, 0, 1e-5f);
}

TEST_F(TransformTest, SetParentKeepsPlaceOnScreen) {
  struct Case {
    Vec3 parentPos;
    float parentRot;
    float parentScale;
  };
  // Covers a parent that changes nothing, one that is moved and halved, a quarter turn with
  // doubling, and an uneven angle.
  for (Case c : {Case{{0, 0, 0}, 0, 1}, Case{{3, -2, 1}, 0, 0.5f}, Case{{-1, 4, 0}, 90, 2}, Case{{1, 1, 0}, 33, 1.5f}}) {
    SceneObject& parent = scene().create("parent");
    parent.transform().setLocalPosition(c.parentPos);
    parent.transform().setLocalRotation(c.parentRot);
    parent.transform().setLocalScale({c.parentScale, c.parentScale, 1});
    SceneObject& tile = scene().create("tile");
    tile.transform().setLocalPosition({1.5f, -0.5f, -2});
    tile.transform().setLocalRotation(-90);
    tile.transform().setLocalScale({0.8f, 0.8f, 1});

    // Keeping the world place is the default, so the local values have to be recomputed to cancel
    // the parent's position, rotation and scale.
    tile.transform().setParent(&parent.transform());
    expectNear(tile.transform().worldPosition(), {1.5f, -0.5f, -2});
    EXPECT_NEAR(tile.transform().worldRotation(), -90, 1e-4f);
    expectNear(tile.transform().lossyScale(), {0.8f, 0.8f, 1});
    ASSERT_EQ(parent.transform().children().size(), 1u);

    tile.transform().setParent(nullptr);
    // Without a parent, local and world are the same, so the original numbers must come back after
    // the round trip.
    expectNear(tile.transform().localPosition(), {1.5f, -0.5f, -2});
    EXPECT_TRUE(parent.transform().children().empty());
  }
}

TEST_F(TransformTest, SetParentWithoutKeepWorldKeepsLocalValues) {
  SceneObject& parent = scene().create("parent");
  parent.transform().setLocalPosition({5, 0, 0});
  SceneObject& child = scene().create("child");
  child.transform().setLocalPosition({1, 0, 0});
  child.transform().setParent(&parent.transform(), false);
  expectNear(child.transform().localPosition(), {1, 0, 0});
  // The local (1, 0, 0) is kept and now counts from the parent at x 5, which moves the child to x
  // 6 in the world.
  expectNear(child.transform().worldPosition(), {6, 0, 0});
}

TEST_F(TransformTest, SetWorldPositionUnderScaledParent) {
  SceneObject& parent = scene().create("parent");
  parent.transform().setLocalPosition({1, 1, 1});
  parent.transform().setLocalScale({2, 2, 1});
  SceneObject& child = scene().create("child", &parent);
  child.transform().setWorldPosition({3, 5, -1});
  // The parent is undone in reverse: (3 - 1) / 2 = 1, (5 - 1) / 2 = 2, and z is -1 - 1 = -2.
  expectNear(child.transform().localPosition(), {1, 2, -2});
  expectNear(child.transform().worldPosition(), {3, 5, -1});
}

TEST_F(TransformTest, ParentingUnderOwnDescendantIsRefused) {
  SceneObject& a = scene().create("a");
  SceneObject& b = scene().create("b", &a);
  EXPECT_THROW(a.transform().setParent(&b.transform()), std::invalid_argument);
  EXPECT_THROW(a.transform().setParent(&a.transform()), std::invalid_argument);
  // The refused calls must leave the hierarchy as it was, since a half-made change could close a
  // loop in it.
  EXPECT_EQ(b.transform().parent(), &a.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformTest, FreeingAnObjectKeepsChildrenListsConsistent) {
  SceneObject& board = scene().create("board");
  SceneObject& tile = scene().create("tile", &board);
  SceneObject& moved = scene().create("moved", &board);
  SceneObject& other = scene().create("other");
  moved.transform().setParent(&other.transform());
  scene().destroy(tile);
  frame();
  // One child moved away and the other was destroyed, so the board's list has to lose both, each
  // in a different way.
  EXPECT_TRUE(board.transform().children().empty());
  ASSERT_EQ(other.transform().children().size(), 1u);
  EXPECT_EQ(&other.transform().children()[0]->object(), &moved);

  scene().destroy(other);  // takes its child along
  frame();
  EXPECT_EQ(scene().objects(), std::vector<SceneObject*>{&board});
}

TEST(CameraTest, ScreenAndWorldConvertBothWays) {
  Camera cam;
  // Half the visible height: 1920 pixels cover 10 world units. Half the width is then 5 * 1080 /
  // 1920 = 2.8125.
  cam.orthographicSize = 5;
  cam.position = {1, -1, -10};
  struct Case {
    Vec3 screen, world;
  };
  // The screen's centre maps to the camera's x and y. Screen y grows downwards, so pixel (0, 0) is
  // the top left, at world y -1 + 5 = 4.
  for (Case c : {Case{{540, 960, 0}, {1, -1, 0}}, Case{{0, 0, 0}, {1 - 2.8125f, 4, 0}},
                 Case{{1080, 1920, 0}, {1 + 2.8125f, -6, 0}}}) {
    expectNear(cam.screenToWorld(c.screen, 1080, 1920), c.world);
    expectNear(cam.worldToScreen(c.world, 1080, 1920), c.screen);
  }
}

}  // namespace
}  // namespace bm::test
