/*
 * Checks how scene objects behave when created, hidden, cloned, searched, hit-tested and
 * destroyed. Most tests build objects straight into the fixture's scene, while the build test
 * registers a builder and then needs loadScene() and a frame before its result exists. Marker
 * components share a vector owned by the test and append their own address in awake(), which shows
 * both who woke and in what order. destroy() hides an object from lookups at once, and the audio
 * test runs a frame afterwards to have it freed.
 */
#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace bm::test {
namespace {

using SceneTest = EngineTest;

// Records its life so tests can see which copy was woken.
struct Marker : ComponentOf<Marker> {
  // Keeps a pointer to the test's vector, which must therefore outlive any awake() call. A clone
  // inherits the same pointer, so original and copy report to one log.
  explicit Marker(std::vector<const Marker*>* log, int value = 0) : log(log), value(value) {}
  void awake() override { log->push_back(this); }
  std::vector<const Marker*>* log;
  int value;
  // Stays a plain pointer so the clone test can show that cloning does not redirect it to the new
  // object.
  SceneObject* target = nullptr;
};

TEST_F(SceneTest, ActiveInHierarchyNeedsEveryAncestor) {
  SceneObject& root = scene().create("root");
  SceneObject& mid = scene().create("mid", &root);
  SceneObject& leaf = scene().create("leaf", &mid);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Hiding the root leaves the leaf's own flag set; just the answer that takes the ancestors into
  // account changes.
  root.setActive(false);
  EXPECT_TRUE(leaf.activeSelf());
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_FALSE(mid.activeInHierarchy());
  root.setActive(true);
  mid.setActive(false);
  EXPECT_TRUE(root.activeInHierarchy());
  EXPECT_FALSE(leaf.activeInHierarchy());
}

TEST_F(SceneTest, ColliderTakesSpriteSize) {
  engine.sprites().add({"wide", 2.5f, 0.75f, "art/wide.png", nullptr});
  SceneObject& withSprite = scene().create("a");
  // The sprite goes on before the collider, because addCollider() without arguments is expected to
  // take its size from the sprite already there.
  withSprite.addSprite(engine.sprites().find("wide"));
  Collider2D& c = withSprite.addCollider();
  EXPECT_FLOAT_EQ(c.width, 2.5f);
  EXPECT_FLOAT_EQ(c.height, 0.75f);
  Collider2D& plain = scene().create("b").addCollider();
  // With no sprite to measure, the box falls back to 1 by 1.
  EXPECT_FLOAT_EQ(plain.width, 1);
  EXPECT_FLOAT_EQ(plain.height, 1);
}

TEST_F(SceneTest, InstantiateCopiesTheWholeTemplate) {
  std::vector<const Marker*> woken;
  SceneObject& tmpl = scene().create("button");
  tmpl.setActive(false);
  tmpl.transform().setLocalScale({0.5f, 0.5f, 1});
  tmpl.addSprite(engine.sprites().get("level"), Color{1, 0, 0, 1}, 3);
  tmpl.addCollider(2, 1).enabled = false;
  tmpl.addAudioSource("click");
  Marker& m = tmpl.add<Marker>(&woken, 7);
  m.target = &tmpl;
  SceneObject& label = scene().create("label", &tmpl);
  label.transform().setLocalPosition({0, 0.25f, -1});
  label.addText("12", 0.3f);
  // Drops anything the template's own Marker logged while being set up, so the last check sees
  // just the wakes that instantiate() causes.
  woken.clear();

  // The position and angle given here replace the template's own, while its scale of 0.5 carries
  // over.
  SceneObject& copy = scene().instantiate(tmpl, {4, 2, 0}, 90);

  EXPECT_NE(&copy, &tmpl);
  EXPECT_EQ(copy.name(), "button");
  EXPECT_EQ(copy.transform().parent(), nullptr);
  // The copy starts hidden like its template, yet its Marker still wakes, as the last check shows.
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.transform().localPosition(), (Vec3{4, 2, 0}));
  EXPECT_FLOAT_EQ(copy.transform().localRotation(), 90);
  EXPECT_EQ(copy.transform().localScale(), (Vec3{0.5f, 0.5f, 1}));
  ASSERT_NE(copy.sprite(), nullptr);
  // The copy owns a separate sprite component with equal values, so recolouring one button leaves
  // the other alone.
  EXPECT_NE(copy.sprite(), tmpl.sprite());
  EXPECT_EQ(copy.sprite()->order, 3);
  EXPECT_EQ(copy.sprite()->color, (Color{1, 0, 0, 1}));
  ASSERT_NE(copy.collider(), nullptr);
  EXPECT_FALSE(copy.collider()->enabled);
  EXPECT_FLOAT_EQ(copy.collider()->width, 2);
  // Audio sources are the exception: the template has one and the copy gets none.
  EXPECT_TRUE(copy.audioSources().empty());

