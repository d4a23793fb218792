#pragma once
// One loaded screen: its objects, its camera and its frame tasks. All of it
// ends when the engine replaces the scene.
#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "engine/task.h"

namespace bm {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return *engine_; }
  int buildIndex() const { return buildIndex_; }
  // What the screen that loaded this one passed with it (Engine::loadScene); empty when
  // nothing was passed.
  const std::any& arguments() const { return arguments_; }
  Camera& camera() { return camera_; }
  const Camera& camera() const { return camera_; }

  SceneObject& create(std::string name, SceneObject* parent = nullptr);
  // Copies a template and its children (sprites, texts, colliders, components; not
  // sound sources) as a new root object at the given world position and angle.
  SceneObject& instantiate(const SceneObject& tmpl, Vec3 world, float rotationDeg);
  // Removes the object and its children at the end of this frame.
  void destroy(SceneObject& obj);

  // First object with that name, in creation order (persistent objects included).
  SceneObject* find(std::string_view name) const;
  // First such object that is active in the hierarchy.
  SceneObject* findActive(std::string_view name) const;
  // This scene's objects in creation order (not the persistent ones).
  std::vector<SceneObject*> objects() const;

  // Every enabled collider of an active object under the world point, topmost first
  // (the reverse of the order things are drawn in).
  std::vector<SceneObject*> overlapPoint(Vec3 world) const;

  // Takes ownership of a task whose first step has already run; a finished one is
  // dropped (and its exception, if it threw, rethrown here).
  void start(Task task);
  std::size_t taskCount() const;

 private:
  friend class Engine;
  // A task with the moment of its latest wait: the frame and phase it suspended in,
  // and the game clock then.
  struct TaskSlot {
    Task task;
    long frame = 0;
    int phase = 0;
    double since = 0;
  };
  bool isPersistentHome() const;
  template <class Fn> void forEachLive(Fn&& fn) const;  // persistent objects, then this scene's
  SceneObject& copyTree(const SceneObject& tmpl, SceneObject* parent, std::vector<SceneObject*>& copies);

  Engine* engine_;
  int buildIndex_;
  std::any arguments_;
  Camera camera_;
  std::vector<std::unique_ptr<SceneObject>> objects_;
  std::vector<TaskSlot> tasks_;
};

}  // namespace bm
