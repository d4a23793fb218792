// The fade transitions and press feedback that every screen shares, on a two-button
// screen of their own.
#include <gtest/gtest.h>

#include "platform/headless/headless_game.h"
#include "screens/press_feedback.h"
#include "screens/screen_transition.h"
#include "screens/ui_kit.h"

namespace bm {
namespace {

// Counts the button actions that ran. It sits outside the controller because the actions are
// captureless lambdas and because a scene load builds a new controller; Mechanism::start() zeroes
// it for each game.
struct Runs {
  int a = 0, b = 0;
};
Runs runs;

// The controller under test. buildScreen() fills in the object pointers after adding the
// component, so start() can use them only once the builder has finished.
struct TwoButtons : ComponentOf<TwoButtons> {
  SceneObject* aBt = nullptr;
  SceneObject* bBt = nullptr;
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;
  ScreenTransition transition;
  PressFeedback press;
  explicit TwoButtons(PressFeedback p) : press(p) {}

  void start() override {
    // Both helpers are bound before use: addButton() and beginFadeIn() follow their own bind().
    transition.bind(scene(), fadeImage, fadeAnim);
    press.bind(engine(), scene());
    press.addButton(aBt);
    press.addButton(bBt);
    transition.beginFadeIn();
  }
  void update() override {
    const Input& in = engine().input();
    // A frame that reports both a press and a release handles only the press.
    if (in.pointerDown) {
      press.press(nullptr);
    } else if (in.pointerUp) {
      const PressFeedback::ButtonAction buttons[] = {{aBt, [] { ++runs.a; }}, {bBt, [] { ++runs.b; }}};
      press.release(buttons);
    }
  }
};

void buildScreen(Scene& scene, PressFeedback press) {
  TwoButtons& c = scene.create("controller").add<TwoButtons>(press);
  ui::ButtonSetup look;
  look.sprite = "btn_play";
  look.position = {-1.5f, 0, 0};
  c.aBt = &ui::makeButton(scene, "aBt", look);
  look.position = {1.5f, 0, 0};
  c.bBt = &ui::makeButton(scene, "bBt", look);
  ui::FadeOverlay fade = ui::makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

// Registers the same screen under indices 0 and 1, so a test can change scene and tell the result
// by the index alone. The feedback is captured by value, and every load starts from an unused
// copy.
HeadlessGame::SceneSetup screens(PressFeedback press) {
  return [press](Engine& e) {
    for (int index : {0, 1}) e.registerScene(index, [press](Scene& s) { buildScreen(s, press); });
  };
}

struct Mechanism : ::testing::Test {
  std::unique_ptr<HeadlessGame> game;
  void SetUp() override { start(PressFeedback::scaling(1.1f)); }
  void start(PressFeedback press) {
    // The old game is destroyed before the next is built, so object pointers taken before a second
    // start() dangle.
    game.reset();
    runs = {};
    game = std::make_unique<HeadlessGame>(GameOptions{}, screens(press));
    // One frame lets the controller's start() run, so each test begins with the fade-in under way.
    game->runFrames(1);
  }
  // Looked up on each call, since a scene change replaces the controller and the overlay.
  TwoButtons& c() { return *game->engine().scene().find("controller")->get<TwoButtons>(); }
  SceneObject& fade() { return *game->engine().scene().find("fadeImage"); }
  float alpha() { return fade().sprite()->color.a; }
};

TEST_F(Mechanism, FadeInHidesTheOverlayOnceClear) {
  EXPECT_TRUE(fade().activeSelf());
  game->wait(0.2);
  EXPECT_TRUE(fade().activeSelf());
  EXPECT_GT(alpha(), 0.0f);
  game->wait(0.3);
  EXPECT_EQ(alpha(), 0.0f);
  EXPECT_FALSE(fade().activeSelf());
}

// The index must stay 0 in every frame that begins below full alpha; one more frame is then
// allowed for the load.
TEST_F(Mechanism, ChangeSceneShowsTheFadeOutAndLoadsAtFullAlpha) {
  game->wait(0.5);
  c().transition.ChangeScene(1);
  EXPECT_TRUE(fade().activeSelf());
  while (alpha() < 1.0f) {
    EXPECT_EQ(game->engine().currentSceneIndex(), 0);
    game->runFrames(1);
  }
  game->runFrames(1);
  EXPECT_EQ(game->engine().currentSceneIndex(), 1);
  EXPECT_TRUE(fade().activeSelf());  // the new screen's own overlay, fading in
  EXPECT_GT(alpha(), 0.9f);
}

TEST_F(Mechanism, ChangeSceneDuringTheFadeInStillLoadsAtFullAlpha) {
  game->runFrames(3);
  c().transition.ChangeScene(1);
  game->wait(0.5);
  EXPECT_EQ(game->engine().currentSceneIndex(), 1);
}

// Scene 0 is already current, so ending on 1 shows that neither later request, not even the
// immediate one, replaced the first.
TEST_F(Mechanism, TheFirstSceneChangeWins) {
  c().transition.ChangeScene(1);
  c().transition.ChangeScene(0);
  c().transition.LoadSceneNow(0);
  EXPECT_EQ(game->engine().scene().taskCount(), 2u);  // the fade-in and one fading
  game->wait(0.5);
  EXPECT_EQ(game->engine().currentSceneIndex(), 1);
}

TEST_F(Mechanism, ButtonsWorkWhileTheOverlayFades) {
  game->tap("aBt");
  EXPECT_EQ(runs.a, 1);
}

// The press scales aBt to 1.1 times its resting size; releasing over bBt runs neither action and
// must leave no button enlarged.
TEST_F(Mechanism, PressAndReleaseOnDifferentButtonsRunNothingAndRestoreBoth) {
  game->wait(0.5);
  game->press("aBt");
  EXPECT_FLOAT_EQ(game->engine().scene().find("aBt")->transform().localScale().x,
                  c().press.restingScale(game->engine().scene().find("aBt")).x * 1.1f);
  game->release("bBt");
  EXPECT_EQ(runs.a + runs.b, 0);
  for (const char* name : {"aBt", "bBt"}) {
    SceneObject* bt = game->engine().scene().find(name);
    EXPECT_EQ(bt->transform().localScale(), c().press.restingScale(bt)) << name;
  }
}

TEST_F(Mechanism, APressOnNothingKeepsTheEarlierSelection) {
  game->press("aBt");
  game->release(540, 1800);  // empty space: restores, runs nothing
  EXPECT_EQ(runs.a, 0);
  EXPECT_EQ(game->engine().scene().find("aBt")->transform().localScale(),
            c().press.restingScale(game->engine().scene().find("aBt")));
  // This press hits no button and leaves selectedObj at aBt, so the release over aBt counts as a
  // full click and runs.a goes from 0 to 1.
  game->press(540, 1800);
  game->release("aBt");  // still selected from before
  EXPECT_EQ(runs.a, 1);
}

TEST_F(Mechanism, ADisabledColliderIsNeitherPressedNorReleased) {
  game->engine().scene().find("bBt")->collider()->enabled = false;
  game->tap("bBt");
  EXPECT_EQ(c().press.selectedObj, nullptr);
  EXPECT_EQ(runs.b, 0);
}

TEST_F(Mechanism, OffsetPressMovesAndReleaseRestoresPositions) {
  // Replaces the scaling game from SetUp(), so the button is looked up only afterwards.
  start(PressFeedback::offsetting({0.03f, -0.03f, 0}));
  SceneObject* a = game->engine().scene().find("aBt");
  const Vec3 rest = a->transform().localPosition();
  game->press("aBt");
  EXPECT_EQ(a->transform().localPosition(), (rest + Vec3{0.03f, -0.03f, 0}));
  // Offset feedback moves the button and leaves its scale alone.
  EXPECT_EQ(a->transform().localScale(), (Vec3{1, 1, 1}));
  game->release("aBt");
  EXPECT_EQ(a->transform().localPosition(), rest);
  EXPECT_EQ(runs.a, 1);
}

}  // namespace
}  // namespace bm
