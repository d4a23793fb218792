/*
 * Runs the game one frame at a time: runFrame() fits the screen, loads a requested scene, drains
 * posted work, updates components, resumes waiting tasks, draws if the picture changed, then runs
 * end-of-frame tasks and frees destroyed objects. Objects live in two scenes, the current one and
 * a persistent home that survives a switch. loadScene() only notes its request; the scene is built
 * in the Load phase of a frame. The frame and phase stored with each suspended task decide when it
 * may resume, and idleSeconds() reports how long the game can go without another frame.
 */
#include "engine/engine.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/services.h"

namespace bm {

namespace {
// Seconds waits compare against the game clock with this slack, so a 0.15 s wait on a
// 1/60 s clock ends after exactly 9 frames despite rounding in the sums.
constexpr double kClockSlack = 1e-6;
}  // namespace

// Both scenes start as empty placeholders with index -1, so scene() is valid before the first
// load.
Engine::Engine(Services& services)
    : services_(services),
      scene_(std::make_unique<Scene>(*this, -1)),
      persistentHome_(std::make_unique<Scene>(*this, -1)) {}

Engine::~Engine() {
  // Keep a (empty) current scene around while objects die: their destructors may still ask.
  auto old = std::exchange(scene_, std::make_unique<Scene>(*this, -1));
  // The current scene's objects die before the persistent ones, so their destructors can still
  // reach persistent objects.
  old.reset();
  persistentHome_.reset();
}

void Engine::registerScene(int buildIndex, std::function<void(Scene&)> build) {
  builders_[buildIndex] = std::move(build);
}

void Engine::loadScene(int buildIndex, std::any arguments) {
  if (!builders_.count(buildIndex))
    throw std::invalid_argument("loadScene: no scene registered under index " + std::to_string(buildIndex));
  // The first request wins: until it is carried out, further calls are dropped along with their
  // arguments. An unregistered index throws even then.
  if (pending_) return;
  pending_ = buildIndex;
  pendingArguments_ = std::move(arguments);
}

int Engine::currentSceneIndex() const { return scene_->buildIndex(); }

Scene& Engine::scene() { return *scene_; }

// Takes window pixels: the design area's corner is subtracted first, because the camera only knows
// the area. worldToScreen() adds it back.
Vec3 Engine::screenToWorld(Vec3 screen) const {
  screen.x -= static_cast<float>(viewX_);
  screen.y -= static_cast<float>(viewY_);
  return scene_->camera().screenToWorld(screen, screenWidth_, screenHeight_);
}

Vec3 Engine::worldToScreen(Vec3 world) const {
  Vec3 p = scene_->camera().worldToScreen(world, screenWidth_, screenHeight_);
  p.x += static_cast<float>(viewX_);
  p.y += static_cast<float>(viewY_);
  return p;
}

Camera Engine::windowCamera() const {
  Camera cam = scene_->camera();
  if (screenHeight_ <= 0 || windowHeight_ <= 0) return cam;
  // The same world-to-pixel scale, over the whole window: the design area's centre stays
  // where the camera's position shows.
  const float ppu = cam.pixelsPerUnit(screenHeight_);
  // Shifts the camera by the distance between the area's centre and the window's. In a 600x900
  // window with 100 reserved, the area is 600x800 and its centre lies 50 pixels above the
  // window's; at size 5 (80 pixels a unit) the camera moves down 0.625 and the size becomes 5.625.
  const float areaX = static_cast<float>(viewX_) + static_cast<float>(screenWidth_) / 2;
  const float areaY = static_cast<float>(viewY_) + static_cast<float>(screenHeight_) / 2;
  cam.position.x -= (areaX - static_cast<float>(windowWidth_) / 2) / ppu;
  cam.position.y += (areaY - static_cast<float>(windowHeight_) / 2) / ppu;
  cam.orthographicSize = static_cast<float>(windowHeight_) / (2 * ppu);
  return cam;
}

void Engine::setWindowSize(int width, int height, int bottomReserve) {
  windowWidth_ = width;
  windowHeight_ = height;
  // A reserve that would take more than a quarter of a tiny window is not kept.
  if (bottomReserve < 0 || bottomReserve > height / 4) bottomReserve = 0;
  layoutHeight_ = height - bottomReserve;
  // The design area: wider than 3:4 a 3:4 area in the middle (pillarbox), narrower than
  // 9:16 a 9:16 area across the whole width (letterbox), centred in the layout area.
  const long long w = width, h = layoutHeight_;
  screenWidth_ = w * 4 > h * 3 ? static_cast<int>(h * 3 / 4) : width;
  screenHeight_ = w * 16 < h * 9 ? static_cast<int>(w * 16 / 9) : layoutHeight_;
  viewX_ = (width - screenWidth_) / 2;
  viewY_ = (layoutHeight_ - screenHeight_) / 2;
}

int Engine::randomRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Rejection sampling on the raw 64-bit output: unbiased and the same on every library,
  // unlike std::uniform_int_distribution.
  auto range = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // The largest multiple of range that fits; draws at or above it are thrown away so that every
  // remainder is equally likely. For a range of 6 the top four 64-bit values are rejected.
  const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                              std::numeric_limits<std::uint64_t>::max() % range;
  std::uint64_t x;
  do x = rng_();
  while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(x % range));
}

