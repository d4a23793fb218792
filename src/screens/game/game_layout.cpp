// The game screen's layout: labels and buttons around the board, the three dialogs, the
// completion circle, the tile template and the fade overlay, wired to GameController.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "screens/continue_prompt.h"
#include "screens/game/game_controller.h"
#include "screens/scenes.h"
#include "screens/toast.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "state/settings.h"

namespace bm {

namespace {

constexpr float kDialogWidth = 4.8f;
constexpr Color kHintRing = Color::bytes(255, 128, 0);  // the hint's ring: unlike any tile or the cursor
// The menu's panel sits low in its dialog: at rest it stays below the labels' plate at the
// top, and reaches down past the next button, which stands at the board's lower edge.
constexpr float kMenuPanelY = -0.55f;

// Sorting bases of the three dialogs: the confirm dialog and the rating prompt open over
// the menu. Each dialog draws its dimming at base, its panel at base + 10 and its
// buttons and labels at base + 20.
constexpr int kMenuBase = ui::kOrderDim;
constexpr int kConfirmBase = ui::kOrderDim + 100;
constexpr int kRateBase = ui::kOrderDim + 200;

// The wide layout (ui::WideSlot). The largest board spans 0.9 of 0.85 of a 3:4 design
// area's width (GameController::init); the HUD's top row reaches 2.2 down from the top
// (the plate and its margin), its lower part (the buttons under the board, the stars, the
// share button and the prompt) 3.4 up from the bottom, both 5.6 across.
constexpr float kBoardHalf = 0.45f * 0.85f * 7.5f + 0.05f;
constexpr float kHudWidth = 5.6f, kHudTopHeight = 2.2f, kHudBottomHeight = 3.4f;
constexpr float kMenuPanelHalf = 3.38f;  // half the menu's panel and a margin

// On a wide layout area the board takes a square as high as the area, left of the middle,
// and the HUD a column to its right: its top row at the area's top, the rest at its bottom.
struct WideGame {
  float boardX, boardY, boardScale, columnX, hudScale;
};
WideGame wideGame(const ui::LayoutArea& a) {
  const float side = std::min(a.height(), 0.55f * a.width());
  const float column = std::min(a.width() - side - 0.6f, 1.1f * a.height());
  const float left = a.centreX() - (side + column) / 2;
  const float hud = std::min({column / kHudWidth, a.height() / (kHudTopHeight + kHudBottomHeight + 0.2f), 2.0f});
  return {left + side / 2, (a.top + a.bottom) / 2, 0.48f * side / kBoardHalf, left + side + column / 2, hud};
}

// A round button with its caption underneath; the caption belongs to the dialog, so the
// press effect grows only the button.
SceneObject& captionedButton(Scene& scene, const std::string& name, std::string_view sprite, Vec3 pos,
                             const std::string& caption, SceneObject* parent, int base) {
  ui::ButtonSetup look;
  look.sprite = sprite;
  look.position = pos;
  look.width = ui::kButtonSize;
  look.order = base + 20;
  look.parent = parent;
  SceneObject& bt = ui::makeButton(scene, name, look);
  ui::LabelSetup ls;
  ls.position = {pos.x, pos.y - 0.75f, 0};
  ls.size = ui::kSmallTextSize;
  ls.order = base + 20;
  ls.parent = parent;
  ui::makeLabel(scene, name + "Caption", caption, ls);
  return bt;
}

SceneObject& wideButton(Scene& scene, const std::string& name, std::string_view sprite, Vec3 pos,
                        const std::string& label, SceneObject* parent) {
  ui::ButtonSetup look;
  look.sprite = sprite;
  look.position = pos;
  look.label = label;
  look.labelSize = 0.4f;
  look.order = kMenuBase + 20;
  look.parent = parent;
  return ui::makeButton(scene, name, look);
}

// An inactive dialog: its own dimming sheet (when asked for) and a panel.
SceneObject& dialogRoot(Scene& scene, const std::string& name, float height, bool dimmed, int base,
                        float panelY = 0) {
  SceneObject& root = scene.create(name);
  if (dimmed) {
    SceneObject& dim = ui::makeScreenSheet(scene, name + "Dim", Color{0, 0, 0, 0.4f}, base);
    dim.transform().setParent(&root.transform(), false);
  }
  ui::makePanel(scene, name + "Panel", {0, panelY, 0}, kDialogWidth, height, base + 10, &root);
  root.setActive(false);
  return root;
}

ui::LabelSetup dialogText(Vec3 pos, int base, float size = ui::kTextSize) {
  ui::LabelSetup ls;
  ls.position = pos;
  ls.size = size;
  ls.order = base + 20;
  return ls;
}

void buildTileTemplate(Scene& scene, GameController& c) {
  SpriteCatalog& sprites = scene.engine().sprites();
  SceneObject& tmpl = scene.create("tile");
  // The board is laid out by the cell sprite; the tile art is one pitch wide (9/7 of the
  // cell), so neighbours' pipes meet and the collider covers the board without gaps.
  const Sprite* cell = sprites.get("tile_cell");
  tmpl.addSprite(cell, Color{}, ui::kOrderBoard);
  const Sprite* art = sprites.get("tile_0_off");
  tmpl.addCollider(art->width, art->height);
  // The lock mark, copied into every tile; shown while the tile is locked. Sized as on a
  // one-unit cell.
  SceneObject& lock = ui::makeSprite(scene, "lock", "lock", {0, 0, 0}, 0, ui::kWhite, ui::kOrderBoard + 2);
  lock.transform().setParent(&tmpl.transform(), false);
  lock.transform().setLocalScale({0.9f * cell->width, 0.9f * cell->width, 1});
  lock.setActive(false);
  TileController& tc = tmpl.add<TileController>();
  for (int t = 0; t < TileController::TILE_TYPE_COUNT; ++t) {
    const std::string base = "tile_" + std::to_string(t);
    tc.tiles[static_cast<std::size_t>(t)] = {sprites.get(base + "_off"), sprites.get(base + "_on")};
  }
  tmpl.setActive(false);  // a template only: its copies are the tiles
  c.tileTemplate = &tmpl;
}

void buildHud(Scene& scene, GameController& c) {
  // The labels' plate and the buttons of the top row keep to the screen's top; the share
  // button and the prompt under it to the bottom, above the banner's strip. On a wide
  // window both go into the column beside the board.
  SceneObject& upperSlot = ui::makeWideSlot(scene, "upperHudSlot", {0, ui::designTop(scene) - kHudTopHeight / 2, 0},
                                            [](const ui::LayoutArea& a) {
                                              const WideGame g = wideGame(a);
                                              return ui::WideSlot::Place{g.columnX, a.top - g.hudScale * kHudTopHeight / 2,
                                                                         g.hudScale};
                                            });
  SceneObject& lowerSlot =
      ui::makeWideSlot(scene, "lowerHudSlot", {0, ui::designBottom(scene) + kHudBottomHeight / 2, 0},
                       [](const ui::LayoutArea& a) {
                         const WideGame g = wideGame(a);
                         return ui::WideSlot::Place{g.columnX, a.bottom + g.hudScale * kHudBottomHeight / 2, g.hudScale};
                       });
  c.lowerHudSlot = &lowerSlot;
  SceneObject& topRow = ui::makeTopAnchor(scene, "hudTop");
  SceneObject& bottomRow = ui::makeBottomAnchor(scene, "hudBottom");
  topRow.transform().setParent(&upperSlot.transform(), false);
  bottomRow.transform().setParent(&lowerSlot.transform(), false);
  const float top = 0;
  // A plate behind the labels keeps them readable on the pale background and on the
  // dark completion circle alike.
  const float plateWidth = std::min(5.4f, ui::visibleWidth(scene) - 0.2f);
  ui::makePanel(scene, "hudPlate", {0, top - 1.1f, 0}, plateWidth, 1.9f, ui::kOrderHud - 1, &topRow);
  ui::LabelSetup title;
  // Left of the three buttons of the top row.
  title.position = {-plateWidth / 2 + 1.45f, top - 0.75f, 0};
  title.size = 0.45f;
  title.bold = true;
  title.parent = &topRow;
  c.levelText = &ui::makeLabel(scene, "levelText", "Level: ", title);
  // "Daily" and the date: longer than a level number, so smaller and from the plate's left
  // edge (with the same margin as the line below), clear of the buttons of the top row.
  title.size = 0.32f;
  title.align = TextLabel::Align::Left;
  title.position.x = -plateWidth / 2 + 0.45f;
  c.dailyText = &ui::makeLabel(scene, "dailyText", "Daily", title);
  c.dailyText->setActive(false);  // shown in the level label's place on the daily puzzle

  ui::LabelSetup small;
  // Size, par and moves share one line, a little smaller so that three-digit numbers
  // still fit on the plate.
  small.size = ui::kTextSize * 0.85f;
  small.parent = &topRow;
  small.position = {-1.7f, top - 1.55f, 0};
  c.packText = &ui::makeLabel(scene, "packText", "Size: ", small);
  small.position = {1.7f, top - 1.55f, 0};
  c.moveText = &ui::makeLabel(scene, "moveText", "Move: ", small);
  small.position = {0, top - 1.55f, 0};
  c.parText = &ui::makeLabel(scene, "parText", "Par: ", small);

  ui::ButtonSetup menu;
  menu.sprite = "btn_menu";
  menu.width = ui::kButtonSize;
  menu.position = {plateWidth / 2 - 0.65f, top - 0.75f, 0};
  menu.parent = &topRow;
  c.menuBt = &ui::makeButton(scene, "menuBt", menu);
  // The lock mode beside the menu button.
  ui::ButtonSetup lockMode;
  lockMode.sprite = "btn_lock_mode_off";
  lockMode.width = 0.8f;  // 48 CSS px and more on a 360 px wide phone
  lockMode.position = {menu.position.x - 0.92f, menu.position.y, 0};
  lockMode.parent = &topRow;
  c.lockModeBt = &ui::makeButton(scene, "lockModeBt", lockMode);
  // The turn direction beside the lock mode.
  ui::ButtonSetup turnMode = lockMode;
  turnMode.sprite = "btn_turn_mode_cw";
  turnMode.position.x = lockMode.position.x - 0.92f;
  c.turnModeBt = &ui::makeButton(scene, "turnModeBt", turnMode);

  ui::ButtonSetup shot;
  shot.sprite = "btn_screenshot";
  shot.width = 1.1f;
  shot.position = {0, 1.9f, 0};
  shot.parent = &bottomRow;
  c.screenshotBt = &ui::makeButton(scene, "screenshotBt", shot);
  c.screenshotBt->setActive(false);  // shown by the completion sequence
  ui::ButtonSetup dailyShare;
  dailyShare.sprite = "btn_share";
  dailyShare.width = 0.9f;
  dailyShare.position = {shot.position.x + 1.5f, shot.position.y, 0};
  c.dailyShareBt = &ui::makeButton(scene, "dailyShareBt", dailyShare);
  c.dailyShareBt->setActive(false);  // shown by a daily board's completion sequence
  // Undo and redo under the board, where the share button comes once they have gone.
  ui::ButtonSetup undo;
  undo.sprite = "btn_undo";
  undo.width = 0.9f;
  undo.position = {-0.6f, 1.3f, 0};
  undo.parent = &bottomRow;
  c.undoBt = &ui::makeButton(scene, "undoBt", undo);
  c.undoBt->setActive(false);  // shown once there is a turn to undo
  ui::ButtonSetup redo = undo;
  redo.sprite = "btn_redo";
  redo.position.x = 0.6f;
  c.redoBt = &ui::makeButton(scene, "redoBt", redo);
  c.redoBt->setActive(false);  // shown once there is an undone turn
  ui::ButtonSetup hint = undo;
  hint.sprite = "btn_hint";
  hint.position.x = 1.8f;
  c.hintBt = &ui::makeButton(scene, "hintBt", hint);
  // The timer, when the setting shows it: in that row, the hint's mirror, clear of the board.
  ui::LabelSetup clock;
  clock.size = ui::kTextSize;
  clock.bold = true;
  clock.position = {-hint.position.x, hint.position.y, 0};
  clock.parent = &bottomRow;
  c.timerText = &ui::makeLabel(scene, "timerText", "0:00", clock);
  c.timerText->setActive(false);
  // The hint's reason just under the board, above the buttons, on a panel of its own so it
  // reads on any background; its place and width are set from the board at screen start.
  c.hintPanel = &ui::makePanel(scene, "hintPanel", {0, 0, -2.0f}, 4.4f, 1.1f, ui::kOrderHud + 10, &lowerSlot);
  ui::LabelSetup reason;
  reason.size = 0.24f;
  reason.order = ui::kOrderHud + 11;
  reason.parent = &lowerSlot;
  c.hintText = &ui::makeLabel(scene, "hintText", "", reason);
  c.hintPanel->setActive(false);
  c.hintText->setActive(false);
  c.hintMark = &ui::makeSprite(scene, "hint", "cursor", {0, 0, -1.6f}, 0, kHintRing, ui::kOrderBoard + 6, c.boardSlot);
  c.hintMark->setActive(false);
  // Under the share button, clear of the banner strip at the bottom.
  c.continueText = &makeContinueText(scene, {0, 0.95f, 0}, ui::kTextSize, ui::kOrderHud);
  c.continueText->transform().setParent(&bottomRow.transform(), false);

  // The stars of the completion sequence, above the screenshot button; their row and size
  // follow the board (GameController::placeStars).
  ui::LabelSetup star;
  star.size = 1.0f;
  star.order = ui::kOrderHud + 1;
  star.parent = &lowerSlot;
  for (std::size_t k = 0; k < c.stars.size(); ++k) {
    star.position = {(static_cast<float>(k) - 1.0f) * 1.1f, ui::bottomEdge(scene) + 3.35f, 0};
    c.stars[k] = &ui::makeLabel(scene, "stars[" + std::to_string(k) + "]", "\u2605", star);
    c.stars[k]->setActive(false);
  }
}

// A dialog's holder: on a wide window the dialog grows over the board, clear of the HUD's
// column, as far as the area's height lets a panel of the given half height and centre.
SceneObject& dialogSlot(Scene& scene, const std::string& name, float panelY, float panelHalf) {
  return ui::makeWideSlot(scene, name, {0, panelY, 0}, [panelHalf](const ui::LayoutArea& a) {
    return ui::WideSlot::Place{wideGame(a).boardX, (a.top + a.bottom) / 2, std::min(a.height() / 2 / panelHalf, 1.6f)};
  });
}

void buildMenuDialog(Scene& scene, GameController& c) {
  c.menuDialogTransparent = &ui::makeScreenSheet(scene, "menuDialogTransparent", Color{0, 0, 0, 0}, kMenuBase);
  SceneObject& slot = dialogSlot(scene, "menuDialogSlot", kMenuPanelY, kMenuPanelHalf);
  SceneObject& dlg = dialogRoot(scene, "menuDialog", 6.7f, false, kMenuBase, kMenuPanelY);
  dlg.transform().setParent(&slot.transform(), false);
  dlg.transform().setLocalPosition({0, 4, 0});  // slides down from here
  c.menuDialog = &dlg;
  ui::LabelSetup title = dialogText({0, 2.0f, 0}, kMenuBase, 0.5f);
  title.bold = true;
  title.parent = &dlg;
  ui::makeLabel(scene, "menuTitle", "Menu", title);

  ui::ButtonSetup close;
  close.sprite = "btn_close";
  close.width = 0.9f;
  close.position = {kDialogWidth / 2 - 0.55f, 2.0f, 0};
  close.order = kMenuBase + 20;
  close.parent = &dlg;
  c.dialogMenuBt = &ui::makeButton(scene, "dialogMenuBt", close);

  c.restartBt = &captionedButton(scene, "restartBt", "btn_restart", {-1.4f, 1.0f, 0}, "Restart", &dlg, kMenuBase);
  c.levelBt = &captionedButton(scene, "levelBt", "btn_levels", {0, 1.0f, 0}, "Levels", &dlg, kMenuBase);
  c.homeBt = &captionedButton(scene, "homeBt", "btn_home", {1.4f, 1.0f, 0}, "Home", &dlg, kMenuBase);
  c.dialogScreenshotBt = &captionedButton(scene, "dialogScreenshotBt", "btn_share", {0, -0.55f, 0}, "Share", &dlg, kMenuBase);
  // Its height is set from the board at screen start.
  c.nextBt = &wideButton(scene, "nextBt", "btn_wide_green", {0, -2.5f, 0}, "Next level", &dlg);
}

void buildConfirmDialog(Scene& scene, GameController& c) {
  SceneObject& dlg = dialogRoot(scene, "confirmDialog", 3.6f, true, kConfirmBase);
  dlg.transform().setParent(&dialogSlot(scene, "confirmDialogSlot", 0, 1.9f).transform(), false);
  c.confirmDialog = &dlg;
  ui::LabelSetup ls = dialogText({0, 0.75f, 0}, kConfirmBase);
  ls.parent = &dlg;
  c.confirmText = &ui::makeLabel(scene, "confirmText", "", ls);
  c.yesBt = &captionedButton(scene, "yesBt", "btn_yes", {-1.1f, -0.6f, 0}, "Yes", &dlg, kConfirmBase);
  c.noBt = &captionedButton(scene, "noBt", "btn_no", {1.1f, -0.6f, 0}, "No", &dlg, kConfirmBase);
}

void buildRateDialog(Scene& scene, GameController& c) {
  SceneObject& dlg = dialogRoot(scene, "rateDialog", 3.8f, true, kRateBase);
  dlg.transform().setParent(&dialogSlot(scene, "rateDialogSlot", 0, 2.0f).transform(), false);
  c.rateDialog = &dlg;
  ui::LabelSetup ls = dialogText({0, 0.85f, 0}, kRateBase);
  ls.parent = &dlg;
  ui::makeLabel(scene, "rateText", "Enjoying " + Settings::GAME_NAME + "?\nPlease rate the game.", ls);
  c.rateOkBt = &captionedButton(scene, "rateOkBt", "btn_rate", {-1.1f, -0.55f, 0}, "Rate", &dlg, kRateBase);
  c.rateLaterBt = &captionedButton(scene, "rateLaterBt", "btn_later", {1.1f, -0.55f, 0}, "Later", &dlg, kRateBase);
}

}  // namespace

void buildGameScene(Scene& scene) {
  scene.camera().orthographicSize = 5;
  SceneObject& host = scene.create("GameController");
  GameController& c = host.add<GameController>();

  // The board's side: upright the whole design area; on a wide window a square left of the
  // HUD's column.
  SceneObject& boardSlot = ui::makeWideSlot(scene, "boardSlot", {0, 0, 0}, [](const ui::LayoutArea& a) {
    const WideGame g = wideGame(a);
    return ui::WideSlot::Place{g.boardX, g.boardY, g.boardScale};
  });
  c.boardSlot = &boardSlot;
  // The completion circle grows to cover a design area; a holder scales it up for the
  // rest of a wider or taller window.
  SceneObject& circleFit = scene.create("circleFit", &boardSlot);
  const float cover = std::hypot(ui::windowWorldWidth(scene), ui::windowWorldHeight(scene)) /
                      std::hypot(ui::visibleWidth(scene), ui::visibleHeight(scene));
  const float k = cover > 1.001f ? 1.1f * cover : 1.0f;
  circleFit.transform().setLocalScale({k, k, 1});
  c.circle = &ui::makeSprite(scene, "circle", "circle", {0, 0, 0}, 0, ui::kWhite, ui::kOrderBoard - 10, &circleFit);
  c.circle->transform().setLocalScale({0.1f, 0.1f, 1});
  c.circle->setActive(false);  // shown by the completion sequence
  c.board = &scene.create("board", &boardSlot);
  buildTileTemplate(scene, c);
  // The keyboard's cursor on the board, shown by the first arrow key.
  c.cursor = &ui::makeSprite(scene, "cursor", "cursor", {0, 0, -1.5f}, 0, ui::kWhite, ui::kOrderBoard + 5, &boardSlot);
  c.cursor->setActive(false);
  buildHud(scene, c);
  buildMenuDialog(scene, c);
  buildConfirmDialog(scene, c);
  buildRateDialog(scene, c);
  // Over the solved board's circle, half the menu's size: the camera here shows half as much.
  c.toast = makeToast(scene, {0, -1.0f, 0}, 0.5f);

  ui::FadeOverlay fade = ui::makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
