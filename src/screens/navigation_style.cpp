#include "screens/navigation_style.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "screens/ui_kit.h"

namespace bm::nav {

void setUpCamera(Scene& scene, float orthographicSize, Vec3 centre) {
  scene.camera().orthographicSize = orthographicSize;
  scene.camera().position = centre;
  scene.camera().background = kSky;
}

SceneObject& makeBackground(Scene& scene) {
  // Sheets of the design area's height side by side, and rows of them above and below,
  // cover the window whatever its shape: the one it has now, and any a phone turned or a
  // window resized gives later (up to 3:1 either way); copies wholly off screen cost nothing.
  const Sprite* s = scene.engine().sprites().get("bg_menu");
  const float sw = s->width > 0 ? s->width : 1, sh = s->height > 0 ? s->height : 1;
  const float k = ui::visibleHeight(scene) * 1.1f / sh;
  const float coverW = std::max(ui::windowWorldWidth(scene) * 1.2f, ui::visibleHeight(scene) * 3.2f);
  const float coverH = std::max(ui::windowWorldHeight(scene) * 1.2f, ui::visibleHeight(scene) * 1.8f);
  const int columns = 2 * static_cast<int>(std::ceil(coverW / 2 / (sw * k * 0.99f))) + 1;
  const int rows = 2 * static_cast<int>(std::ceil((coverH / (sh * k * 0.99f) - 1) / 2)) + 1;
  const Vec3 cam = scene.camera().position;
  SceneObject& bg = scene.create("background");
  bg.transform().setLocalPosition({cam.x, cam.y, 0});
  for (int r = 0; r < rows; ++r)
    for (int i = 0; i < columns; ++i) {
      SceneObject& sheet = scene.create("backgroundSheet", &bg);
      sheet.addSprite(s, kPattern, ui::kOrderBackground);
      // a slight overlap hides the soft edges of the art
      sheet.transform().setLocalScale({k, k, 1});
      sheet.transform().setLocalPosition({sw * k * 0.99f * static_cast<float>(i - columns / 2),
                                          sh * k * 0.99f * static_cast<float>(r - rows / 2), 0});
    }
  return bg;
}

AlertDialog makeAlertDialog(Scene& scene, int baseOrder, float unit) {
  using namespace ui;
  const Vec3 cam = scene.camera().position;
  SceneObject& root = scene.create("alertDialog");
  root.transform().setLocalPosition({cam.x, cam.y, 0});

  SceneObject& dim = makeScreenSheet(scene, "alertDim", kDimSheet, baseOrder);
  dim.transform().setParent(&root.transform(), true);
  makePanel(scene, "alertPanel", {0, 0, 0}, 9.0f * unit, 5.6f * unit, baseOrder + 1, &root, kAlertPanel);

  LabelSetup ls;
  ls.position = {0, 0.9f * unit, 0};
  ls.size = 0.5f * unit;
  ls.order = baseOrder + 2;
  ls.bold = true;
  ls.parent = &root;
  SceneObject& text = makeLabel(scene, "alertText", "", ls);

  ButtonSetup close;
  close.sprite = "btn_close";
  close.position = {0, -1.5f * unit, 0};
  close.width = 1.7f * unit;
  close.order = baseOrder + 2;
  close.parent = &root;
  SceneObject& closeBt = makeButton(scene, "alertCloseBt", close);

  root.setActive(false);
  return {&root, &text, &closeBt};
}

void showAlert(SceneObject* dialog, SceneObject* text, const std::string& message, Color color) {
  if (text && text->text()) {
    text->text()->text = message;
    text->text()->color = color;
  }
  if (dialog) dialog->setActive(true);
}

}  // namespace bm::nav