  ASSERT_EQ(copy.transform().children().size(), 1u);
  SceneObject& copiedLabel = copy.transform().children()[0]->object();
  EXPECT_NE(&copiedLabel, &label);
  EXPECT_EQ(copiedLabel.text()->text, "12");
  EXPECT_EQ(copiedLabel.transform().localPosition(), (Vec3{0, 0.25f, -1}));
  // The copied label must hang under the copy; a second child here would mean it was attached to
  // the template.
  EXPECT_EQ(tmpl.transform().children().size(), 1u);

  Marker* cm = copy.get<Marker>();
  ASSERT_NE(cm, nullptr);
  EXPECT_NE(cm, &m);
  // The owner link is set anew for the copy, unlike the target field checked below.
  EXPECT_EQ(&cm->object(), &copy);
  EXPECT_EQ(cm->value, 7);
  EXPECT_EQ(cm->target, &tmpl);  // pointer fields are copied as they are
  EXPECT_EQ(woken, std::vector<const Marker*>{cm});
}

TEST_F(SceneTest, ComponentsOfABuiltSceneWakeAfterTheBuild) {
  std::vector<const Marker*> woken;
  std::vector<std::size_t> seenAtWake;
  engine.registerScene(0, [&](Scene& s) {
    s.create("a").add<Marker>(&woken, 1);
    // Copies made during the build wake with the rest, after it.
    s.instantiate(*s.find("a"), {}, 0);
    // Two Markers exist by now, the one on "a" and its copy, but a size of 0 proves neither has
    // woken during the build.
    seenAtWake.push_back(woken.size());
    s.create("b").add<Marker>(&woken, 2);
  });
  engine.loadScene(0);
  frame();
  EXPECT_EQ(seenAtWake, std::vector<std::size_t>{0});
  ASSERT_EQ(woken.size(), 3u);
  EXPECT_EQ(woken[0]->value, 1);
  // The copy also carries the value 1, so it is recognised by its object instead. It was created
  // second and thus sits at index 1.
  EXPECT_EQ(&woken[1]->object(), scene().objects()[1]);
  EXPECT_EQ(woken[2]->value, 2);
}

TEST_F(SceneTest, FindSkipsDestroyedAndFindActiveSkipsHidden) {
  SceneObject& first = scene().create("bt");
  SceneObject& second = scene().create("bt");
  EXPECT_EQ(scene().find("bt"), &first);
  first.setActive(false);
  EXPECT_EQ(scene().findActive("bt"), &second);
  scene().destroy(first);
  // No frame has run since destroy(), so the lookup itself must skip objects that are waiting to
  // be freed.
  EXPECT_EQ(scene().find("bt"), &second);
  EXPECT_EQ(scene().find("none"), nullptr);
}

