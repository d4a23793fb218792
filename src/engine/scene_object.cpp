/*
 * Fills in a scene object's optional parts, links components to it and drives the voices of its
 * sound sources. Adding a sprite, text or collider again reuses the part that exists, so pointers
 * to it stay valid. attach() sets the link through which a component reaches its scene and engine,
 * so scene() and engine() need it to have run.
 */
#include "engine/scene_object.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/services.h"

namespace bm {

SceneObject::SceneObject(Scene& scene, std::string name, int serial)
    : scene_(&scene), name_(std::move(name)), serial_(serial) {}

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->object().active_) return false;
  return true;
}

SpriteRenderer& SceneObject::addSprite(const Sprite* s, Color c, int order) {
  if (!sprite_) sprite_ = std::make_unique<SpriteRenderer>();
  *sprite_ = {s, c, order};
  return *sprite_;
}

TextLabel& SceneObject::addText(std::string text, float size, Color c, int order) {
  if (!text_) text_ = std::make_unique<TextLabel>();
  text_->text = std::move(text);
  text_->size = size;
  text_->color = c;
  text_->order = order;
  return *text_;
}

// enabled is not touched, so resizing a disabled collider leaves it disabled.
Collider2D& SceneObject::addCollider(float width, float height) {
  if (!collider_) collider_ = std::make_unique<Collider2D>();
  collider_->width = width;
  collider_->height = height;
  return *collider_;
}

Collider2D& SceneObject::addCollider() {
  const Sprite* s = sprite_ ? sprite_->sprite : nullptr;
  return s ? addCollider(s->width, s->height) : addCollider(1, 1);
}

AudioSource& SceneObject::addAudioSource(std::string clip, bool loop, float volume) {
  audio_.push_back(std::make_unique<AudioSource>(scene_->engine(), std::move(clip), loop, volume));
  return *audio_.back();
}

void SceneObject::attach(std::unique_ptr<Component> c) {
  // A clone carries its source's bookkeeping; it is a new component.
  c->object_ = this;
  c->awoken_ = false;
  c->started_ = false;
  Component& ref = *c;
  components_.push_back(std::move(c));
  // The component is already in the list here, so its awake() can find it through get(). While
  // deferAwake_ is not zero the call is held back and awoken_ stays false.
  if (scene_->engine().deferAwake_ == 0) {
    ref.awoken_ = true;
    ref.awake();
  }
}

Scene& Component::scene() const { return object_->scene(); }
Engine& Component::engine() const { return object_->scene().engine(); }

AudioSource::~AudioSource() { stop(); }

void AudioSource::play() {
  AudioOut* out = engine_->services().audio;
  if (!out) return;
  // Without this the old voice's number would be overwritten and stop() could no longer reach it.
  if (voice_ >= 0) out->stop(voice_);
  voice_ = out->play(clip_, loop_, volume_);
}

void AudioSource::stop() {
  AudioOut* out = engine_->services().audio;
  if (out && voice_ >= 0) out->stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  AudioOut* out = engine_->services().audio;
  return out && voice_ >= 0 && out->isPlaying(voice_);
}

}  // namespace bm
