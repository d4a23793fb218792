#pragma once
// Scene objects: a name, an active flag, a transform and optional parts.
// Objects are owned by their Scene; controllers keep plain SceneObject pointers.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/math.h"
#include "platform/sound_source.h"

namespace bm {

class Engine;
class Scene;
class SceneObject;
struct Sprite;

// Local position, scale and rotation under an optional parent. The world matrix is
// parent world * translate * rotate * scale; world z is the sum of the local z values.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  ~Transform();  // leaves the parent's children list and orphans its own children
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  Vec3 localPosition() const { return position_; }
  void setLocalPosition(Vec3 p) { position_ = p; }
  Vec3 localScale() const { return scale_; }
  void setLocalScale(Vec3 s) { scale_ = s; }
  float localRotation() const { return rotation_; }  // degrees about the viewing axis; negative = clockwise
  void setLocalRotation(float deg) { rotation_ = deg; }

  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  // Re-parents (null: a root); with keepWorld the object keeps its place, size and angle
  // on screen (exact for parents with uniform scale). Throws std::invalid_argument when
  // the new parent is the object itself or one of its descendants.
  void setParent(Transform* parent, bool keepWorld = true);

  Affine2D localMatrix() const;
  Affine2D worldMatrix() const;
  Vec3 worldPosition() const;             // z is the sum of the local z values
  void setWorldPosition(Vec3 world);
  float worldRotation() const;            // sum of the local rotations
  Vec3 lossyScale() const;                // product of the local scales
  SceneObject& object() const { return owner_; }

 private:
  SceneObject& owner_;
  Vec3 position_{};
  Vec3 scale_{1, 1, 1};
  float rotation_ = 0;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

struct SpriteRenderer {
  const Sprite* sprite = nullptr;
  Color color{};
  int order = 0;  // sorting order: higher draws later (on top)
};

struct TextLabel {
  enum class Align { Left, Center, Right };
  std::string text;  // "\n" breaks lines
  Color color{0, 0, 0, 1};
  float size = 0.4f;  // line height in world units
  Align align = Align::Center;
  int order = 0;
  bool bold = false;
};

// A box collider, centred on the object, in local units (it scales and turns with the object).
struct Collider2D {
  bool enabled = true;
  float width = 1, height = 1;
};

// A sound source on an object: play from the start, stop, is playing.
// Plays through engine.services().audio; without an audio service it stays silent.
// Destroying it stops its voice.
class AudioSource final : public SoundSource {
 public:
  AudioSource(Engine& engine, std::string clip, bool loop, float volume)
      : engine_(&engine), clip_(std::move(clip)), loop_(loop), volume_(volume) {}
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;
  void play() override;  // restarts when already playing
  void stop();
  bool isPlaying() const;
  const std::string& clip() const { return clip_; }

 private:
  Engine* engine_;
  std::string clip_;
  bool loop_;
  float volume_;
  int voice_ = -1;
};

// The game's own components (controllers, TileController, ...). The engine calls
// awake() once the scene that holds it is built (or right after instantiate),
// start() before its first update, and update() once per frame while the object
// is active in the hierarchy.
class Component {
 public:
  virtual ~Component() = default;
  virtual void awake() {}
  virtual void start() {}
  virtual void update() {}
  // True while update() changes something on its own, without input (an animation running):
  // the loop then keeps running frames instead of sleeping.
  virtual bool animating() const { return false; }
  // The game is going out of sight, maybe for good: the page is hidden or the window closes
  // (Engine::applicationHidden). What must outlive the process is kept now.
  virtual void applicationHidden() {}
  // The game is in sight again after applicationHidden (Engine::applicationShown).
  virtual void applicationShown() {}
  // Copies for Scene::instantiate. Pointer fields are copied as they are.
  virtual std::unique_ptr<Component> clone() const = 0;

  SceneObject& object() const { return *object_; }
  // The scene that owns the object. For objects kept with Engine::dontDestroyOnLoad this is
  // the engine's persistent home, not the current screen: use engine().scene() for that.
  // Tasks started on the persistent home survive scene changes.
  Scene& scene() const;
  Engine& engine() const;

 private:
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  friend class Engine;
  friend class Scene;
};

// Derive from this to get clone() for free: struct TileController : ComponentOf<TileController> {...}.
template <class Derived>
class ComponentOf : public Component {
 public:
  std::unique_ptr<Component> clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

class SceneObject {
 public:
  SceneObject(Scene& scene, std::string name, int serial);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active) { active_ = active; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Optional parts: null when absent; add* creates the part, or updates the existing one
  // with the given values and returns it.
  SpriteRenderer* sprite() { return sprite_.get(); }
  const SpriteRenderer* sprite() const { return sprite_.get(); }
  SpriteRenderer& addSprite(const Sprite* s, Color c = {}, int order = 0);
  TextLabel* text() { return text_.get(); }
  const TextLabel* text() const { return text_.get(); }
  TextLabel& addText(std::string text, float size, Color c = {0, 0, 0, 1}, int order = 0);
  Collider2D* collider() { return collider_.get(); }
  const Collider2D* collider() const { return collider_.get(); }
  Collider2D& addCollider(float width, float height);
  Collider2D& addCollider();  // sized from the sprite (1x1 when it has none)
  void removeCollider() { collider_.reset(); }
  // Sound sources in the order they were added.
  AudioSource& addAudioSource(std::string clip, bool loop = false, float volume = 1.0f);
  const std::vector<std::unique_ptr<AudioSource>>& audioSources() const { return audio_; }

  template <class C, class... Args>
  C& add(Args&&... args) {
    auto c = std::make_unique<C>(std::forward<Args>(args)...);
    C& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class C>
  C* get() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<C*>(c.get())) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Scene& scene() const { return *scene_; }
  int serial() const { return serial_; }  // creation order within the engine
  bool destroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Engine;
  void attach(std::unique_ptr<Component> c);

  Scene* scene_;
  std::string name_;
  int serial_;
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  Transform transform_{*this};
  std::unique_ptr<SpriteRenderer> sprite_;
  std::unique_ptr<TextLabel> text_;
  std::unique_ptr<Collider2D> collider_;
  std::vector<std::unique_ptr<AudioSource>> audio_;
  std::vector<std::unique_ptr<Component>> components_;
};

// Whether a scene object that may be missing is there and switched on.
inline bool isActive(const SceneObject* obj) { return obj && obj->activeSelf(); }

}  // namespace bm