// Moves the object and all its descendants into the persistent home. It is detached from its
// parent first, since that parent may die with its scene.
void Engine::dontDestroyOnLoad(SceneObject& obj) {
  if (obj.persistent_) return;
  if (obj.transform().parent()) obj.transform().setParent(nullptr, true);
  std::vector<SceneObject*> tree{&obj};
  // Indexed because the list grows while it is walked: children are appended and later visited for
  // their own children.
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->object());

  auto& home = persistentHome_->objects_;
  for (SceneObject* o : tree) {
    auto& from = o->scene_->objects_;
    auto it = std::find_if(from.begin(), from.end(), [o](auto& p) { return p.get() == o; });
    if (it == from.end()) continue;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    from.erase(it);
    owned->scene_ = persistentHome_.get();
    owned->persistent_ = true;
    // Keeps the home sorted by serial, oldest first, whatever order the objects arrive in.
    auto at = std::upper_bound(home.begin(), home.end(), owned->serial(),
                               [](int serial, auto& p) { return serial < p->serial(); });
    home.insert(at, std::move(owned));
  }
}

std::vector<SceneObject*> Engine::persistentObjects() const { return persistentHome_->objects(); }

// Lists persistent objects before the scene's own. It is a snapshot of raw pointers: objects
// created afterwards are missing, and ones destroyed afterwards stay in it, so callers check
// destroyed_ again as they go.
void Engine::collectLive(std::vector<SceneObject*>& out) const {
  out.clear();
  for (auto* s : {persistentHome_.get(), scene_.get()})
    for (auto& o : s->objects_)
      if (!o->destroyed_) out.push_back(o.get());
}

std::vector<SceneObject*> Engine::allObjects() const {
  std::vector<SceneObject*> out;
  collectLive(out);
  return out;
}

void Engine::awakePending(const std::vector<SceneObject*>& objects) {
  for (SceneObject* o : objects) {
    // The size is read again on each turn, so components that awake() adds to this object are
    // awoken in the same pass.
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      if (o->destroyed_) break;
      Component& c = *o->components_[i];
      if (c.awoken_) continue;
      // Set before the call, so a nested pass cannot awake the same component twice.
      c.awoken_ = true;
      c.awake();
    }
  }
}

void Engine::switchScene() {
  int index = *pending_;
  // Cleared before the build, so a loadScene() call from the builder or an awake() is accepted and
  // carried out in a later frame.
  pending_.reset();
  // The old scene goes first (tasks, then objects); persistent objects stay in their home.
  auto old = std::exchange(scene_, std::make_unique<Scene>(*this, index));
  old.reset();
  scene_->arguments_ = std::exchange(pendingArguments_, {});
  ++scenesLoaded_;
  // Raised only while the builder runs, and lowered again if it throws. The awake() calls follow
  // below, once the whole scene exists.
  ++deferAwake_;
  try {
    builders_.at(index)(*scene_);
  } catch (...) {
    --deferAwake_;
    throw;
  }
  --deferAwake_;
  std::vector<SceneObject*> all;
  collectLive(all);
  awakePending(all);
}

