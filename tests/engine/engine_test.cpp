/*
 * Drives the engine one frame at a time and checks what each frame does: the order of its phases,
 * scene loads, object lifetime, drawing, fades and random numbers. Probes, tasks and renderers
 * write into a log, vector or counter owned by the test, and the test compares it with an exact
 * expected result. The number of frames run is therefore part of most expectations. Scene builders
 * are registered first and requested with loadScene, but they run only inside a later frame, so a
 * test must run a frame before it looks at the new scene.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine_fixture.h"
#include "engine/fade_animator.h"

namespace bm::test {
namespace {

using FrameTest = EngineTest;

struct Log {
  std::vector<std::string> lines;
  void add(std::string s) { lines.push_back(std::move(s)); }
};

// Turns each lifecycle call into a line such as "a.awake". Probes, tasks, callbacks and the
// renderer can share one log, so their relative order shows in a single list.
struct Probe : ComponentOf<Probe> {
  Probe(Log* log, std::string tag) : log(log), tag(std::move(tag)) {}
  void awake() override { log->add(tag + ".awake"); }
  void start() override { log->add(tag + ".start"); }
  void update() override { log->add(tag + ".update"); }
  Log* log;
  std::string tag;
};

// Ignores the draw list and logs only that it was called, so a frame the engine decides not to
// draw leaves no "draw" line.
class LoggingRenderer : public Renderer {
 public:
  explicit LoggingRenderer(Log* log) : log_(log) {}
  void draw(const DrawList&) override { log_->add("draw"); }

 private:
  Log* log_;
};

// Moves its object each frame, so every frame has something to draw.
Task logSteps(Log* log, SceneObject* moved) {
  while (true) {
    // Waiting here first means the frame that starts the task logs "endOfFrame" but no "task".
    // From the next frame on, "task" comes after the updates and before the draw, and "endOfFrame"
    // after it.
    co_await endOfFrame();
    log->add("endOfFrame");
    co_await nextFrame();
    log->add("task");
    moved->transform().setLocalPosition(moved->transform().localPosition() + Vec3{1, 0, 0});
  }
}

TEST_F(FrameTest, PhasesRunInOrder) {
  Log log;
  LoggingRenderer renderer(&log);
  engine.setRenderer(&renderer);
  MainThreadQueue queue;
  services.mainQueue = &queue;
  engine.registerScene(0, [&](Scene& s) {
    log.add("build");
    SceneObject& a = s.create("a");
    a.add<Probe>(&log, "a");
    a.addSprite(engine.sprites().get("dot"));
    s.start(logSteps(&log, &a));
  });
  // Registering only stores the builder; the index stays -1 until a frame has loaded a scene.
  EXPECT_EQ(engine.currentSceneIndex(), -1);
  engine.loadScene(0);
  // Posted between frames but run inside the next one, after the new scene is built and awake and
  // before its first start.
  queue.post([&] { log.add("callback"); });
  frame();
  EXPECT_EQ(engine.currentSceneIndex(), 0);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"build", "a.awake", "callback", "a.start", "a.update", "draw",
                                                 "endOfFrame"}));
  log.lines.clear();
  frame();
  // Awake and start ran once in the first frame and do not repeat. The task's move comes before
  // the draw, so this frame already shows it.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a.update", "task", "draw", "endOfFrame"}));
}

// A frame that may leave its picture to the next (a browser's input event) draws nothing and
// keeps the engine awake until the next frame has drawn what it changed; a frame whose end a
// task waits for (a screenshot of it) is drawn all the same.
TEST_F(FrameTest, AFrameMayLeaveItsDrawingToTheNext) {
  CountingRenderer renderer;
  engine.setRenderer(&renderer);
  SceneObject& dot = scene().create("dot");
  dot.addSprite(engine.sprites().get("dot"));
  frames(3);
  // Precondition for the rest: the engine must be at rest, or the later 0.0 would prove nothing
  // about the deferred drawing.
  ASSERT_GT(engine.idleSeconds(), 0.0);
  const int drawn = renderer.draws;
  Frame later;
  later.draw = false;
  auto frameLater = [&] {
    // Continues the clock at 60 frames a second from the count of frames already run: after 3
    // frames, now is 3 / 60 = 0.05.
    later.now = static_cast<double>(engine.frameCount()) / 60.0;
    engine.runFrame(later);
  };

  dot.transform().setLocalPosition({5, 0, 0});
  frameLater();
  EXPECT_EQ(renderer.draws, drawn);
  // The undrawn change counts as pending work, so a loop that sleeps for idleSeconds cannot leave
  // the old picture on screen.
  EXPECT_EQ(engine.idleSeconds(), 0.0);
  frame();
  EXPECT_EQ(renderer.draws, drawn + 1);
  ASSERT_EQ(renderer.last.items.size(), 1u);
  EXPECT_EQ(renderer.last.items[0].world.tx, 5.0f);  // where the deferred frame put it

  bool shotSawIt = false;
  // The coroutine takes pointers and values as parameters instead of capturing them. Parameters
  // are copied into the coroutine's own frame, while captures would die with the temporary lambda
  // at the end of this statement, before the task resumes.
  scene().start([](CountingRenderer* r, bool* saw, int before) -> Task {
    co_await endOfFrame();
    *saw = r->draws == before + 1;
  }(&renderer, &shotSawIt, renderer.draws));
  dot.transform().setLocalPosition({9, 0, 0});
  frameLater();
  EXPECT_TRUE(shotSawIt);
}

TEST_F(FrameTest, ClockAndInputAreTheFrames) {
  Frame f;
  f.now = 2.0;
  f.input.pointerDown = true;
  f.input.pointerScreen = {540, 960, 0};
  f.screenWidth = 720;
  f.screenHeight = 1280;
  engine.runFrame(f);
  // There is no earlier frame to measure from, so the delta is 0 even though the clock already
  // reads 2.0. The second frame gives 2.25 - 2.0 = 0.25.
  EXPECT_EQ(engine.deltaTime(), 0.0f);  // first frame
  EXPECT_TRUE(engine.input().pointerDown);
  EXPECT_EQ(engine.screenWidth(), 720);
  f.now = 2.25;
  f.input = {};
  engine.runFrame(f);
  EXPECT_FLOAT_EQ(engine.deltaTime(), 0.25f);
  EXPECT_FALSE(engine.input().pointerDown);
  EXPECT_EQ(engine.frameCount(), 2);
}

// Starts when its object is first active, updates only while active.
TEST_F(FrameTest, StartWaitsForTheObjectToBeActive) {
  Log log;
  SceneObject& parent = scene().create("parent");
  parent.setActive(false);
  // The object is active itself but sits under an inactive parent, which is enough to hold back
  // start and update. Awake does not wait for that.
  SceneObject& o = scene().create("o", &parent);
  o.add<Probe>(&log, "o");  // a live scene wakes it at once
  frames(2);
  EXPECT_EQ(log.lines, std::vector<std::string>{"o.awake"});
  parent.setActive(true);
  frames(2);
  // Of the two frames after activation, the first runs start and update, the second only update.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"o.awake", "o.start", "o.update", "o.update"}));
}

// Destroys the other object from inside its own update, while the engine is still in the middle of
// that frame's updates.
struct Destroyer : ComponentOf<Destroyer> {
  explicit Destroyer(SceneObject* victim) : victim(victim) {}
  void update() override { scene().destroy(*victim); }
  SceneObject* victim;
};

TEST_F(FrameTest, ADestroyedObjectStopsAtOnce) {
  Log log;
  // Created before the victim, so its update comes first. The victim still logs "start" because
  // all starts run before the first update, but its own update never comes.
  SceneObject& killer = scene().create("killer");
  SceneObject& victim = scene().create("victim");
  victim.add<Probe>(&log, "victim");
  killer.add<Destroyer>(&victim);
  frame();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"victim.awake", "victim.start"}));
  EXPECT_EQ(scene().find("victim"), nullptr);
  EXPECT_EQ(scene().objects().size(), 1u);
}

TEST_F(FrameTest, SceneLoadWaitsForTheFrameBoundaryAndFirstRequestWins) {
  std::vector<int> built;
  // Each builder copies i, because it runs in a later frame, when the loop variable is gone.
  for (int i = 0; i < 3; ++i)
    engine.registerScene(i, [&built, i](Scene& s) {
      built.push_back(i);
      s.create("in" + std::to_string(i));
    });
  engine.loadScene(0);
  frame();
  engine.loadScene(2);
  engine.loadScene(1);  // ignored: 2 is pending
  EXPECT_TRUE(engine.sceneLoadPending());
  // A request changes nothing by itself: the old scene and its objects stay reachable until the
  // next frame.
  EXPECT_EQ(engine.currentSceneIndex(), 0);
  EXPECT_NE(scene().find("in0"), nullptr);
  frame();
  // Scene 1 is missing and nothing is pending afterwards, so the second request was dropped and
  // not queued behind the first.
  EXPECT_EQ(built, (std::vector<int>{0, 2}));
  EXPECT_EQ(scene().find("in0"), nullptr);
  EXPECT_NE(scene().find("in2"), nullptr);
  EXPECT_FALSE(engine.sceneLoadPending());
  // An index without a registered builder fails at the call itself, not later inside a frame.
  EXPECT_THROW(engine.loadScene(7), std::invalid_argument);
}

// A page whose other screens' art is still on its way: the screen shown stays (its tasks
// running, its fade at full cover) until the gate lets the pending scene in.
TEST_F(FrameTest, AGatedSceneLoadWaitsUntilTheGateOpens) {
  bool open = false;
  std::vector<int> asked;
  int steps = 0;
  engine.registerScene(0, [&](Scene& s) {
    s.create("menu");
    s.start([](int* n) -> Task {
      for (;;) ++*n, co_await nextFrame();
    }(&steps));
  });
  engine.registerScene(1, [](Scene& s) { s.create("game"); });
  // Records every question and then answers it: scene 0 may enter at once, scene 1 only when the
  // flag is set.
  engine.setSceneGate([&](int index) { return asked.push_back(index), index == 0 || open; });
  engine.loadScene(0);
  frame();
  engine.loadScene(1);
  frames(3);
  EXPECT_EQ(engine.currentSceneIndex(), 0);
  EXPECT_TRUE(engine.sceneLoadPending());
  // One step in the frame that built the menu and one in each of the three gated frames: 1 + 3 =
  // 4.
  EXPECT_EQ(steps, 4);
  open = true;
  frame();
  EXPECT_EQ(engine.currentSceneIndex(), 1);
  EXPECT_NE(scene().find("game"), nullptr);
  // The gate is asked once per frame while a load is pending: once for scene 0, three times
  // refused for scene 1, then once more when it opens.
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 1, 1, 1}));
}

// The sound player's pattern: the first copy survives scene changes, later ones remove themselves.
struct Singleton : ComponentOf<Singleton> {
  explicit Singleton(int* updates) : updates(updates) {}
  void awake() override {
    // A later copy must return before it claims the pointer or makes itself persistent; otherwise
    // it would replace the survivor it is meant to yield to.
    if (instance && instance != this) {
      scene().destroy(object());
      return;
    }
    instance = this;
    engine().dontDestroyOnLoad(object());
  }
  void update() override { ++*updates; }
  ~Singleton() override {
    // Only the registered copy clears the pointer. A duplicate is destroyed while the first one
    // lives on, and must not wipe out its registration.
    if (instance == this) instance = nullptr;
  }
  static inline Singleton* instance = nullptr;
  int* updates;
};

TEST_F(FrameTest, PersistentObjectsSurviveAndAreNotDuplicated) {
  int updates = 0;
  engine.registerScene(0, [&](Scene& s) {
    SceneObject& music = s.create("music");
    music.add<Singleton>(&updates);
    // A child of the persistent object: it has to survive together with "music", and the
    // duplicate's child has to vanish with the duplicate.
    s.create("note", &music).addText("la", 0.3f);
    s.create("menu");
  });
  engine.registerScene(1, [](Scene& s) { s.create("game"); });
  engine.loadScene(0);
  frame();
  Singleton* first = Singleton::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(&first->scene(), &first->object().scene());
  // Making an object persistent moves it out of the current scene into another one, and the
  // component's scene() follows.
  EXPECT_NE(&first->scene(), &scene());

  engine.loadScene(1);
  frame();
  engine.loadScene(0);
  frame();
  EXPECT_EQ(Singleton::instance, first);
  // One update in each of the three frames, all by the first copy. The duplicate built in the
  // third frame is destroyed in its awake and never updates.
  EXPECT_EQ(updates, 3);
  std::vector<std::string> names;
  for (SceneObject* o : engine.allObjects()) names.push_back(o->name());
  // Persistent objects are listed before those of the current scene, and no second "music" or
  // "note" is left.
  EXPECT_EQ(names, (std::vector<std::string>{"music", "note", "menu"}));
  EXPECT_EQ(scene().find("note"), first->object().transform().children()[0]->object().scene().find("note"));
  EXPECT_EQ(engine.lastDrawList().items.size(), 1u);  // the persistent label is drawn
}

// Waits before it counts, so a task started between frames adds one for each frame that follows.
Task countFrames(int* n) {
  while (true) {
    co_await nextFrame();
    ++*n;
  }
}

TEST_F(FrameTest, APersistentChildLeavesItsParentAndKeepsItsTasks) {
  int ticks = 0;
  engine.registerScene(0, [](Scene& s) {
    SceneObject& holder = s.create("holder");
    holder.transform().setLocalPosition({2, 3, 0});
    s.create("keeper", &holder).transform().setLocalPosition({1, 0, 0});
  });
  engine.registerScene(1, [](Scene&) {});
  engine.loadScene(0);
  frame();
  SceneObject* keeper = scene().find("keeper");
  engine.dontDestroyOnLoad(*keeper);
  EXPECT_EQ(keeper->transform().parent(), nullptr);
  // Leaving the parent keeps the place in the world: (2, 3) from the holder plus (1, 0) of its own
  // gives (3, 3).
  EXPECT_EQ(keeper->transform().worldPosition(), (Vec3{3, 3, 0}));
  EXPECT_TRUE(scene().find("holder")->transform().children().empty());
  // Started on the scene that now owns the keeper, not on the current one, so that loading scene 1
  // does not end it.
  keeper->scene().start(countFrames(&ticks));

  engine.loadScene(1);
  frames(3);
  EXPECT_EQ(scene().find("holder"), nullptr);
  EXPECT_EQ(scene().find("keeper"), keeper);
  EXPECT_EQ(engine.persistentObjects(), std::vector<SceneObject*>{keeper});
  EXPECT_EQ(ticks, 3);
}

TEST_F(FrameTest, AStillSceneDrawsOnce) {
  CountingRenderer renderer;
  engine.setRenderer(&renderer);
  SceneObject& o = scene().create("o");
  o.addSprite(engine.sprites().get("tile"));
  frames(5);
  // Five frames with an unchanged picture need one draw. Each step below changes one thing and
  // expects exactly one draw more, however many frames follow.
  EXPECT_EQ(renderer.draws, 1);
  o.transform().setLocalRotation(-90);
  frames(3);
  EXPECT_EQ(renderer.draws, 2);
  engine.forceRedraw();
  frame();
  EXPECT_EQ(renderer.draws, 3);
  scene().camera().background = Color::bytes(10, 20, 30);
  frame();
  EXPECT_EQ(renderer.draws, 4);
  engine.sprites().addPng("tile", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0, 64, 0, 0, 0, 64});
  frame();  // same pointer, new picture
  EXPECT_EQ(renderer.draws, 5);
  EXPECT_EQ(engine.drawCount(), 5);
}

TEST_F(FrameTest, DrawListOrder) {
  const Sprite* s = engine.sprites().get("s");
  // Each object sits at its own x so the draw items can be told apart.
  float x = 0;
  // Places each object at the next x, so x records the order of creation and identifies the item
  // after sorting.
  auto sprite = [&](const char* name, int order, float z) -> SceneObject& {
    SceneObject& o = scene().create(name);
    o.transform().setLocalPosition({x++, 0, z});
    o.addSprite(s, {}, order);
    return o;
  };
  sprite("top", 4, 0);                         // x 0
  sprite("both", 0, 0).addText("label", 0.4f);  // x 1
  sprite("near", 0, -1);                       // x 2
  sprite("far", 0, 2);                         // x 3
  sprite("later", 0, 0);                       // x 4
  // With order 9 it would come last if it were drawn, so a missing x 5 shows that inactive objects
  // are left out.
  sprite("hidden", 9, 0).setActive(false);     // x 5
  scene().create("emptyText").addText("", 0.4f);
  scene().create("noSprite").addSprite(nullptr);
  SceneObject& textOnly = scene().create("textOnly");
  textOnly.addText("Move: 0", 0.4f, {}, 1);
  textOnly.transform().setLocalPosition({6, 0, 0});

  frame();
  std::vector<std::pair<float, bool>> seen;  // (x, is sprite)
  for (const DrawItem& it : engine.lastDrawList().items) seen.push_back({it.world.tx, it.sprite != nullptr});
  // Lower order comes first, then larger z, then earlier creation. A label follows its own
  // object's sprite directly. Within order 0 that gives z 2 (x 3), z 0 (x 1 with its label, then x
  // 4), z -1 (x 2); orders 1 and 4 follow. The empty text and the null sprite add no item.
  EXPECT_EQ(seen, (std::vector<std::pair<float, bool>>{
                      {3, true}, {1, true}, {1, false}, {4, true}, {2, true}, {6, false}, {0, true}}));
}

TEST_F(FrameTest, FadeLandsExactlyOnItsEnds) {
  SceneObject& overlay = scene().create("fadeImage");
  overlay.addSprite(engine.sprites().get("white"), {0, 0, 0, 1}, 100);
  FadeAnimator& anim = overlay.add<FadeAnimator>("Fade", 0.35f, 0.5f);
  std::vector<float> alphas;
  for (int i = 0; i < 40; ++i) {
    frame();
    alphas.push_back(overlay.sprite()->color.a);
  }
  EXPECT_EQ(alphas.back(), 0.0f);
  // Alpha is above zero in 22 of the 40 frames and exactly zero in the other 18. The comparison
  // has no tolerance, so a fade that stopped just short of its end would fail.
  EXPECT_EQ(std::count(alphas.begin(), alphas.end(), 0.0f), 40 - 22);  // 0.35 s at 60 fps: 21 steps down, after 1 still frame

  anim.setBool("FadeIn", true);  // not its parameter
  frame();
  EXPECT_EQ(overlay.sprite()->color.a, 0.0f);
  EXPECT_FALSE(anim.getBool("Fade"));
  anim.setBool("Fade", true);
  EXPECT_TRUE(anim.getBool("Fade"));
  // 0.5 s at 60 fps is 30 frames, so the fade must reach exactly 1 by the last of them.
  frames(30);
  EXPECT_EQ(overlay.sprite()->color.a, 1.0f);
}

TEST_F(FrameTest, ReducedMotionCutsTheFadeOutAndShortensTheFadeIn) {
  SceneObject& overlay = scene().create("fadeImage");
  overlay.addSprite(engine.sprites().get("white"), {0, 0, 0, 1}, 100);
  FadeAnimator& anim = overlay.add<FadeAnimator>("Fade", 0.35f, 0.5f);
  // A static setting shared by every animator, so it has to be switched off again before the test
  // ends.
  FadeAnimator::setReducedMotion(true);
  int down = 0;
  // The frame in the loop's initializer is the still first one and is not counted. The limit of 60
  // ends the loop if the fade never finishes.
  for (frame(); overlay.sprite()->color.a > 0.0f && down < 60; ++down) frame();
  EXPECT_EQ(down, 6);  // 0.1 s at 60 fps, not 0.35 s
  anim.setBool("Fade", true);
  frame();
  EXPECT_EQ(overlay.sprite()->color.a, 1.0f);  // a cut
  FadeAnimator::setReducedMotion(false);
  anim.setBool("Fade", false);
  // 10 frames are about 0.17 s: longer than the reduced 0.1 s but shorter than 0.35 s, so an alpha
  // above zero shows the normal length is back.
  frames(10);
  EXPECT_GT(overlay.sprite()->color.a, 0.0f);  // off again: the screen's own 0.35 s
}

TEST_F(FrameTest, RandomRangeIsUniformAndReproducible) {
  Services other;
  Engine a(services), b(other);
  a.seed(42);
  b.seed(42);
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int x = a.randomRange(0, 4);
    EXPECT_EQ(x, b.randomRange(0, 4));
    // The upper bound is exclusive: a range of 0 to 4 yields 0, 1, 2 or 3.
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 4);
    seen.insert(x);
  }
  EXPECT_EQ(seen.size(), 4u);
  // An empty range returns its lower bound, and a range of width one has only that value to give.
  EXPECT_EQ(a.randomRange(5, 5), 5);
  EXPECT_EQ(a.randomRange(-3, -2), -3);
  // Pinned: the mapping must not change with the standard library.
  Engine c(services);
  c.seed(7);
  std::vector<int> first;
  for (int i = 0; i < 5; ++i) first.push_back(c.randomRange(0, 100));
  EXPECT_EQ(first, (std::vector<int>{15, 50, 78, 46, 21}));
}

}  // namespace
}  // namespace bm::test
