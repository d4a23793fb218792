/*
 * Pins down the moment at which a coroutine task resumes, relative to frames, the game clock and
 * the draw. Each task gets pointers to the test's locals and records frame numbers or counters
 * there, and the test steps the engine with frame() and compares. Between frames, frameCount()
 * already gives the number of the frame to come, which explains the expected values. The last
 * tests cover how tasks end: with their scene, or by an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"

namespace bm::test {
namespace {

using TaskTest = EngineTest;

// Logs the frame number at each step and -1 once the loop is over, so a log ending in -1 proves
// the task ran to its end.
Task everyFrame(Engine* engine, std::vector<long>* steps, int count) {
  for (int i = 0; i < count; ++i) {
    steps->push_back(engine->frameCount());
    co_await nextFrame();
  }
  steps->push_back(-1);
}

TEST_F(TaskTest, FirstStepRunsInsideStartThenOncePerFrame) {
  std::vector<long> steps;
  frame();  // frame 0
  scene().start(everyFrame(&engine, &steps, 3));
  EXPECT_EQ(steps, std::vector<long>{1});
  EXPECT_EQ(scene().taskCount(), 1u);
  frames(3);
  // The first 1 is logged inside start(), between frames 0 and 1, and the second when frame 1
  // resumes the task. Frame 2 logs 2, and frame 3 just finishes the loop.
  EXPECT_EQ(steps, (std::vector<long>{1, 1, 2, -1}));
  EXPECT_EQ(scene().taskCount(), 0u);
}

TEST_F(TaskTest, AFinishedTaskIsDroppedAtStart) {
  std::vector<long> steps;
  scene().start(everyFrame(&engine, &steps, 0));  // never suspends
  EXPECT_EQ(steps, std::vector<long>{-1});
  EXPECT_EQ(scene().taskCount(), 0u);
}

Task waitSeconds(Engine* engine, double s, long* resumedAt) {
  co_await seconds(s);
  *resumedAt = engine->frameCount();
}

TEST_F(TaskTest, SecondsCountOnTheGameClock) {
  struct Case {
    double seconds;
    long frames;
  };
  // At 60 frames a second 0.15 s is 9 frames. As a float it is slightly more than 0.15, yet must
  // not cost a tenth frame. A wait of 0 still takes one frame.
  for (Case c : {Case{0.15, 9}, Case{static_cast<float>(0.15), 9}, Case{0.8 / 3, 16}, Case{0.0, 1}, Case{1.0, 60}}) {
    frame();
    long startedAt = engine.frameCount() - 1;  // as if started in the frame just run
    long resumedAt = -1;
    scene().start(waitSeconds(&engine, c.seconds, &resumedAt));
    // Stops one frame short to prove the task is not early; the single frame after it must then
    // resume it.
    frames(static_cast<int>(c.frames) - 1);
    EXPECT_EQ(resumedAt, -1) << c.seconds;
    frame();
    EXPECT_EQ(resumedAt - startedAt, c.frames) << c.seconds;
  }
}

Task waitUntil(const std::function<bool()>* cond, int* resumed) {
  co_await until([cond] { return (*cond)(); });
  ++*resumed;
}

TEST_F(TaskTest, UntilTestsOncePerFrame) {
  int tests = 0, resumed = 0;
  bool open = false;
  frame();
  const std::function<bool()> cond = [&] {
    ++tests;
    return open;
  };
  scene().start(waitUntil(&cond, &resumed));
  frames(3);
  // Three frames make three tests, so start() itself does not evaluate the condition.
  EXPECT_EQ(tests, 3);
  EXPECT_EQ(resumed, 0);
  open = true;
  frame();
  EXPECT_EQ(resumed, 1);
  frame();
  // The fourth test returned true and ended the wait, so the extra frame adds none.
  EXPECT_EQ(tests, 4);
}

// Pairs the frame number with the draw count at each resume, which shows whether the frame's draw
// had already happened.
Task endOfFrameTask(Engine* engine, CountingRenderer* renderer, std::vector<std::pair<long, int>>* log) {
  co_await endOfFrame();
  log->push_back({engine->frameCount(), renderer->draws});
  co_await endOfFrame();  // suspended during the end of frame: the next frame's end
  log->push_back({engine->frameCount(), renderer->draws});
}

struct StartsEndOfFrameTask : ComponentOf<StartsEndOfFrameTask> {
  StartsEndOfFrameTask(CountingRenderer* r, std::vector<std::pair<long, int>>* log) : renderer(r), log(log) {}
  // Starting the task from a component's start() puts it inside a running frame, so its first wait
  // can end in that same frame.
  void start() override { scene().start(endOfFrameTask(&engine(), renderer, log)); }
  CountingRenderer* renderer;
  std::vector<std::pair<long, int>>* log;
};

TEST_F(TaskTest, EndOfFrameResumesAfterTheDrawOfTheSameFrame) {
  CountingRenderer renderer;
  engine.setRenderer(&renderer);
  std::vector<std::pair<long, int>> log;
  SceneObject& o = scene().create("o");
  o.addSprite(engine.sprites().get("dot"));
  o.add<StartsEndOfFrameTask>(&renderer, &log);
  frame();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], (std::pair<long, int>{0, 1}));  // frame 0, after its draw
  frame();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1].first, 1);
}

Task spawner(Scene* scene, std::vector<long>* steps, Engine* engine) {
  co_await nextFrame();
  scene->start(everyFrame(engine, steps, 2));  // runs its first step here, then waits for the next frame
  co_await nextFrame();
}

TEST_F(TaskTest, TaskStartedInTheTaskPhaseWaitsForTheNextFrame) {
  std::vector<long> steps;
  scene().start(spawner(&scene(), &steps, &engine));
  frame();  // frame 0: spawner resumes and starts the child
  // The child ran its first step within frame 0 but was not resumed again in that pass; otherwise
  // a second 0 would stand here.
  EXPECT_EQ(steps, std::vector<long>{0});
  frame();
  EXPECT_EQ(steps, (std::vector<long>{0, 1}));
}

// Lives as a local of a coroutine, so its destructor reveals when the suspended coroutine is
// destroyed, even though its endless loop never returns.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

Task forever(bool* destroyed) {
  Guard g{destroyed};
  while (true) co_await nextFrame();
}

TEST_F(TaskTest, TasksEndWithTheirScene) {
  bool destroyed = false;
  engine.registerScene(0, [&](Scene& s) { s.start(forever(&destroyed)); });
  engine.registerScene(1, [](Scene&) {});
  engine.loadScene(0);
  frames(3);
  EXPECT_FALSE(destroyed);
  engine.loadScene(1);
  // The scene switch happens in this frame, not in loadScene(), and takes the old scene's tasks
  // with it.
  frame();
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(scene().taskCount(), 0u);
}

Task failing() {
  // Suspending first lets start() return normally, so the throw happens inside runFrame().
  co_await nextFrame();
  throw std::runtime_error("bug in a task");
}

TEST_F(TaskTest, AnExceptionInATaskIsRethrownFromRunFrame) {
  scene().start(failing());
  EXPECT_THROW(frame(), std::runtime_error);
  // The failed task must be gone although the exception left the frame early, or a later frame
  // would meet it again.
  EXPECT_EQ(scene().taskCount(), 0u);
}

}  // namespace
}  // namespace bm::test
