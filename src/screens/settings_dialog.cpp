#include "screens/settings_dialog.h"

#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

namespace {
// On a wide window more than three rows stand in two columns, so that they keep a finger's
// height in the window's. Lives on an object of its own, always active and made before the
// dialog's holder, so that the holder sizes the panel as it is arranged.
class SettingsColumns : public ComponentOf<SettingsColumns> {
 public:
  struct Item {
    SceneObject* object;
    Vec3 upright, uprightScale, wide, wideScale;
  };
  std::vector<Item> items;
  void awake() override { apply(); }
  void update() override { apply(); }
  void apply() {
    const Engine& e = engine();
    if (e.windowWidth() == width_ && e.layoutHeight() == height_) return;
    width_ = e.windowWidth();
    height_ = e.layoutHeight();
    const bool wide = ui::wideLayout(e);
    for (const Item& it : items) {
      it.object->transform().setLocalPosition(wide ? it.wide : it.upright);
      it.object->transform().setLocalScale(wide ? it.wideScale : it.uprightScale);
    }
  }

 private:
  int width_ = -1, height_ = -1;
};
}  // namespace

std::string SettingsDialog::rowText(PlayPreference p, bool on) {
  switch (p) {
    case PlayPreference::AnticlockwiseTaps: return on ? "a tap turns: anticlockwise" : "a tap turns: clockwise";
    case PlayPreference::QuickTaps: return on ? "quick taps: on" : "quick taps: off";
    case PlayPreference::Haptics: return on ? "haptics: on" : "haptics: off";
    case PlayPreference::Timer: return on ? "timer: on" : "timer: off";
  }
  return {};
}

namespace {
void showRow(SceneObject* label, PlayPreference p) {
  if (label && label->text()) label->text()->text = SettingsDialog::rowText(p, PlayPreferences::on(p));
}
}  // namespace

std::size_t SettingsDialog::rowOf(const SceneObject* button) const {
  std::size_t k = 0;
  while (k < rows.size() && (!button || rows[k] != button)) ++k;
  return k;
}

void SettingsDialog::open() {
  for (std::size_t k = 0; k < rows.size(); ++k) showRow(labels[k], kRows[k]);
  if (root) root->setActive(true);
}

void SettingsDialog::close() {
  if (root) root->setActive(false);
}

void SettingsDialog::toggle(std::size_t row) {
  if (row >= rows.size()) return;
  PlayPreferences::set(kRows[row], !PlayPreferences::on(kRows[row]));
  showRow(labels[row], kRows[row]);
}

SettingsDialog makeSettingsDialog(Scene& scene, int baseOrder) {
  using namespace ui;
  SettingsDialog d;
  const Vec3 cam = scene.camera().position;
  SceneObject& root = scene.create("settingsDialog");
  root.transform().setLocalPosition({cam.x, cam.y, 0});
  SceneObject& dim = makeScreenSheet(scene, "settingsDim", nav::kDimSheet, baseOrder);
  dim.transform().setParent(&root.transform(), true);
  // The panel grows with the rows: the title above them, the close button below.
  constexpr float kRowStep = 1.8f;
  const float panelHeight = kRowStep * static_cast<float>(d.rows.size()) + 4.2f;
  const float titleY = panelHeight / 2 - 0.9f, firstRowY = titleY - 1.4f;
  makePanel(scene, "settingsPanel", {0, 0, 0}, 9.0f, panelHeight, baseOrder + 1, &root, nav::kAlertPanel);

  LabelSpec title;
  title.position = {0, titleY, 0};
  title.size = 0.55f;
  title.bold = true;
  title.color = kWhite;
  title.order = baseOrder + 2;
  title.parent = &root;
  makeLabel(scene, "settingsTitle", "Settings", title);

  // Wide, finger-high rows: the plate stretched to the text, the text a sibling over it so
  // that it keeps its shape.
  constexpr float kRowWidth = 7.6f, kRowHeight = 1.55f;  // 48 CSS px high on a 360 px wide phone
  for (std::size_t k = 0; k < d.rows.size(); ++k) {
    const std::string name = "settingsRow" + std::to_string(k);
    ButtonSpec row;
    row.sprite = "btn_wide_blue";
    row.position = {0, firstRowY - kRowStep * static_cast<float>(k), 0};
    row.order = baseOrder + 2;
    row.parent = &root;
    SceneObject& bt = makeButton(scene, name, row);
    if (const SpriteRenderer* look = bt.sprite(); look && look->sprite && look->sprite->width > 0)
      bt.transform().setLocalScale({kRowWidth / look->sprite->width, kRowHeight / look->sprite->height, 1});
    d.rows[k] = &bt;
    LabelSpec text;
    text.position = row.position;
    text.size = 0.4f;
    text.color = kWhite;
    text.bold = true;
    text.order = baseOrder + 3;
    text.parent = &root;
    d.labels[k] = &makeLabel(scene, name + "Label", SettingsDialog::rowText(SettingsDialog::kRows[k], false), text);
  }

  ButtonSpec close;
  close.sprite = "btn_close";
  close.position = {0, firstRowY - kRowStep * static_cast<float>(d.rows.size() - 1) - 2.1f, 0};
  close.width = 1.6f;
  close.order = baseOrder + 2;
  close.parent = &root;
  d.closeBt = &makeButton(scene, "settingsCloseBt", close);

  // The wide arrangement: the left column filled first, the panel as wide as two columns.
  const std::size_t n = d.rows.size(), perColumn = n > 3 ? (n + 1) / 2 : n;
  const float wideHeight = kRowStep * static_cast<float>(perColumn) + 4.2f;
  const float wideTitleY = wideHeight / 2 - 0.9f, wideFirstRowY = wideTitleY - 1.4f;
  const float columnStep = n > 3 ? kRowWidth + 0.6f : 0;
  SettingsColumns& columns = scene.create("settingsColumns").add<SettingsColumns>();
  const auto keep = [&columns](SceneObject* o, Vec3 wide, Vec3 wideScale) {
    const Transform& t = o->transform();
    columns.items.push_back({o, t.localPosition(), t.localScale(), wide, wideScale});
  };
  SceneObject* panel = scene.find("settingsPanel");
  const Vec3 ps = panel->transform().localScale();
  keep(panel, {0, 0, 0}, {ps.x * (9.0f + columnStep) / 9.0f, ps.y * wideHeight / panelHeight, ps.z});
  SceneObject* titleLabel = scene.find("settingsTitle");
  keep(titleLabel, {0, wideTitleY, 0}, titleLabel->transform().localScale());
  for (std::size_t k = 0; k < n; ++k) {
    const float x = (static_cast<float>(k / perColumn) - (n > 3 ? 0.5f : 0.0f)) * columnStep;
    const Vec3 at{x, wideFirstRowY - kRowStep * static_cast<float>(k % perColumn), 0};
    keep(d.rows[k], at, d.rows[k]->transform().localScale());
    keep(d.labels[k], at, d.labels[k]->transform().localScale());
  }
  keep(d.closeBt, {0, wideFirstRowY - kRowStep * static_cast<float>(perColumn - 1) - 2.1f, 0},
       d.closeBt->transform().localScale());
  columns.apply();

  root.setActive(false);
  d.root = &root;
  return d;
}

}  // namespace bm
