/*
 * Builds one small tree of scene objects and hands its parts to the controller it puts on the top
 * one, which stays active while the container and the icons start hidden. Each icon carries the
 * collider, with a plate and a picture as its children.
 */
#include "services/cross_promotion_layout.h"

#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "services/cross_promotion_controller.h"

namespace bm {

namespace {
constexpr float kIconX[3] = {0.284f, 1.126f, 1.968f};
constexpr float kIconSize = 0.8f;
constexpr Color kFrameTint = Color::bytes(126, 87, 194);
}  // namespace

CrossPromotionController& buildCrossPromotion(Scene& scene, SceneObject* parent, Vec3 position, int order) {
  SceneObject& holder = scene.create("crossPromotion", parent);
  holder.transform().setLocalPosition(position);
  auto& cp = holder.add<CrossPromotionController>();

  SceneObject& container = scene.create("crossPromotionObj", &holder);
  // The container and each icon are switched off separately, so an icon shows only once both are
  // active.
  container.setActive(false);
  cp.crossPromotionObj = &container;

  // Addresses of the controller's numbered fields, so one loop can fill them: k = 0 sets icon1 and
  // sprite1.
  SceneObject** icons[3] = {&cp.icon1, &cp.icon2, &cp.icon3};
  SceneObject** pictures[3] = {&cp.sprite1, &cp.sprite2, &cp.sprite3};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    SceneObject& icon = scene.create("icon" + n, &container);
    icon.transform().setLocalPosition({kIconX[k], 0, 0});
    icon.addCollider(kIconSize, kIconSize);
    icon.setActive(false);
    // A round plate behind the downloaded picture.
    SceneObject& frame = scene.create("frame" + n, &icon);
    frame.transform().setLocalScale({kIconSize, kIconSize, 1});
    frame.addSprite(scene.engine().sprites().find("button_round"), kFrameTint, order);
    SceneObject& picture = scene.create("sprite" + n, &icon);
    // Empty for now; order + 1 draws it over its plate.
    picture.addSprite(nullptr, {}, order + 1);
    *icons[k] = &icon;
    *pictures[k] = &picture;
  }
  return cp;
}

}  // namespace bm