void Engine::applicationHidden() {
  std::vector<SceneObject*> all;
  collectLive(all);
  // Only components that have started are told, so none hears of hiding or showing before its
  // start().
  for (SceneObject* o : all)
    for (std::size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->started_) o->components_[i]->applicationHidden();
}

void Engine::applicationShown() {
  std::vector<SceneObject*> all;
  collectLive(all);
  for (SceneObject* o : all)
    for (std::size_t i = 0; i < o->components_.size(); ++i)
      if (o->components_[i]->started_) o->components_[i]->applicationShown();
}

void Engine::updateComponents() {
  collectLive(live_);
  std::vector<SceneObject*>& objs = live_;
  // start() of every component due this frame runs before any update().
  for (SceneObject* o : objs) {
    // Checked here and not just in the snapshot, because an earlier start() may have destroyed or
    // deactivated this object. Components of an inactive object start in the first frame that
    // finds it active.
    if (o->destroyed_ || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size() && !o->destroyed_; ++i) {
      Component& c = *o->components_[i];
      if (c.started_) continue;
      c.started_ = true;
      c.start();
    }
  }
  for (SceneObject* o : objs) {
    if (o->destroyed_ || !o->activeInHierarchy()) continue;
    for (std::size_t i = 0; i < o->components_.size() && !o->destroyed_ && o->activeInHierarchy(); ++i) {
      Component& c = *o->components_[i];
      // A component added during an update(), or on an object activated too late for the loop
      // above, has not started yet and waits for the next frame.
      if (c.started_) c.update();
    }
  }
}

void Engine::markSuspended(Scene::TaskSlot& slot) const {
  // With frameCount_ at 5 between frames, the task is stamped with frame 4, so a next-frame wait
  // ends in frame 5. Stamped inside frame 5, it would end in frame 6.
  if (phase_ == Phase::Between) {
    // Outside a frame: as if at the very end of the last one.
    slot.frame = frameCount_ - 1;
    slot.phase = static_cast<int>(Phase::EndOfFrame);
  } else {
    slot.frame = frameCount_;
    slot.phase = static_cast<int>(phase_);
  }
  slot.since = now_;
}

void Engine::runTasksOf(Scene& scene, bool endOfFrame) {
  auto& tasks = scene.tasks_;
  const std::size_t count = tasks.size();  // tasks started meanwhile wait for the next phase
  for (std::size_t i = 0; i < count; ++i) {
    Task::Handle h = tasks[i].task.handle();
    if (!h || h.done()) continue;
    const long frame = tasks[i].frame;
    const int phase = tasks[i].phase;
    const double since = tasks[i].since;
    Task::promise_type& p = h.promise();
    bool later = frameCount_ > frame;
    bool due = false;
    // An end-of-frame wait begun in this frame's Update or Tasks phase ends in this frame; one
    // begun in the EndOfFrame phase itself waits for the next, or a task looping on it would never
    // let the frame finish.
    if (endOfFrame) {
      due = p.wait == Task::Wait::EndOfFrame &&
            (later || phase != static_cast<int>(Phase::EndOfFrame));
    } else {
      switch (p.wait) {
        case Task::Wait::None:
        case Task::Wait::NextFrame: due = later; break;
        // Even a wait of zero seconds lasts until the next frame, because of the check on later.
        case Task::Wait::Seconds: due = later && now_ + kClockSlack >= since + p.waitSeconds; break;
        case Task::Wait::Until: due = later && p.condition && p.condition(); break;
        case Task::Wait::EndOfFrame: break;
      }
    }
    if (!due) continue;
    h.resume();  // may start tasks: tasks may reallocate, so index again afterwards
    if (h.done()) {
      if (std::exception_ptr error = h.promise().error) {
        // The failed task is removed before its exception leaves, so it is not met again if the
        // caller goes on running frames.
        tasks.erase(tasks.begin() + static_cast<std::ptrdiff_t>(i));
        std::rethrow_exception(error);
      }
    } else {
      markSuspended(tasks[i]);
    }
  }
  // Finished tasks are removed only after the loop, so the indices stay valid while it runs.
  std::erase_if(tasks, [](const Scene::TaskSlot& s) { return s.task.done(); });
}

