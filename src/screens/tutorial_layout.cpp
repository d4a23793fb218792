// The tutorial's lesson board, two rows of five cells, row 1 above row 0:
//
//   row 1:  house ─ tile1 ─ tile2
//   row 0:                   tile3 ─ tile4 ─ tile5
//
// house: single opening right. tile1: straight, standing upright (−90), lies flat after
// its turn and joins the house to tile2. tile2: tee at 0 (right, up, down); two turns
// bring it to −180 (left, up, down), joining tile1 on its left and tile3 below.
// tile3: corner at −90 (down, left); its first turn (−180: left, up) already meets tile2,
// the second (−270: up, right) reaches the fixed straight tile4, which leads to the end
// tile5: drop at −90 (opening down), its turn points it left, into tile4.
//
// With these start angles, and two taps on tile2 of which the first must not join it, no
// board that runs the path through tile1 ... tile5 in order keeps every state true to the
// flow (a search over all small boards finds none). Here the one state that is not is the
// briefest: after its first turn (−90: right, down, left) tile2 lines up with tile1 while
// still grey, until the next tap.
#include <cmath>

#include "engine/engine.h"
#include "engine/scene.h"
#include "screens/continue_prompt.h"
#include "screens/game/game_palette.h"
#include "screens/navigation_style.h"
#include "screens/scenes.h"
#include "screens/tutorial_controller.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

using ui::LayoutArea;
using ui::WideSlot;
using ui::inHalf;
using ui::holdAtLeast;

namespace {
constexpr float kPitch = 2.05f;  // distance between cell centres
constexpr float kTile = kPitch;  // a tile's picture covers its cell: the pipes join
constexpr float kBorder = 1.9f * 1.15f;  // the frame round the tile to tap
constexpr float kRow1 = 1.0f, kRow0 = -1.05f;

// On a wide window: the lesson's board on the left; the logo and the guide above, the
// prompt, the tip and the two buttons below, on the right.
constexpr float kBoardHalfWidth = 2.5f * kPitch + 0.3f, kBoardHalfHeight = 2.3f;
constexpr Vec3 kUpperCentre{0, 5.8f, 0}, kLowerCentre{0, -5.6f, 0};
constexpr float kSideHalfWidth = 5.6f, kSideHalfHeight = 2.2f;
WideSlot::Place besideBoard(const LayoutArea& a, bool upper) {
  // Both parts at one scale, the largest that stacks them in the right half.
  const WideSlot::Place p = inHalf(a, true, kSideHalfWidth, 2 * kSideHalfHeight + 0.2f, 2.5f);
  return {p.x, (a.top + a.bottom) / 2 + (upper ? 1 : -1) * (kSideHalfHeight + 0.1f) * p.scale, p.scale};
}

float column(int j) { return kPitch * static_cast<float>(j - 2); }

SceneObject& makeTile(Scene& scene, const char* name, const char* sprite, int col, float row, float angle,
                      Color tint, SceneObject* parent = nullptr) {
  SceneObject& t = ui::makeSprite(scene, name, sprite, {column(col), row, 0}, kTile, tint, ui::kOrderBoard, parent);
  t.transform().setLocalRotation(angle);
  return t;
}
}  // namespace

