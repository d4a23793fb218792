/*
 * Owns a scene's objects and tasks, copies object trees and answers lookups by name or by point.
 * The lookups go through forEachLive(), which also visits the engine's persistent home, so objects
 * kept across scene changes are found from the current scene. destroy() only sets a flag that the
 * walks skip, and the object stays in objects_ for the time being. Creation and copying share the
 * engine's serial counter and its deferAwake_ count.
 */
#include "engine/scene.h"

#include <algorithm>
#include <tuple>

#include "engine/engine.h"

namespace bm {

Scene::Scene(Engine& engine, int buildIndex) : engine_(&engine), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Tasks first: their frames may hold pointers to this scene's objects.
  tasks_.clear();
  // Newest first, so children usually go before their parents.
  while (!objects_.empty()) objects_.pop_back();
}

bool Scene::isPersistentHome() const { return engine_->persistentHome_.get() == this; }

// Persistent objects come first, then this scene's own; the home is not walked twice when it is
// itself the scene asked.
template <class Fn>
void Scene::forEachLive(Fn&& fn) const {
  const Scene* home = engine_->persistentHome_.get();
  if (home && home != this)
    for (auto& o : home->objects_)
      if (!o->destroyed_) fn(*o);
  for (auto& o : objects_)
    if (!o->destroyed_) fn(*o);
}

SceneObject& Scene::create(std::string name, SceneObject* parent) {
  objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name), engine_->nextSerial()));
  SceneObject& obj = *objects_.back();
  obj.persistent_ = isPersistentHome();
  if (parent) obj.transform().setParent(&parent->transform(), false);
  return obj;
}

// Adds each parent to copies before its children, and awakePending() receives them in that order.
SceneObject& Scene::copyTree(const SceneObject& tmpl, SceneObject* parent, std::vector<SceneObject*>& copies) {
  SceneObject& copy = create(tmpl.name(), parent);
  copies.push_back(&copy);
  copy.active_ = tmpl.active_;
  copy.transform().setLocalPosition(tmpl.transform().localPosition());
  copy.transform().setLocalScale(tmpl.transform().localScale());
  copy.transform().setLocalRotation(tmpl.transform().localRotation());
  if (tmpl.sprite_) copy.sprite_ = std::make_unique<SpriteRenderer>(*tmpl.sprite_);
  if (tmpl.text_) copy.text_ = std::make_unique<TextLabel>(*tmpl.text_);
  if (tmpl.collider_) copy.collider_ = std::make_unique<Collider2D>(*tmpl.collider_);
  // Components are attached last, when the copy already has its placement, sprite, text and
  // collider.
  for (auto& c : tmpl.components_) copy.attach(c->clone());
  // Children may be added while copying when the template sits under its own copy's parent,
  // so walk a snapshot.
  std::vector<Transform*> children = tmpl.transform().children();
  for (Transform* child : children)
    if (!child->object().destroyed_) copyTree(child->object(), &copy, copies);
  return copy;
}

SceneObject& Scene::instantiate(const SceneObject& tmpl, Vec3 world, float rotationDeg) {
  std::vector<SceneObject*> copies;
  // A count, not a flag, because builds nest: while an outer one holds it above zero, this call
  // awakens nothing itself.
  ++engine_->deferAwake_;
  SceneObject* root;
  try {
    root = &copyTree(tmpl, nullptr, copies);
  } catch (...) {
    // Without this, a throwing copy would leave the count raised and later components would go on
    // waiting.
    --engine_->deferAwake_;
    throw;
  }
  --engine_->deferAwake_;
  // The root copy has no parent, so its local position is its world position. It is placed before
  // awakePending(), so components awaken at the final spot; the scale stays the template's.
  root->transform().setLocalPosition(world);
  root->transform().setLocalRotation(rotationDeg);
  if (engine_->deferAwake_ == 0) engine_->awakePending(copies);
  return *root;
}

// Marks the whole subtree and frees nothing, so pointers to these objects still hold right after
// the call. Marking an object twice is harmless.
void Scene::destroy(SceneObject& obj) {
  obj.destroyed_ = true;
  for (Transform* child : obj.transform().children()) destroy(child->object());
}

// The first match wins, so a persistent object hides a scene object of the same name.
SceneObject* Scene::find(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachLive([&](SceneObject& o) {
    if (!found && o.name() == name) found = &o;
  });
  return found;
}

SceneObject* Scene::findActive(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachLive([&](SceneObject& o) {
    if (!found && o.name() == name && o.activeInHierarchy()) found = &o;
  });
  return found;
}

std::vector<SceneObject*> Scene::objects() const {
  std::vector<SceneObject*> out;
  for (auto& o : objects_)
    if (!o->destroyed_) out.push_back(o.get());
  return out;
}

namespace {
// When an object has both, the sprite's order counts and the text's is ignored.
int sortingOrder(const SceneObject& o) {
  if (o.sprite()) return o.sprite()->order;
  if (o.text()) return o.text()->order;
  return 0;
}
}  // namespace

std::vector<SceneObject*> Scene::overlapPoint(Vec3 world) const {
  struct Hit {
    SceneObject* obj;
    int order;
    float z;
  };
  std::vector<Hit> hits;
  forEachLive([&](SceneObject& o) {
    const Collider2D* col = o.collider();
    if (!col || !col->enabled || !o.activeInHierarchy()) return;
    Affine2D m = o.transform().worldMatrix();
    if (m.determinant() == 0.0f) return;  // squashed flat: covers nothing
    // Testing in local space lets the box follow rotation and scale: with width 2 under a scale of
    // 3, a point 3 units to the side maps to 1, exactly on the edge, which still counts.
    Vec3 local = m.inverse().apply(world);
    if (std::abs(local.x) <= col->width / 2 && std::abs(local.y) <= col->height / 2)
      hits.push_back({&o, sortingOrder(o), o.transform().worldPosition().z});
  });
  // Reverse draw order: higher order first, then nearer (smaller z), then newer.
  std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    // Order and serial are swapped between the sides to sort descending, while z ascends: order 5
    // precedes order 2, and at equal order z -1 precedes z 0.
    return std::tuple(b.order, a.z, b.obj->serial()) < std::tuple(a.order, b.z, a.obj->serial());
  });
  std::vector<SceneObject*> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.obj);
  return out;
}

void Scene::start(Task task) {
  // A task that finished without ever waiting is not queued; its error, if it has one, reaches the
  // caller directly.
  if (task.done()) {
    if (task.handle() && task.handle().promise().error) {
      // Copied out first, as the promise may not be read after reset().
      std::exception_ptr error = task.handle().promise().error;
      task.reset();
      std::rethrow_exception(error);
    }
    return;
  }
  TaskSlot slot{std::move(task)};
  engine_->markSuspended(slot);
  tasks_.push_back(std::move(slot));
}

// Finished tasks can still sit in tasks_, so its size could be too high.
std::size_t Scene::taskCount() const {
  return std::count_if(tasks_.begin(), tasks_.end(), [](const TaskSlot& s) { return !s.task.done(); });
}

}  // namespace bm