void Engine::runTasks(bool endOfFrame) {
  runTasksOf(*persistentHome_, endOfFrame);
  runTasksOf(*scene_, endOfFrame);
}

void Engine::removeDestroyed() {
  // Objects leave their scenes' lists before any destructor runs, so a destructor that looks
  // through a scene does not meet half-removed entries.
  std::vector<std::unique_ptr<SceneObject>> doomed;
  for (auto* s : {persistentHome_.get(), scene_.get()}) {
    auto& objs = s->objects_;
    auto keep = std::stable_partition(objs.begin(), objs.end(), [](auto& o) { return !o->destroyed_; });
    std::move(keep, objs.end(), std::back_inserter(doomed));
    objs.erase(keep, objs.end());
  }
  // Newest first, so children usually go before their parents.
  std::sort(doomed.begin(), doomed.end(), [](auto& a, auto& b) { return a->serial() > b->serial(); });
  doomed.clear();
}

void Engine::runFrame(const Frame& frame) {
  // Puts the phase back to Between on every way out, including an exception from a component or
  // task.
  struct PhaseReset {
    Phase& p;
    ~PhaseReset() { p = Phase::Between; }
  } phaseReset{phase_};

  // Before a scene loads, so that its layout sees this frame's screen.
  setWindowSize(frame.screenWidth, frame.screenHeight, frame.bottomReserve);
  pixelsPerPoint_ = frame.pixelsPerPoint > 0 ? frame.pixelsPerPoint : 1;
  phase_ = Phase::Load;
  // While the gate refuses, the request stays pending, the current scene keeps running and the
  // gate is asked again next frame. A scene loaded here still sees the previous frame's input and
  // clock, as both are replaced further down.
  if (pending_ && (!sceneGate_ || sceneGate_(*pending_))) switchScene();
  if (services_.mainQueue) services_.mainQueue->drain();

  input_ = frame.input;
  deltaTime_ = frameCount_ == 0 ? 0.0f : static_cast<float>(frame.now - now_);
  now_ = frame.now;

  phase_ = Phase::Update;
  updateComponents();
  phase_ = Phase::Tasks;
  runTasks(false);

  // A task waiting for the end of the frame has the picture brought up to date even when no
  // drawing was asked for.
  if (frame.draw || waitsForEndOfFrame()) {
    buildDrawList(scratch_);
    // Items compare sprites by pointer, so the revision is what reveals a change behind an
    // unchanged pointer.
    if (redraw_ || sprites_.revision() != spriteRevision_ || !(scratch_ == drawList_)) {
      std::swap(drawList_, scratch_);
      redraw_ = false;
      spriteRevision_ = sprites_.revision();
      if (renderer_) renderer_->draw(drawList_);
      ++drawCount_;
      lastDrawFrame_ = frameCount_;
    }
  } else {
    redraw_ = true;  // the next frame draws what this one changed
  }

  phase_ = Phase::EndOfFrame;
  runTasks(true);
  removeDestroyed();
  ++frameCount_;
}

bool Engine::waitsForEndOfFrame() const {
  for (auto* s : {persistentHome_.get(), scene_.get()})
    for (const Scene::TaskSlot& slot : s->tasks_) {
      Task::Handle h = slot.task.handle();
      if (h && !h.done() && h.promise().wait == Task::Wait::EndOfFrame) return true;
    }
  return false;
}

