#pragma once
// The look of one numbered button on the level chooser: open (the template's own look),
// current (its own sprite and a white number) or locked (grey, and deaf to the pointer).
#include "engine/scene_object.h"

namespace bm {

class LevelButtonController : public ComponentOf<LevelButtonController> {
 public:
  static constexpr Color DISBLE_TEXT_COLOR{97 / 255.0f, 97 / 255.0f, 97 / 255.0f, 1.0f};
  static constexpr Color CURRENT_TEXT_COLOR{1, 1, 1, 1};

  SceneObject* text = nullptr;          // the number label, a child of the button
  SceneObject* starsText = nullptr;     // the best stars under the number, a child too
  // The locked look over the grey-tinted button, a child shown by setDisable: a light face
  // on which the grey number stays readable, with a lock in its corner.
  SceneObject* lockMark = nullptr;
  const Sprite* currentBtSpr = nullptr;  // the current level's look

  // A copy of the template still points at the template's label; take our own child of
  // that name instead.
  void awake() override;

  void setText(int num);
  void setDisable();
  void setCurrentLevel();
  // The level's best stars ("★★☆"); nothing for a level never solved.
  void setStars(int earned);
};

}  // namespace bm
