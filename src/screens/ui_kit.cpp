/*
 * Converts window pixels to world units and builds the sprites, buttons, labels, panels and sheets
 * that screens are laid out from. Sizes rest on one scale, the camera's visible height over the
 * design area's pixel height, so the scene's camera must be set up before these are called. The
 * makers create an object in the scene, place it under its optional parent, then give it its look.
 * Anchors and sheets also get a window_fit component, applied at once so that they fit before the
 * first update.
 */
#include "screens/ui_kit.h"

#include "engine/engine.h"
#include "screens/window_fit.h"

namespace bm::ui {

float visibleHeight(const Scene& scene) { return 2.0f * scene.camera().orthographicSize; }

float visibleWidth(const Scene& scene) {
  const Engine& e = scene.engine();
  // Without a screen height a 9:16 shape stands in, which also avoids dividing by zero: 10 units
  // of height give 5.625 of width.
  if (e.screenHeight() <= 0) return visibleHeight(scene) * 9.0f / 16.0f;
  return visibleHeight(scene) / static_cast<float>(e.screenHeight()) * static_cast<float>(e.screenWidth());
}

float windowWorldWidth(const Scene& scene) {
  const Engine& e = scene.engine();
  if (e.screenHeight() <= 0) return visibleWidth(scene);
  // The scale comes from the design area's height, the extent from the window: 10 units over 1600
  // pixels and a window 2000 pixels wide give 12.5 units.
  return visibleHeight(scene) / static_cast<float>(e.screenHeight()) * static_cast<float>(e.windowWidth());
}

float windowWorldHeight(const Scene& scene) {
  const Engine& e = scene.engine();
  if (e.screenHeight() <= 0) return visibleHeight(scene);
  return visibleHeight(scene) / static_cast<float>(e.screenHeight()) * static_cast<float>(e.windowHeight());
}

namespace {
// World y of a window row, through the scene's own camera (the scene may not be the
// engine's current one while it is being built).
float rowY(const Scene& scene, float pixelY) {
  const Engine& e = scene.engine();
  if (e.screenHeight() <= 0) return scene.camera().position.y;
  const float ppu = scene.camera().pixelsPerUnit(e.screenHeight());
  // The camera's y falls on the middle row of the design area. Rows count downwards and world y
  // upwards, hence centre - pixelY: with viewY 200, height 1600 and 160 pixels per unit, row 0
  // lies 1000 / 160 = 6.25 units above the camera.
  const float centre = static_cast<float>(e.viewY()) + static_cast<float>(e.screenHeight()) / 2;
  return scene.camera().position.y + (centre - pixelY) / ppu;
}
}  // namespace

float designTop(const Scene& scene) { return scene.camera().position.y + visibleHeight(scene) / 2; }
float designBottom(const Scene& scene) { return scene.camera().position.y - visibleHeight(scene) / 2; }
// With the design top at 5, a control designed at y 4 gets local y -1; under an anchor held at
// 6.25 it then shows at 5.25, still one unit below the edge.
Vec3 underTop(const Scene& scene, Vec3 p) { return {p.x, p.y - designTop(scene), p.z}; }
Vec3 underBottom(const Scene& scene, Vec3 p) { return {p.x, p.y - designBottom(scene), p.z}; }
float topEdge(const Scene& scene) { return rowY(scene, 0); }
float bottomEdge(const Scene& scene) {
  return rowY(scene, static_cast<float>(scene.engine().layoutHeight()));
}
float leftEdge(const Scene& scene) { return scene.camera().position.x - visibleWidth(scene) / 2; }
float rightEdge(const Scene& scene) { return scene.camera().position.x + visibleWidth(scene) / 2; }

namespace {
SceneObject& makeAnchor(Scene& scene, std::string name, EdgeAnchor::Edge edge) {
  SceneObject& a = scene.create(std::move(name));
  a.add<EdgeAnchor>(edge, 0.0f).apply();
  return a;
}
}  // namespace

SceneObject& makeTopAnchor(Scene& scene, std::string name) {
  return makeAnchor(scene, std::move(name), EdgeAnchor::Edge::Top);
}
SceneObject& makeBottomAnchor(Scene& scene, std::string name) {
  return makeAnchor(scene, std::move(name), EdgeAnchor::Edge::Bottom);
}

namespace {
void place(SceneObject& obj, Vec3 position, SceneObject* parent) {
  if (parent) obj.transform().setParent(&parent->transform(), false);
  obj.transform().setLocalPosition(position);
}
}  // namespace

SceneObject& makeSprite(Scene& scene, std::string name, std::string_view spriteName, Vec3 position, float width,
                        Color tint, int order, SceneObject* parent) {
  SceneObject& obj = scene.create(std::move(name));
  place(obj, position, parent);
  const Sprite* sprite = scene.engine().sprites().get(spriteName);
  obj.addSprite(sprite, tint, order);
  if (width > 0 && sprite->width > 0) {
    // One factor for both axes keeps the picture's proportions: a sprite 2 units wide asked to be
    // 1 wide gets 0.5.
    float s = width / sprite->width;
    obj.transform().setLocalScale({s, s, 1});
  }
  return obj;
}

SceneObject& makeButton(Scene& scene, std::string name, const ButtonSetup& look) {
  // Built before name is moved into makeSprite, which leaves it unspecified.
  std::string labelName = name + "Label";
  SceneObject& bt = makeSprite(scene, std::move(name), look.sprite, look.position, look.width, look.tint,
                               look.order, look.parent);
  bt.addCollider();
  if (!look.label.empty()) {
    // The caption is a child, so the button's scale multiplies its size. Dividing first cancels
    // that: 0.34 on a button scaled 0.5 becomes 0.68 and shows as 0.34. A scale of 0 or less
    // counts as 1 to keep the division valid.
    float scale = bt.transform().localScale().y;
    if (scale <= 0) scale = 1;
    LabelSetup ls;
    ls.size = look.labelSize / scale;  // the caption scales with the button
    ls.color = look.labelColor;
    ls.order = look.order + 1;
    ls.bold = true;
    ls.parent = &bt;
    makeLabel(scene, std::move(labelName), look.label, ls);
  }
  return bt;
}

SceneObject& makeLabel(Scene& scene, std::string name, std::string text, const LabelSetup& look) {
  SceneObject& obj = scene.create(std::move(name));
  place(obj, look.position, look.parent);
  TextLabel& t = obj.addText(std::move(text), look.size, look.color, look.order);
  t.align = look.align;
  t.bold = look.bold;
  return obj;
}

SceneObject& makePanel(Scene& scene, std::string name, Vec3 position, float width, float height, int order,
                       SceneObject* parent, Color tint) {
  SceneObject& obj = scene.create(std::move(name));
  place(obj, position, parent);
  const Sprite* sprite = scene.engine().sprites().get("panel");
  obj.addSprite(sprite, tint, order);
  // Each axis stretches on its own: a 2 by 4 sprite made 5 by 3 gets scales 2.5 and 0.75. A side
  // without a size counts as 1.
  float sw = sprite->width > 0 ? sprite->width : 1, sh = sprite->height > 0 ? sprite->height : 1;
  obj.transform().setLocalScale({width / sw, height / sh, 1});
  return obj;
}

SceneObject& makeScreenSheet(Scene& scene, std::string name, Color color, int order) {
  SceneObject& obj = scene.create(std::move(name));
  const Sprite* sprite = scene.engine().sprites().get("white");
  obj.addSprite(sprite, color, order);
  Vec3 cam = scene.camera().position;
  obj.transform().setLocalPosition({cam.x, cam.y, 0});
  // Must follow addSprite: CoverWindow records the window size even when it finds no sprite, and
  // would then not scale the sheet until the window changed.
  obj.add<CoverWindow>().apply();
  return obj;
}

FadeOverlay makeFadeOverlay(Scene& scene, const std::string& parameter) {
  SceneObject& img = makeScreenSheet(scene, "fadeImage", Color{0, 0, 0, 1}, kOrderFade);
  FadeAnimator& anim = img.add<FadeAnimator>(parameter);
  return {&img, &anim};
}

}  // namespace bm::ui
