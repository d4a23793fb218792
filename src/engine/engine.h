#pragma once
// The loop: a backend calls runFrame() once per frame with that frame's input.
// Frame order: scene load (if one was requested) -> main-thread callbacks ->
// start()/update() of every active component -> frame tasks waiting for the next
// frame, for time or for a condition -> draw (only when the picture changed) ->
// end-of-frame waits -> destroyed objects removed.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/draw_list.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/sprite.h"

namespace bm {

struct Services;

struct Frame {
  Input input;
  double now = 0;  // game clock, seconds
  int screenWidth = 1080, screenHeight = 1920;  // the whole window (or headless screen), pixels
  // Pixels at the bottom of the window that the layouts keep clear: the ad banner's strip,
  // reserved whether or not a banner shows, so that no screen moves when one loads.
  int bottomReserve = 0;
  // Window pixels per point (a CSS pixel in the browser): what a finger's size is measured in.
  float pixelsPerPoint = 1;
  // False: what the frame changes may be drawn by the next one, which the engine then asks for
  // (a browser's input event, answered at once, ahead of the animation frame that shows it).
  // A frame whose end a task waits for (a screenshot of it) is drawn all the same.
  bool draw = true;
};

class Engine {
 public:
  explicit Engine(Services& services);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  void registerScene(int buildIndex, std::function<void(Scene&)> build);
  // Takes effect at the next frame boundary. While one is pending, later requests
  // are ignored: the first wins. Throws std::invalid_argument for an unregistered index.
  // `arguments` go to the new scene (Scene::arguments): what the screen that asks for
  // it wants it to show.
  void loadScene(int buildIndex, std::any arguments = {});
  bool sceneLoadPending() const { return pending_.has_value(); }
  // Asked at each frame boundary while a load is pending: false keeps the screen shown (under
  // its fade) until the scene's files are there (a page fetches the other screens' art later).
  void setSceneGate(std::function<bool(int buildIndex)> ready) { sceneGate_ = std::move(ready); }
  // The last step of building what a frame shows: the player's look (a theme, high contrast)
  // recolours it there, so screens keep their own colours and a change shows at the next frame.
  void setLookFilter(std::function<void(DrawList&)> filter) { lookFilter_ = std::move(filter); redraw_ = true; }
  int currentSceneIndex() const;
  Scene& scene();  // the current scene (an empty one before the first load)
  const Scene& scene() const { return *scene_; }

  void runFrame(const Frame& frame);
  // Tells every started component that the game goes out of sight (the backend's page was
  // hidden or its window closes), between frames.
  void applicationHidden();
  // Tells them it is in sight again (the page shown, the window restored), between frames.
  void applicationShown();
  long frameCount() const { return frameCount_; }
  // Scene loads so far: a new number means new objects (a scene may be loaded again).
  unsigned long scenesLoaded() const { return scenesLoaded_; }
  // How long after the last frame a loop may wait for input (or a posted callback) before
  // the next frame has work of its own: 0 while anything needs the next frame (a task waits
  // for it, for a condition or for the end of a frame; a component animates or has yet to
  // start; a scene load or a posted callback is pending; the last frame changed the
  // picture), the game-clock seconds until the earliest timed wait ends when only those
  // remain, infinity when only input can change anything. Frames run anyway stay correct:
  // this only tells a loop that skipping them changes nothing.
  double idleSeconds() const;

  const Input& input() const { return input_; }
  double now() const { return now_; }
  float deltaTime() const { return deltaTime_; }
  // The scenes draw over the whole window; the window less its bottom reserve is the
  // layout area, where controls go. The scenes are designed for shapes from 9:16 to 3:4:
  // screenWidth() x screenHeight() is that design area, the largest such shape centred in
  // the layout area (a 3:4 area in the middle of a wider one; a 9:16 area across the width
  // of a narrower one), and its height spans twice the camera's orthographic size, which
  // sets the world's scale. viewX() and viewY() are its top left corner in the window.
  // What lies beyond it (the sides of a wide window, the extra height of a tall phone, the
  // banner's strip) shows more of the world: backgrounds and sheets reach into it, and
  // controls anchored to the layout area's edges move with them.
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  int windowWidth() const { return windowWidth_; }
  int windowHeight() const { return windowHeight_; }
  int viewX() const { return viewX_; }
  int viewY() const { return viewY_; }
  int layoutHeight() const { return layoutHeight_; }  // the window's height less the reserve
  float pixelsPerPoint() const { return pixelsPerPoint_; }
  // Window pixels (origin top left) to world units and back.
  Vec3 screenToWorld(Vec3 screen) const;
  Vec3 worldToScreen(Vec3 world) const;
  // The camera that shows the whole window at the design area's scale.
  Camera windowCamera() const;