// Infinity when no task is waiting. A wait other than for seconds gives 0, since only running a
// frame can end it. A 2 s wait begun at 10 gives 1.5 when the clock reads 10.5.
double Engine::idleSecondsOf(const Scene& scene) const {
  double wait = std::numeric_limits<double>::infinity();
  for (const Scene::TaskSlot& slot : scene.tasks_) {
    Task::Handle h = slot.task.handle();
    if (!h || h.done()) continue;
    const Task::promise_type& p = h.promise();
    if (p.wait != Task::Wait::Seconds) return 0;
    // The frame whose clock reads at least this ends the wait.
    wait = std::min(wait, std::max(0.0, slot.since + p.waitSeconds - now_));
  }
  return wait;
}

double Engine::idleSeconds() const {
  // frameCount_ has already moved on, so frameCount_ - 1 is the frame just run: one that drew is
  // always followed by another. A load held back by the gate also keeps frames coming, so the gate
  // is asked again.
  if (pending_ || redraw_ || sprites_.revision() != spriteRevision_ || lastDrawFrame_ == frameCount_ - 1 || frameCount_ == 0) return 0;
  if (services_.mainQueue && !services_.mainQueue->empty()) return 0;
  for (auto* s : {persistentHome_.get(), scene_.get()})
    for (auto& o : s->objects_) {
      if (o->destroyed_ || !o->activeInHierarchy()) continue;
      for (auto& c : o->components_)
        if (!c->started_ || c->animating()) return 0;
    }
  return std::min(idleSecondsOf(*persistentHome_), idleSecondsOf(*scene_));
}

void Engine::buildDrawList(DrawList& out) const {
  // Drawn over the whole window: nothing is boxed any more.
  out.camera = windowCamera();
  out.scene = scenesLoaded_;
  out.screenWidth = windowWidth_;
  out.screenHeight = windowHeight_;
  out.windowWidth = windowWidth_;
  out.windowHeight = windowHeight_;
  out.viewX = 0;
  out.viewY = 0;
  out.items.clear();

  std::vector<DrawKey>& keys = drawKeys_;
  std::vector<DrawItem>& items = drawItems_;
  keys.clear();
  items.clear();
  auto visit = [&](const SceneObject& o) {
    if (o.destroyed() || !o.activeInHierarchy()) return;
    const SpriteRenderer* sr = o.sprite();
    const TextLabel* tl = o.text();
    bool hasSprite = sr && sr->sprite;
    bool hasText = tl && !tl->text.empty();
    if (!hasSprite && !hasText) return;
    Affine2D world = o.transform().worldMatrix();
    float z = 0;
    // The 2D world matrix carries no depth, so z is summed over the object and its ancestors.
    for (const Transform* t = &o.transform(); t; t = t->parent()) z += t->localPosition().z;
    if (hasSprite) {
      // The key holds the item's index, so sorting moves small keys and each item is moved just
      // once, into its final place.
      keys.push_back({sr->order, z, o.serial(), 0, items.size()});
      DrawItem& it = items.emplace_back();
      it.sprite = sr->sprite;
      it.world = world;
      it.color = sr->color;
    }
    if (hasText) {
      keys.push_back({tl->order, z, o.serial(), 1, items.size()});
      DrawItem& it = items.emplace_back();
      it.text = tl->text;
      it.textSize = tl->size;
      it.align = tl->align;
      it.bold = tl->bold;
      it.world = world;
      it.color = tl->color;
    }
  };
  for (auto* s : {persistentHome_.get(), scene_.get()})
    for (auto& o : s->objects_) visit(*o);

  // Lower order first; then farther (greater z) first; then older; a sprite before its text.
  std::sort(keys.begin(), keys.end(), [](const DrawKey& a, const DrawKey& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;
    if (a.serial != b.serial) return a.serial < b.serial;
    return a.part < b.part;
  });
  out.items.reserve(keys.size());
  for (const DrawKey& k : keys) out.items.push_back(std::move(items[k.item]));
  // Runs before the list is compared with the last one drawn, so a change in what the filter does
  // leads to a redraw by itself.
  if (lookFilter_) lookFilter_(out);
}

}  // namespace bm
