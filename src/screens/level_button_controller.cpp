#include "screens/level_button_controller.h"

#include <string>

#include "screens/star_look.h"

namespace bm {

namespace {
// A copy's field still points at the template's child; take the copy's own child of that name.
void rebindToOwnChild(SceneObject& self, SceneObject*& field) {
  if (!field || field->transform().parent() == &self.transform()) return;
  for (Transform* child : self.transform().children()) {
    if (child->object().name() == field->name()) {
      field = &child->object();
      return;
    }
  }
}
}  // namespace

void LevelButtonController::awake() {
  rebindToOwnChild(object(), text);
  rebindToOwnChild(object(), starsText);
  rebindToOwnChild(object(), lockMark);
}

void LevelButtonController::setText(int num) {
  if (text && text->text()) text->text()->text = std::to_string(num);
}

void LevelButtonController::setDisable() {
  if (text && text->text()) text->text()->color = DISBLE_TEXT_COLOR;
  if (auto* sr = object().sprite()) sr->color = DISBLE_TEXT_COLOR;
  if (auto* col = object().collider()) col->enabled = false;
  if (lockMark) lockMark->setActive(true);
}

void LevelButtonController::setCurrentLevel() {
  if (auto* sr = object().sprite()) sr->sprite = currentBtSpr;
  if (text && text->text()) text->text()->color = CURRENT_TEXT_COLOR;
  // Gold would vanish on the current level's warm look, and white does not stand out enough.
  if (starsText && starsText->text()) starsText->text()->color = kStarOnCurrent;
}

void LevelButtonController::setStars(int earned) {
  if (starsText && starsText->text()) starsText->text()->text = starRow(earned);
}

}  // namespace bm
