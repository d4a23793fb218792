#include "screens/settings_dialog.h"

#include <algorithm>

#include "engine/sprite.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

namespace {
// The blue plate darkened so that its white text stands 7:1 on it.
constexpr Color kRowShade = Color::bytes(130, 130, 130);

void showRow(SceneObject* label, const SettingsRow& row) {
  if (label && label->text()) label->text()->text = row.text();
}
}  // namespace

namespace {
constexpr float kPitch = 1.75f, kTitleSpace = 2.3f, kColumnWidth = 8.6f;
// The panel's picture ends in a soft shadow that grows with the panel's height (some 0.8 of a
// unit with seven rows): the close button sits that much higher, clear of it.
constexpr float kCloseSpace = 3.1f, kCloseAbove = 2.05f;

// Lays the rows out in one column upright and in two or three on a wide layout area (a phone
// turned), where one column of them would come out smaller than a finger. The rows and the close button
// sit in holders that move, so that press feedback keeps their own resting places.
class SettingsColumns : public ComponentOf<SettingsColumns> {
 public:
  SettingsColumns(std::vector<SceneObject*> rows, SceneObject* title, SceneObject* close, SceneObject* panel)
      : rows_(std::move(rows)), title_(title), close_(close), panel_(panel) {}
  void update() override { layOut(); }
  void layOut() {
    // Three rows or fewer a column on a wide area: its height is the short side.
    const int n = static_cast<int>(rows_.size());
    const int columns = ui::wideLayout(engine()) ? std::clamp((n + 2) / 3, 1, 3) : 1;
    if (columns == columns_) return;
    columns_ = columns;
    const int perColumn = (n + columns - 1) / columns;
    const float height = kPitch * static_cast<float>(perColumn) + kTitleSpace + kCloseSpace, top = height / 2;
    const float width = columns == 1 ? 9.0f : kColumnWidth * static_cast<float>(columns) + 1.4f;
    for (int k = 0; k < n; ++k) {
      const float x = (static_cast<float>(k / perColumn) - static_cast<float>(columns - 1) / 2) * kColumnWidth;
      const float y = top - kTitleSpace - kPitch * (static_cast<float>(k % perColumn) + 0.5f);
      rows_[static_cast<std::size_t>(k)]->transform().setLocalPosition({x, y, 0});
    }
    title_->transform().setLocalPosition({0, top - 1.1f, 0});
    close_->transform().setLocalPosition({0, -top + kCloseAbove, 0});
    if (const SpriteRenderer* look = panel_->sprite(); look && look->sprite && look->sprite->width > 0)
      panel_->transform().setLocalScale({width / look->sprite->width, height / look->sprite->height, 1});
    // A slot that grows the dialog on a wide area measures the panel: it measures it again
    // (it may hold the dialog through a holder of its own).
    for (Transform* up = object().transform().parent(); up; up = up->parent())
      if (ui::WideSlot* slot = up->object().get<ui::WideSlot>()) {
        slot->refresh();
        break;
      }
  }

 private:
  std::vector<SceneObject*> rows_;
  SceneObject *title_, *close_, *panel_;
  int columns_ = 0;
};
}  // namespace

bool SettingsDialog::holds(const SceneObject* o) const {
  return o && (o == closeBt || std::find(rows.begin(), rows.end(), o) != rows.end());
}

void SettingsDialog::open() {
  if (root)
    if (auto* columns = root->get<SettingsColumns>()) columns->layOut();  // for the window as it is now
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

  const Vec3 cam = scene.camera().position;
  SceneObject& root = scene.create("settingsDialog");
  root.transform().setLocalPosition({cam.x, cam.y, 0});
  SceneObject& dim = makeScreenSheet(scene, "settingsDim", nav::kDimSheet, baseOrder);
  dim.transform().setParent(&root.transform(), true);
  SceneObject& panel = makePanel(scene, "settingsPanel", {0, 0, 0}, 9.0f, 9.0f, baseOrder + 1, &root, nav::kAlertPanel);

  LabelSetup title;
  title.size = 0.55f;
  title.bold = true;
  title.color = kWhite;
  title.order = baseOrder + 2;
  title.parent = &root;
  SceneObject& titleLabel = makeLabel(scene, "settingsTitle", "Settings", title);

  std::vector<SceneObject*> holders;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const std::string name = "settingsRow" + std::to_string(k);
    SceneObject& holder = scene.create(name + "Place", &root);
    holders.push_back(&holder);
    ButtonSetup row;
    row.sprite = "btn_wide_blue";
    row.tint = kRowShade;
    row.order = baseOrder + 2;
    row.parent = &holder;
    SceneObject& bt = makeButton(scene, name, row);
    if (const SpriteRenderer* look = bt.sprite(); look && look->sprite && look->sprite->width > 0)
      bt.transform().setLocalScale({kRowWidth / look->sprite->width, kRowHeight / look->sprite->height, 1});
    d.rows.push_back(&bt);
    LabelSetup text;
    text.size = 0.4f;
    text.color = kWhite;
    text.bold = true;
    text.order = baseOrder + 3;
    text.parent = &holder;
    d.labels.push_back(&makeLabel(scene, name + "Label", table[k].text(), text));
  }

  SceneObject& closePlace = scene.create("settingsClosePlace", &root);
  ButtonSetup close;
  close.sprite = "btn_close";
  close.width = 1.6f;
  close.order = baseOrder + 2;
  close.parent = &closePlace;
  d.closeBt = &makeButton(scene, "settingsCloseBt", close);

  root.add<SettingsColumns>(holders, &titleLabel, &closePlace, &panel).layOut();
  root.setActive(false);
  d.root = &root;
  return d;
}

}  // namespace bm
