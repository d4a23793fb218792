// The statistics' scene: the title at the top, a card per pack, the daily card with its
// chart, the totals, and back at the bottom above the banner.
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "screens/navigation_style.h"
#include "screens/scenes.h"
#include "screens/star_look.h"
#include "screens/stats_controller.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

namespace {
// A finger high (48 CSS px) on a small phone less the banner's strip and on the phone turned:
// the plate stretched to that height, its caption a sibling over it so that it keeps its shape.
constexpr float kPlateHeight = 1.65f;

SceneObject& plateButton(Scene& scene, const std::string& name, ui::ButtonSetup button) {
  // The button is a holder with the collider: press feedback grows plate and caption together.
  SceneObject& bt = scene.create(name, button.parent);
  bt.transform().setLocalPosition(button.position);
  bt.addCollider(button.width, kPlateHeight);
  SceneObject& plate = ui::makeSprite(scene, name + "Plate", button.sprite, {0, 0, 0}, 0, button.tint, button.order, &bt);
  if (const Sprite* look = plate.sprite()->sprite; look && look->width > 0 && look->height > 0)
    plate.transform().setLocalScale({button.width / look->width, kPlateHeight / look->height, 1});
  ui::LabelSetup text;
  text.size = button.labelSize;
  text.color = button.labelColor;
  text.bold = true;
  text.order = button.order + 1;
  text.parent = &bt;
  ui::makeLabel(scene, name + "Label", button.label, text);
  return bt;
}
}  // namespace

