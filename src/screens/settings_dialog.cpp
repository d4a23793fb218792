#include "screens/settings_dialog.h"

#include <algorithm>

#include "engine/sprite.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"

namespace bm {

namespace {
// The blue plate darkened so that its white text stands 7:1 on it.
constexpr Color kRowShade = Color::bytes(130, 130, 130);

void showRow(SceneObject* label, const SettingsRow& row) {
  if (label && label->text()) label->text()->text = row.text();
}
}  // namespace

bool SettingsDialog::holds(const SceneObject* o) const {
  return o && (o == closeBt || std::find(rows.begin(), rows.end(), o) != rows.end());
}

void SettingsDialog::open() {
  for (std::size_t k = 0; k < labels.size(); ++k) showRow(labels[k], settingsRows()[k]);
  if (root) root->setActive(true);
}

void SettingsDialog::close() {
  if (root) root->setActive(false);
}

void SettingsDialog::step(std::size_t k) {
  if (k >= rows.size()) return;
  const SettingsRow& row = settingsRows()[k];
  const int n = static_cast<int>(row.choices.size());
  row.set((row.get() + 1) % n);
  showRow(labels[k], row);
}

SettingsDialog makeSettingsDialog(Scene& scene, int baseOrder) {
  using namespace ui;
  SettingsDialog d;
  const std::vector<SettingsRow>& table = settingsRows();
  // Wide, finger-high rows: the plate stretched to the text, the text a sibling over it so
  // that it keeps its shape.
  constexpr float kRowWidth = 7.6f, kRowHeight = 1.55f;  // 48 CSS px high on a 360 px wide phone
  constexpr float kPitch = 1.75f, kTitleSpace = 2.3f, kCloseSpace = 2.3f;
  const float rowsHeight = kPitch * static_cast<float>(table.size());
  const float panelHeight = rowsHeight + kTitleSpace + kCloseSpace;
  const float top = panelHeight / 2;

  const Vec3 cam = scene.camera().position;
  SceneObject& root = scene.create("settingsDialog");
  root.transform().setLocalPosition({cam.x, cam.y, 0});
  SceneObject& dim = makeScreenSheet(scene, "settingsDim", nav::kDimSheet, baseOrder);
  dim.transform().setParent(&root.transform(), true);
  makePanel(scene, "settingsPanel", {0, 0, 0}, 9.0f, panelHeight, baseOrder + 1, &root, nav::kAlertPanel);

  LabelSpec title;
  title.position = {0, top - 1.1f, 0};
  title.size = 0.55f;
  title.bold = true;
  title.color = kWhite;
  title.order = baseOrder + 2;
  title.parent = &root;
  makeLabel(scene, "settingsTitle", "Settings", title);

  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::string name = "settingsRow" + std::to_string(k);
    ButtonSpec row;
    row.sprite = "btn_wide_blue";
    row.tint = kRowShade;
    row.position = {0, top - kTitleSpace - kPitch * (static_cast<float>(k) + 0.5f), 0};
    row.order = baseOrder + 2;
    row.parent = &root;
    SceneObject& bt = makeButton(scene, name, row);
    if (const SpriteRenderer* look = bt.sprite(); look && look->sprite && look->sprite->width > 0)
      bt.transform().setLocalScale({kRowWidth / look->sprite->width, kRowHeight / look->sprite->height, 1});
    d.rows.push_back(&bt);
    LabelSpec text;
    text.position = row.position;
    text.size = 0.4f;
    text.color = kWhite;
    text.bold = true;
    text.order = baseOrder + 3;
    text.parent = &root;
    d.labels.push_back(&makeLabel(scene, name + "Label", table[k].text(), text));
  }

  ButtonSpec close;
  close.sprite = "btn_close";
  close.position = {0, -top + 1.25f, 0};
  close.width = 1.6f;
  close.order = baseOrder + 2;
  close.parent = &root;
  d.closeBt = &makeButton(scene, "settingsCloseBt", close);

  root.setActive(false);
  d.root = &root;
  return d;
}

}  // namespace bm