void buildTutorialScene(Scene& scene) {
  using namespace ui;
  nav::setUpCamera(scene);
  nav::makeBackground(scene);
  SpriteCatalog& sprites = scene.engine().sprites();

  SceneObject& controllerObj = scene.create("TutorialController");
  TutorialController& c = controllerObj.add<TutorialController>();

  // The circle of the ending grows behind the board.
  c.circle = &makeSprite(scene, "circle", "circle_wide", {0, 0.5f, 0}, 0, Color::bytes(26, 36, 38), kOrderBoard - 10);
  c.circle->transform().setLocalScale({0.1f, 0.1f, 1});
  c.circle->setActive(false);

  // The logo keeps to the screen's top, home and next to its bottom, above the banner.
  SceneObject& topRow = makeTopAnchor(scene, "lessonTop");
  SceneObject& bottomRow = makeBottomAnchor(scene, "lessonBottom");
  LabelSetup ls;
  ls.parent = &topRow;
  ls.position = underTop(scene, {0, 7.1f, 0});
  ls.size = 1.15f;
  ls.bold = true;
  ls.color = nav::kGrey;
  c.logoText = &makeLabel(scene, "logoText", "Brindlemoor", ls);
  ls.parent = nullptr;
  ls.position = {0, 4.3f, 0};
  ls.size = 0.5f;
  ls.bold = false;
  ls.color = kInk;
  c.guideText = &makeLabel(scene, "guideText", "", ls);

  c.board = &scene.create("board");
  // A plain sheet of the background's colour under the lesson, so its pattern does not show
  // through the tiles' see-through plates.
  SceneObject& under = makeSprite(scene, "boardSheet", "white", {0, (kRow0 + kRow1) / 2, 0}, 0, nav::kPattern,
                                  kOrderBoard - 1, c.board);
  under.transform().setLocalScale({5 * kPitch + 0.3f, kRow1 - kRow0 + kPitch + 0.3f, 1});
  // Empty cells, part of the board from the start.
  makeTile(scene, "blank0", "tile_0_off", 0, kRow0, 0, TILE_OFF_COLOR, c.board);
  makeTile(scene, "blank1", "tile_0_off", 1, kRow0, 0, TILE_OFF_COLOR, c.board);

  const Color joined = TutorialController::CONNECTED_COLOR;
  c.tileOrg = &makeTile(scene, "tileOrg", "tile_1_on", 0, kRow1, 0, joined);
  c.tile1 = &makeTile(scene, "tile1", "tile_6_off", 1, kRow1, -90, TILE_OFF_COLOR);
  c.tile2 = &makeTile(scene, "tile2", "tile_8_off", 2, kRow1, 0, TILE_OFF_COLOR);
  c.tile3 = &makeTile(scene, "tile3", "tile_7_off", 2, kRow0, -90, TILE_OFF_COLOR);
  c.tile4 = &makeTile(scene, "tile4", "tile_6_off", 3, kRow0, 0, TILE_OFF_COLOR);
  c.tile5 = &makeTile(scene, "tile5", "tile_10_off", 4, kRow0, -90, TILE_OFF_COLOR);
  for (SceneObject* t : {c.tile1, c.tile2, c.tile3, c.tile4, c.tile5}) t->addCollider().enabled = t == c.tile1;

  c.tile1Finish = sprites.get("tile_6_on");
  c.tile2Finish = sprites.get("tile_8_on");
  c.tile3Finish = sprites.get("tile_7_on");
  c.tile4Finish = sprites.get("tile_6_on");
  c.tile5Finish = sprites.get("tile_10_on");

  c.selectedBorder =
      &makeSprite(scene, "selectedBorder", "tutorial_border", {column(1), kRow1, -0.5f}, kBorder, kWhite,
                  kOrderBoard + 5);

  // Between the board's resting place after the ending and the two buttons.
  c.continueText = &makeContinueText(scene, {0, -3.9f, 0}, 0.6f, kOrderHud);
  LabelSetup tip;
  tip.position = {0, -4.9f, 0};
  tip.size = 0.42f;
  tip.color = Color::bytes(214, 220, 226);  // shown on the ending's dark circle
  c.hintTipText = &makeLabel(scene, "hintTipText", "Stuck on a level? The bulb button gives a hint.", tip);
  c.hintTipText->setActive(false);  // shown once the lesson is done

  ButtonSetup bt;
  bt.sprite = "icon_home";
  bt.width = 1.5f;
  bt.tint = nav::kGrey;
  bt.parent = &bottomRow;
  bt.position = underBottom(scene, {-3.0f, -6.6f, 0});
  c.homeBt = &makeButton(scene, "homeBt", bt);
  holdAtLeast(scene, *c.homeBt, bt.width, 48);  // a finger wide on a small phone
  bt.sprite = "btn_next";
  bt.width = 2.0f;
  bt.tint = kWhite;
  bt.position = underBottom(scene, {3.0f, -6.6f, 0});
  c.nextBt = &makeButton(scene, "nextBt", bt);

  SceneObject& boardSlot = makeWideSlot(scene, "lessonBoardSlot", {0, (kRow0 + kRow1) / 2, 0}, [](const LayoutArea& a) {
    return inHalf(a, false, kBoardHalfWidth, kBoardHalfHeight, 2.5f);
  });
  // The ending's circle grows from the window's middle; on a wide window it grows as much
  // more as the window's diagonal is longer than the 3:4 design area's.
  SceneObject& circleSlot = makeWideSlot(scene, "lessonCircleSlot", c.circle->transform().localPosition(),
                                         [](const LayoutArea& a) {
                                           return WideSlot::Place{a.centreX(), (a.top + a.bottom) / 2,
                                                                  1.1f * std::hypot(a.width(), a.height()) / 25.0f};
                                         });
  moveInto(circleSlot, {c.circle});
  moveInto(boardSlot, {c.board, c.tileOrg, c.tile1, c.tile2, c.tile3, c.tile4, c.tile5, c.selectedBorder});
  SceneObject& upper = makeWideSlot(scene, "lessonUpperSlot", kUpperCentre,
                                    [](const LayoutArea& a) { return besideBoard(a, true); });
  SceneObject& lower = makeWideSlot(scene, "lessonLowerSlot", kLowerCentre,
                                    [](const LayoutArea& a) { return besideBoard(a, false); });
  moveInto(upper, {&topRow, c.guideText});
  moveInto(lower, {c.continueText, c.hintTipText, &bottomRow});

  const FadeOverlay fade = makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
