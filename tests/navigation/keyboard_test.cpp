// Menus by keyboard: Tab and the arrows move the focus ring over what a tap could reach,
// Enter and Space press the focused button as a tap would; the lesson plays the same way.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/tutorial_controller.h"

namespace bm::testing {
namespace {

struct Keyboard : NavigationWorld {
  explicit Keyboard(bool lessonDone = false, int width = 540, int height = 960) {
    if (lessonDone)
      start([](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1); }, width, height);
    else
      start({}, width, height);
  }
  bool ringOn(const std::string& name) {
    SceneObject* ring = g().engine().scene().find("focusRing");
    if (!ring || !ring->activeInHierarchy()) return false;
    const Vec3 a = ring->transform().worldPosition(), b = obj(name).transform().worldPosition();
    return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
  }
  // Tabs until the ring stands on `name`; false when it never does.
  bool tabTo(const std::string& name, int limit = 20) {
    for (int k = 0; k < limit; ++k) {
      g().key("Tab");
      if (ringOn(name)) return true;
    }
    return false;
  }
};

TEST(Keyboard, RingWalksTheButtonsInReadingOrderAndWrapsBothWays) {
  Keyboard k;
  ASSERT_EQ(k.scene(), kMenuScene);
  EXPECT_EQ(k.g().engine().scene().find("focusRing"), nullptr);  // nothing until a key
  std::vector<Vec3> seen;
  for (int n = 0; n < 30; ++n) {
    k.g().key("Tab");
    const Vec3 at = k.obj("focusRing").transform().worldPosition();
    if (!seen.empty() && std::abs(at.x - seen.front().x) < 1e-4f && std::abs(at.y - seen.front().y) < 1e-4f) break;
    seen.push_back(at);
  }
  ASSERT_GE(seen.size(), 3u);
  for (std::size_t n = 1; n < seen.size(); ++n) {  // top row first, then left to right
    const bool sameRow = std::abs(seen[n].y - seen[n - 1].y) <= 0.3f;
    EXPECT_TRUE(sameRow ? seen[n].x > seen[n - 1].x : seen[n].y < seen[n - 1].y) << "stop " << n;
  }
  // Back from the first stop is the last; an arrow goes the same way as Shift+Tab.
  k.g().key("Shift+Tab");
  EXPECT_EQ(k.obj("focusRing").transform().worldPosition().y, seen.back().y);
  k.g().key("Right");
  EXPECT_EQ(k.obj("focusRing").transform().worldPosition().x, seen.front().x);
  k.g().tap(20, 20);  // a pointer press hides the ring
  EXPECT_FALSE(k.obj("focusRing").activeSelf());
}

TEST(Keyboard, EnterPressesTheFocusedButtonWithItsFeedbackAndAction) {
  Keyboard k;
  ASSERT_TRUE(k.tabTo("playBt"));
  const Vec3 rest = k.obj("playBt").transform().localScale();
  const int clicks = k.clicks();
  // The press goes down with the key and comes up with it, as a finger's would.
  k.g().keyDown({Key::Return, {}});
  k.g().runFrames(3);
  EXPECT_GT(k.obj("playBt").transform().localScale().x, rest.x);
  EXPECT_EQ(k.scene(), kMenuScene);  // nothing happens before the key comes up
  k.g().keyUp(Key::Return);
  EXPECT_EQ(k.obj("playBt").transform().localScale(), rest);
  EXPECT_EQ(k.clicks(), clicks + 1);
  k.settle();
  EXPECT_EQ(k.scene(), kTutorialScene);  // a first run: Play opens the lesson
}

TEST(Keyboard, EnterPressesWhereTheButtonShowsInABoxedWindow) {
  // The scenes' area is offset in the window (pillarbox, letterbox): the press goes through it.
  for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1080, 2400}}) {
    Keyboard k(true, w, h);
    ASSERT_TRUE(k.tabTo("playBt"));
    k.g().key("Return");
    k.settle();
    EXPECT_EQ(k.scene(), kPackScene) << w << "x" << h;
  }
}

TEST(Keyboard, TheLessonIsPlayedAndLeftByKeyboardAlone) {
  Keyboard k;
  ASSERT_TRUE(k.tabTo("playBt"));
  k.g().key("Space");
  k.settle();
  ASSERT_EQ(k.scene(), kTutorialScene);
  auto& tutorial = k.controller<TutorialController>("TutorialController");
  // Only the tile to turn next takes a tap, so the ring reaches just that one of them.
  for (const char* tile : {"tile1", "tile2", "tile2", "tile3", "tile3", "tile5"}) {
    ASSERT_TRUE(k.ringOn(tile) || k.tabTo(tile)) << tile;
    k.g().key("Return");
    k.g().wait(0.25);
  }
  ASSERT_TRUE(tutorial.isSuccess);
  k.g().wait(1.2);
  k.g().key("Return");  // moves on as a tap anywhere does
  k.settle();
  EXPECT_EQ(k.scene(), kPackScene);
}

TEST(Keyboard, DialogsNarrowTheRingToTheirOwnButtons) {
  Keyboard k(true);
  k.tapAndSettle("playBt");
  k.tapAndSettle("playBt");
  ASSERT_EQ(k.scene(), kGameScene);
  k.g().tap("menuBt");
  k.g().wait(0.4);
  k.g().tap("homeBt");  // unsolved: the confirm dialog asks first
  ASSERT_TRUE(k.obj("confirmDialog").activeSelf());
  for (int n = 0; n < 6; ++n) {
    k.g().key("Tab");
    EXPECT_TRUE(k.ringOn("yesBt") || k.ringOn("noBt")) << "stop " << n;
  }
  ASSERT_TRUE(k.tabTo("noBt"));
  k.g().key("Return");
  EXPECT_FALSE(k.obj("confirmDialog").activeSelf());
  EXPECT_TRUE(k.obj("menuDialog").activeSelf());
}

}  // namespace
}  // namespace bm::testing
