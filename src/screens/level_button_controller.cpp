#include "screens/level_button_controller.h"

#include <string>

namespace bm {

void LevelButtonController::awake() {
  if (!text || text->transform().parent() == &object().transform()) return;
  for (Transform* child : object().transform().children()) {
    if (child->object().name() == text->name()) {
      text = &child->object();
      return;
    }
  }
}

void LevelButtonController::setText(int num) {
  if (text && text->text()) text->text()->text = std::to_string(num);
}

void LevelButtonController::setDisable() {
  if (text && text->text()) text->text()->color = DISBLE_TEXT_COLOR;
  if (auto* sr = object().sprite()) sr->color = DISBLE_TEXT_COLOR;
  if (auto* col = object().collider()) col->enabled = false;
}

void LevelButtonController::setCurrentLevel() {
  if (auto* sr = object().sprite()) sr->sprite = currentBtSpr;
  if (text && text->text()) text->text()->color = CURRENT_TEXT_COLOR;
}

}  // namespace bm
