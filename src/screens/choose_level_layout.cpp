// The level chooser's scene. Its grid numbers are world units (columns at x = -38 ... 38,
// rows from y = 61.2 down in steps of 15.2), so the camera here is 8.5 times the others'
// size and every other measure is scaled by the same factor.
#include <algorithm>

#include "engine/engine.h"
#include "engine/scene.h"
#include "screens/choose_level_controller.h"
#include "screens/level_button_controller.h"
#include "screens/navigation_style.h"
#include "screens/scenes.h"
#include "screens/star_look.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

namespace {
constexpr float kUnit = 8.5f;  // one unit of the other screens
constexpr Color kCaption = nav::kCaption;

// On a wide window the grid's three rows (ChooseLevelController::placeGrid) and the dots
// go across the top; the title with the pack and the paging row share the band under them.
constexpr Vec3 kGridCentre{0, -4.0f, 0};
constexpr float kGridHalfWidth = 108.0f, kGridHalfHeight = 26.0f;
constexpr Vec3 kTitleCentre{0, 83.0f, 0}, kRowCentre{0, -47.0f, 0};
constexpr float kBandHalfHeight = 11.0f;
float wideScale(const ui::LayoutArea& a) {
  return std::min({0.96f * a.width() / (2 * kGridHalfWidth), a.height() / (2 * (kGridHalfHeight + kBandHalfHeight) + 4),
                   2.5f});
}
}  // namespace

void buildChooseLevelScene(Scene& scene) {
  using namespace ui;
  nav::setUpCamera(scene, 10.0f * kUnit, {0, 15.0f, 0});
  nav::makeBackground(scene);
  SpriteCatalog& sprites = scene.engine().sprites();

  SceneObject& controllerObj = scene.create("ChooseLevelController");
  ChooseLevelController& c = controllerObj.add<ChooseLevelController>();

  // The title and the pack keep to the screen's top, the paging row to its bottom, above
  // the banner.
  SceneObject& topRow = makeTopAnchor(scene, "levelsTop");
  SceneObject& bottomRow = makeBottomAnchor(scene, "levelsBottom");
  LabelSetup ls;
  ls.parent = &topRow;
  ls.position = underTop(scene, {0, 89.0f, 0});
  ls.size = 0.55f * kUnit;
  ls.color = kCaption;
  makeLabel(scene, "title", "Choose a level", ls);
  ls.position = underTop(scene, {0, 79.0f, 0});
  ls.size = 1.05f * kUnit;
  ls.bold = true;
  ls.color = kInk;
  c.packText = &makeLabel(scene, "packText", "5x5", ls);

  SceneObject& gridSlot = makeWideSlot(scene, "levelsGridSlot", kGridCentre, [](const LayoutArea& a) {
    const float k = wideScale(a);
    return WideSlot::Place{a.centreX(), a.top - k * (kGridHalfHeight + 3), k};
  });
  c.gridSlot = &gridSlot;
  c.board = &scene.create("board", &gridSlot);

  // The level button template: copied once per level, then shown.
  SceneObject& tmpl = makeSprite(scene, "levelButton", "level_open", {0, 0, 0}, 12.4f, kWhite, kOrderBoard);
  tmpl.addCollider();
  // Over the button, under its number: the tint that greys a locked button would leave its
  // grey number on a grey of its own.
  SceneObject& lockMark = makeSprite(scene, "lockMark", "level_locked", {0, 0, -0.1f}, 0, kWhite, kOrderBoard, &tmpl);
  lockMark.setActive(false);
  LabelSetup num;
  num.parent = &tmpl;
  num.size = 0.6f * kUnit / tmpl.transform().localScale().y;
  num.bold = true;
  num.color = kCaption;
  num.order = kOrderBoard + 1;
  num.position = {0, 0.08f, 0};
  SceneObject& label = makeLabel(scene, "text", "1", num);
  LabelSetup stars = num;
  stars.size = 0.42f * kUnit / tmpl.transform().localScale().y;
  stars.bold = false;
  stars.color = kStarOnButton;
  stars.position = {0, -0.25f, 0};
  SceneObject& starsLabel = makeLabel(scene, "stars", "", stars);
  LevelButtonController& lb = tmpl.add<LevelButtonController>();
  lb.text = &label;
  lb.starsText = &starsLabel;
  lb.lockMark = &lockMark;
  lb.currentBtSpr = sprites.get("level_current");
  tmpl.setActive(false);
  c.levelButtonTemplate = &tmpl;

  // The page dots, between the grid's bottom row and the paging row.
  c.pageDotSpr = sprites.get("circle");
  c.pageDotsY = -40.0f;
  c.pageDotColor = kCaption;
  c.pageDotOffColor = Color{kCaption.r, kCaption.g, kCaption.b, 0.3f};

  const float rowY = -47.0f;
  ButtonSetup bt;
  bt.width = 1.6f * kUnit;
  bt.sprite = "icon_prev_page";
  bt.tint = kCaption;
  bt.parent = &bottomRow;
  bt.position = underBottom(scene, {-36.0f, rowY, 0});
  c.previewBt = &makeButton(scene, "previewBt", bt);
  bt.sprite = "icon_next_page";
  bt.position = underBottom(scene, {36.0f, rowY, 0});
  c.nextBt = &makeButton(scene, "nextBt", bt);
  for (SceneObject* arrow : {c.previewBt, c.nextBt}) holdAtLeast(scene, *arrow, bt.width, 48);  // a finger wide
  bt.tint = kWhite;
  bt.width = 2.1f * kUnit;
  bt.sprite = "btn_back";
  bt.position = underBottom(scene, {-12.5f, rowY, 0});
  c.BackBt = &makeButton(scene, "BackBt", bt);
  bt.width = 2.4f * kUnit;
  bt.sprite = "btn_play";
  bt.position = underBottom(scene, {12.5f, rowY, 0});
  c.playBt = &makeButton(scene, "playBt", bt);

  SceneObject& titleSlot = makeWideSlot(scene, "levelsTitleSlot", kTitleCentre, [](const LayoutArea& a) {
    const float k = wideScale(a);
    return WideSlot::Place{a.left + a.width() / 4, a.bottom + k * (kBandHalfHeight + 1), k};
  });
  SceneObject& rowSlot = makeWideSlot(scene, "levelsRowSlot", kRowCentre, [](const LayoutArea& a) {
    const float k = wideScale(a);
    return WideSlot::Place{a.right - a.width() / 4, a.bottom + k * (kBandHalfHeight + 1), k};
  });
  moveInto(titleSlot, {&topRow});
  moveInto(rowSlot, {&bottomRow});

  const FadeOverlay fade = makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
