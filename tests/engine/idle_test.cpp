// When the engine says a loop may sleep, and that sleeping that long misses nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine_fixture.h"
#include "engine/fade_animator.h"
#include "platform/main_thread_queue.h"

namespace bm::test {
namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();

Task waitNextFrames(int n) {
  for (int i = 0; i < n; ++i) co_await nextFrame();
}
Task waitSecondsThenMark(double s, double* resumedAt, Engine* engine) {
  co_await seconds(s);
  *resumedAt = engine->now();
}
Task waitUntilSet(const bool* flag) {
  co_await until([flag] { return *flag; });
}
Task waitEndOfFrame() { co_await endOfFrame(); }

class IdleTest : public EngineTest {
 protected:
  IdleTest() {
    services.mainQueue = &queue;
    scene().create("still").addSprite(engine.sprites().get("dot"));
  }
  // Frames until the picture stopped changing and the frame after that ran.
  void settle() { frames(3); }
  // Runs one frame at game-clock time t.
  void frameAt(double t) {
    Frame f;
    f.now = t;
    engine.runFrame(f);
  }
  MainThreadQueue queue;
};

TEST_F(IdleTest, StillSceneSleepsUntilInputAndEveryKindOfWorkKeepsItAwake) {
  settle();
  EXPECT_EQ(engine.idleSeconds(), kForever);

  bool flag = false;
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"a task waiting for the next frame", [&] { scene().start(waitNextFrames(10)); }},
      {"a task polling a condition", [&] { scene().start(waitUntilSet(&flag)); }},
      {"a task waiting for the end of a frame", [&] { scene().start(waitEndOfFrame()); }},
      {"a posted callback", [&] { queue.post([] {}); }},
      {"a changed picture", [&] { scene().find("still")->transform().setLocalPosition({1, 0, 0}); frame(); }},
      {"a forced redraw", [&] { engine.forceRedraw(); }},
      {"a component yet to start", [&] { scene().create("late").add<FadeAnimator>("Fade"); }},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(engine.idleSeconds(), 0) << c.what;
    flag = true;
    frames(12);
    flag = false;
    EXPECT_EQ(engine.idleSeconds(), kForever) << c.what << ": once it is over";
  }
}

TEST_F(IdleTest, APendingSceneLoadKeepsItAwake) {
  engine.registerScene(0, [](Scene& s) { s.create("x").addSprite(nullptr); });
  settle();
  engine.loadScene(0);
  EXPECT_EQ(engine.idleSeconds(), 0);
  frames(3);
  EXPECT_EQ(engine.idleSeconds(), kForever);
}

TEST_F(IdleTest, ARunningFadeKeepsItAwakeAndItsEndLetsItSleep) {
  SceneObject& overlay = scene().create("fadeImage");
  overlay.addSprite(engine.sprites().get("white"), {0, 0, 0, 1}, 100);
  FadeAnimator& anim = overlay.add<FadeAnimator>("Fade", 0.35f, 0.35f);
  frames(5);
  EXPECT_EQ(engine.idleSeconds(), 0);  // fading in
  frames(30);
  EXPECT_EQ(overlay.sprite()->color.a, 0.0f);
  EXPECT_EQ(engine.idleSeconds(), kForever);
  anim.setBool("Fade", true);
  EXPECT_EQ(engine.idleSeconds(), 0);  // fading out
}

// Sleeping exactly what the engine says, however the frames fall, ends every timed wait in the
// first frame after its time, as a 60 fps clock would, and never wakes early for nothing.
TEST_F(IdleTest, SleepingAsToldEndsTimedWaitsOnTime) {
  settle();
  double resumedA = -1, resumedB = -1;
  const double start = engine.now();
  scene().start(waitSecondsThenMark(0.5, &resumedA, &engine));
  scene().start(waitSecondsThenMark(2.0, &resumedB, &engine));
  frame();  // the frame after the start, still within a draw-free stretch
  int wakeUps = 0;
  while (resumedB < 0 && wakeUps < 10) {
    const double idle = engine.idleSeconds();
    ASSERT_GT(idle, 0);
    ASSERT_TRUE(std::isfinite(idle));
    frameAt(engine.now() + idle);
    ++wakeUps;
  }
  EXPECT_NEAR(resumedA, start + 0.5, 1e-5);
  EXPECT_NEAR(resumedB, start + 2.0, 1e-5);
  EXPECT_EQ(wakeUps, 2);
  EXPECT_EQ(engine.idleSeconds(), kForever);
}

}  // namespace
}  // namespace bm::test
