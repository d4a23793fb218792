#include "screens/settings_dialog.h"

#include "engine/sprite.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"

namespace bm {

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

  root.setActive(false);
  d.root = &root;
  return d;
}

}  // namespace bm