TEST_F(SceneTest, OverlapPointListsTopmostFirst) {
  auto box = [&](const char* name, int order, float z) -> SceneObject& {
    SceneObject& o = scene().create(name);
    o.transform().setLocalPosition({0, 0, z});
    o.addSprite(engine.sprites().get("box"), {}, order);
    o.addCollider(2, 2);
    return o;
  };
  // These boxes are 2 by 2 around the origin, so the point (0.5, -0.5) lies inside each and just
  // the sorting tells them apart.
  box("tile", 0, 0);
  box("tileAbove", 0, -1);  // nearer the camera
  box("dialog", 5, 0);
  box("later", 0, 0);  // same order and depth as tile, created later
  SceneObject& label = scene().create("label");
  label.addText("Level", 0.4f, {}, 2);
  // The half size is 0.5, so the point falls exactly on this box's corner: edges count as hits.
  // With no sprite, its place in the list comes from the text's order, 2.
  label.addCollider(1, 1);
  box("disabled", 9, 0).collider()->enabled = false;
  box("hidden", 9, 0).setActive(false);
  scene().destroy(box("gone", 9, 0));
  box("far", 9, 0).transform().setLocalPosition({5, 0, 0});

  std::vector<std::string> names;
  for (SceneObject* o : scene().overlapPoint({0.5f, -0.5f, 0})) names.push_back(o->name());
  // Higher order comes first (5, then 2, then 0). Among the three with order 0, the smaller z
  // wins, and at equal z the later created one.
  EXPECT_EQ(names, (std::vector<std::string>{"dialog", "label", "tileAbove", "later", "tile"}));
}

TEST_F(SceneTest, OverlapPointTestsTurnedAndScaledBoxes) {
  SceneObject& bar = scene().create("bar");
  bar.addCollider(2, 0.5f);
  bar.transform().setLocalPosition({1, 1, 0});
  bar.transform().setLocalRotation(90);  // now 0.5 wide, 2 tall
  SceneObject& small = scene().create("small");
  small.addCollider(1, 1);
  small.transform().setLocalPosition({-3, 0, 0});
  small.transform().setLocalScale({0.2f, 0.2f, 1});
  SceneObject& flat = scene().create("flat");
  flat.addCollider(1, 1);
  // A zero scale cannot be inverted, so the hit test has to cope with it. The box sits at the
  // origin, where the last check probes.
  flat.transform().setLocalScale({0, 1, 1});

  // The turned bar reaches from y = 0 to 2 but just from x = 0.75 to 1.25, so (1, 1.9) hits and
  // (1.9, 1) misses.
  EXPECT_EQ(scene().overlapPoint({1, 1.9f, 0}).size(), 1u);
  EXPECT_TRUE(scene().overlapPoint({1.9f, 1, 0}).empty());
  // Scaled by 0.2, the box reaches 0.1 from its centre at x = -3: an offset of 0.09 hits, 0.2
  // misses.
  EXPECT_EQ(scene().overlapPoint({-3.09f, 0.09f, 0}).size(), 1u);
  EXPECT_TRUE(scene().overlapPoint({-3.2f, 0, 0}).empty());
  EXPECT_TRUE(scene().overlapPoint({0, 0, 0}).empty());  // a squashed box covers nothing
}

TEST_F(SceneTest, AudioSourcePlaysThroughTheAudioService) {
  FakeAudio audio;
  services.audio = &audio;
  {
    // The inner block confines player and click, because both references dangle once the frame at
    // its end has freed the object.
    SceneObject& player = scene().create("music");
    AudioSource& click = player.addAudioSource("click.ogg");
    EXPECT_FALSE(click.isPlaying());
    click.play();
    EXPECT_TRUE(click.isPlaying());
    click.play();  // restarts: the first voice is stopped
    EXPECT_EQ(audio.played, (std::vector<std::string>{"click.ogg", "click.ogg"}));
    // Voices are numbered in the order they were started: the two clicks are 0 and 1, the music
    // below is 2.
    EXPECT_FALSE(audio.isPlaying(0));
    EXPECT_TRUE(audio.isPlaying(1));
    click.stop();
    EXPECT_FALSE(click.isPlaying());
    player.addAudioSource("music.ogg", true).play();
    scene().destroy(player);
    frame();
  }
  EXPECT_FALSE(audio.isPlaying(2));  // freeing the object stopped its voice

  // Without an audio service play() must do nothing. Clearing the pointer also matters because the
  // fixture outlives the local FakeAudio.
  services.audio = nullptr;
  AudioSource& silent = scene().create("quiet").addAudioSource("x.ogg");
  silent.play();
  EXPECT_FALSE(silent.isPlaying());
}

}  // namespace
}  // namespace bm::test