  void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  int targetFrameRate() const { return targetFrameRate_; }

  // Uniform integer in [minInclusive, maxExclusive).
  int randomRange(int minInclusive, int maxExclusive);
  void seed(std::uint64_t s) { rng_.seed(s); }

  // Keeps an object (and its children) alive across scene changes: they move to the
  // persistent home and are updated, drawn and found like the current scene's own.
  // A child is first detached from its parent (keeping its place on screen).
  void dontDestroyOnLoad(SceneObject& obj);
  std::vector<SceneObject*> persistentObjects() const;
  // Every live object: persistent ones, then the scene's, in creation order.
  std::vector<SceneObject*> allObjects() const;

  SpriteCatalog& sprites() { return sprites_; }
  Services& services() { return services_; }

  void setRenderer(Renderer* r) { renderer_ = r; redraw_ = true; }
  const DrawList& lastDrawList() const { return drawList_; }
  void forceRedraw() { redraw_ = true; }
  long drawCount() const { return drawCount_; }

  int nextSerial() { return serial_++; }

  // Phases of a frame, as tasks see them.
  enum class Phase { Between, Load, Update, Tasks, EndOfFrame };
  Phase phase() const { return phase_; }

 private:
  friend class Scene;
  friend class SceneObject;
  void buildDrawList(DrawList& out) const;
  void switchScene();
  void updateComponents();
  void runTasks(bool endOfFrame);
  void runTasksOf(Scene& scene, bool endOfFrame);
  double idleSecondsOf(const Scene& scene) const;
  bool waitsForEndOfFrame() const;
  void removeDestroyed();
  void collectLive(std::vector<SceneObject*>& out) const;
  // Components attached while this is above zero (scene build, instantiate) wait for
  // awakePending().
  void awakePending(const std::vector<SceneObject*>& objects);
  void markSuspended(Scene::TaskSlot& slot) const;

  Services& services_;
  SpriteCatalog sprites_;
  std::map<int, std::function<void(Scene&)>> builders_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Scene> persistentHome_;  // owner of objects that survive scene changes
  std::optional<int> pending_;
  std::function<bool(int)> sceneGate_;
  std::function<void(DrawList&)> lookFilter_;
  std::any pendingArguments_;
  unsigned long scenesLoaded_ = 0;
  Input input_;
  double now_ = 0;
  float deltaTime_ = 0;
  int screenWidth_ = 1080, screenHeight_ = 1920;
  int windowWidth_ = 1080, windowHeight_ = 1920, viewX_ = 0, viewY_ = 0, layoutHeight_ = 1920;
  float pixelsPerPoint_ = 1;
  void setWindowSize(int width, int height, int bottomReserve);
  int targetFrameRate_ = 60;
  long frameCount_ = 0;
  long drawCount_ = 0;
  long lastDrawFrame_ = -1;
  int serial_ = 0;
  std::mt19937_64 rng_{12345};
  Renderer* renderer_ = nullptr;
  DrawList drawList_;
  DrawList scratch_;
  struct DrawKey {
    int order;
    float z;
    int serial;
    int part;  // sprite 0, text 1
    std::size_t item;
  };
  mutable std::vector<DrawKey> drawKeys_;  // reused by buildDrawList
  mutable std::vector<DrawItem> drawItems_;
  std::vector<SceneObject*> live_;
  bool redraw_ = true;
  std::uint64_t spriteRevision_ = 0;
  int deferAwake_ = 0;
  Phase phase_ = Phase::Between;
};

}  // namespace bm