void buildStatsScene(Scene& scene) {
  using namespace ui;
  nav::setUpCamera(scene);
  nav::makeBackground(scene);

  SceneObject& controllerObj = scene.create("StatsController");
  StatsController& c = controllerObj.add<StatsController>();

  SceneObject& topRow = makeTopAnchor(scene, "statsTop");
  SceneObject& bottomRow = makeBottomAnchor(scene, "statsBottom");
  LabelSetup title;
  title.parent = &topRow;
  title.position = underTop(scene, {0, 8.5f, 0});
  title.size = 0.95f;
  title.bold = true;
  title.color = nav::kCaption;
  makeLabel(scene, "statsTitle", "Statistics", title);

  // A card per pack: its name on the left, two lines of counts beside it.
  constexpr float kCardWidth = 10.6f, kCardHeight = 1.55f, kTop = 6.75f, kPitch = 1.72f;
  constexpr float kLeft = -3.3f, kRight = 4.9f;
  // On a wide screen the pack cards take the left half, the daily card, the totals and back
  // the right one.
  SceneObject& packsSlot = makeWideSlot(scene, "statsPacksSlot", {0, kTop - kPitch * 2, 0}, [](const LayoutArea& a) {
    return inHalf(a, false, kCardWidth / 2 + 0.2f, kPitch * 2.5f, 2.0f);
  });
  for (int k = 0; k < StatsController::kPacks; ++k) {
    const std::string n = std::to_string(5 + k);
    const float y = kTop - kPitch * static_cast<float>(k);
    makePanel(scene, "statsCard" + n, {0, y, 0}, kCardWidth, kCardHeight, kOrderHud - 1, &packsSlot);
    StatsController::PackRow& row = c.packs[static_cast<std::size_t>(k)];
    LabelSetup ls;
    ls.parent = &packsSlot;
    ls.bold = true;
    ls.size = 0.6f;
    ls.color = nav::kCaption;
    ls.align = TextLabel::Align::Left;
    ls.position = {-4.9f, y, 0};
    row.caption = &makeLabel(scene, "statsPack" + n, n + "x" + n, ls);
    ls.bold = false;
    ls.size = 0.42f;
    ls.color = kInk;
    ls.position = {kLeft, y + 0.33f, 0};
    row.levels = &makeLabel(scene, "statsLevels" + n, "", ls);
    ls.position = {kLeft, y - 0.35f, 0};
    row.overPar = &makeLabel(scene, "statsPar" + n, "", ls);
    ls.align = TextLabel::Align::Right;
    ls.color = kStarOnButton;
    ls.position = {kRight, y + 0.33f, 0};
    row.stars = &makeLabel(scene, "statsStars" + n, "", ls);
    ls.color = kInk;
    ls.position = {kRight, y - 0.35f, 0};
    row.times = &makeLabel(scene, "statsTimes" + n, "", ls);
  }

  // The daily card: its counts, then a bar a day for four weeks, today on the right.
  const float dailyTop = kTop - kPitch * 4 - kCardHeight / 2 - 0.2f;
  constexpr float kDailyHeight = 2.9f;
  const float dailyY = dailyTop - kDailyHeight / 2;
  const float rightTop = dailyTop, rightBottom = -9.2f;  // down to the back button's row
  SceneObject& dailySlot =
      makeWideSlot(scene, "statsDailySlot", {0, (rightTop + rightBottom) / 2, 0}, [=](const LayoutArea& a) {
        return inHalf(a, true, kCardWidth / 2 + 0.2f, (rightTop - rightBottom) / 2, 2.0f);
      });
  makePanel(scene, "statsDailyCard", {0, dailyY, 0}, kCardWidth, kDailyHeight, kOrderHud - 1, &dailySlot);
  LabelSetup d;
  d.parent = &dailySlot;
  d.bold = true;
  d.size = 0.5f;
  d.color = nav::kCaption;
  d.position = {0, dailyTop - 0.4f, 0};
  makeLabel(scene, "statsDailyTitle", "Daily", d);
  d.bold = false;
  d.size = 0.42f;
  d.color = kInk;
  d.position = {0, dailyTop - 0.95f, 0};
  c.dailyText = &makeLabel(scene, "statsDailyText", "", d);
  const float base = dailyTop - 2.3f, step = 0.3f, barWidth = 0.22f;
  for (int k = 0; k < StatsController::kChartDays; ++k) {
    const float x = (static_cast<float>(k) - (StatsController::kChartDays - 1) / 2.0f) * step;
    SceneObject& bar = makeSprite(scene, "statsDay" + std::to_string(k), "white", {x, base + 0.03f, 0}, 0, kWhite,
                                  kOrderHud, &dailySlot);
    bar.transform().setLocalScale({barWidth, 0.06f, 1});
    c.chartBars[static_cast<std::size_t>(k)] = &bar;
  }
  d.size = 0.42f;
  d.position = {0, base - 0.32f, 0};
  c.chartText = &makeLabel(scene, "statsChartText", "Stars per day, the last 4 weeks", d);

  LabelSetup totals;
  totals.bold = true;
  totals.size = 0.45f;
  totals.color = nav::kCaption;
  totals.position = {0, dailyTop - kDailyHeight - 0.55f, 0};
  totals.parent = &dailySlot;
  c.totalsText = &makeLabel(scene, "statsTotalsText", "", totals);

  ButtonSetup back;
  back.sprite = "btn_back";
  back.width = 2.0f;
  back.parent = &bottomRow;
  back.position = underBottom(scene, {-4.0f, -8.0f, 0});
  c.backBt = &makeButton(scene, "statsBackBt", back);
  // Export and import beside back; undo of the last import above them while there is one.
  ButtonSetup wide;
  wide.sprite = "btn_wide_blue";
  wide.width = 3.3f;
  wide.labelSize = 0.45f;
  wide.parent = &bottomRow;
  wide.label = "Export";
  wide.position = underBottom(scene, {-0.55f, -8.0f, 0});
  c.exportBt = &plateButton(scene, "exportBt", wide);
  wide.label = "Import";
  wide.position = underBottom(scene, {3.05f, -8.0f, 0});
  c.importBt = &plateButton(scene, "importBt", wide);
  wide.sprite = "btn_wide_orange";
  wide.label = "Undo last import";
  wide.width = 4.8f;
  wide.labelSize = 0.42f;
  wide.position = underBottom(scene, {1.25f, -6.35f, 0});
  c.undoImportBt = &plateButton(scene, "undoImportBt", wide);
  c.undoImportBt->setActive(false);
  moveInto(dailySlot, {&bottomRow});

  // The import's question: what it would change, replace or cancel.
  SceneObject& dialog = scene.create("importDialog");
  dialog.transform().setLocalPosition({scene.camera().position.x, scene.camera().position.y, 0});
  SceneObject& dim = makeScreenSheet(scene, "importDim", nav::kDimSheet, kOrderDim);
  dim.transform().setParent(&dialog.transform(), true);
  makePanel(scene, "importPanel", {0, 0, 0}, 9.6f, 9.0f, kOrderDialog, &dialog, nav::kAlertPanel);
  LabelSetup q;
  q.parent = &dialog;
  q.order = kOrderDialogUi;
  q.size = 0.45f;
  q.color = kWhite;
  q.position = {0, 1.0f, 0};
  c.importText = &makeLabel(scene, "importText", "", q);
  ButtonSetup answer;
  answer.parent = &dialog;
  answer.order = kOrderDialogUi;
  answer.width = 3.4f;
  answer.labelSize = 0.45f;
  answer.sprite = "btn_wide_red";
  answer.label = "Replace";
  answer.position = {-1.9f, -3.2f, 0};
  c.replaceBt = &plateButton(scene, "importReplaceBt", answer);
  answer.sprite = "btn_wide_blue";
  answer.label = "Cancel";
  answer.position = {1.9f, -3.2f, 0};
  c.cancelBt = &plateButton(scene, "importCancelBt", answer);
  dialog.setActive(false);
  c.importDialog = &dialog;
  makeWideDialogSlot(scene, dialog, *scene.find("importPanel"), 2.0f);

  const nav::AlertDialog alert = nav::makeAlertDialog(scene, kOrderDialogUi + 10);
  makeWideDialogSlot(scene, *alert.root, *scene.find("alertPanel"), 2.0f);
  c.alertDialog = alert.root;
  c.alertText = alert.text;
  c.alertCloseBt = alert.closeBt;

  const FadeOverlay fade = makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
