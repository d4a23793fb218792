// The main menu's scene: logo, the current pack's progress, the play button, the four
// round buttons, share and invite, the alert dialog, the sound player and the fade.
#include "engine/engine.h"
#include "engine/scene.h"
#include "platform/services.h"
#include "screens/menu_controller.h"
#include "screens/navigation_style.h"
#include "screens/scenes.h"
#include "screens/toast.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"
#include "services/cross_promotion_controller.h"
#include "services/cross_promotion_layout.h"
#include "services/sound_player_layout.h"

namespace bm {

namespace {
constexpr Color kDailyCaption = Color::bytes(30, 110, 170);

// On a wide window: the logo, the progress card and the play button on the left; the round
// buttons' row and the daily card's row on the right; the gear in the area's corner.
constexpr Vec3 kLeftCentre{0, 3.1f, 0};
constexpr float kLeftHalfWidth = 4.6f, kLeftHalfHeight = 5.5f;
constexpr Vec3 kRightCentre{0, -5.2f, 0};
constexpr float kRightHalfWidth = 5.2f, kRightHalfHeight = 2.3f;
constexpr float kGearScale = 1.8f;
constexpr float kFingerPoints = 48;
constexpr float kSettingsRowHeight = 1.55f;  // its rows (their labels are a quarter of it)
}  // namespace

void buildMenuScene(Scene& scene) {
  using namespace ui;
  nav::setUpCamera(scene);
  nav::makeBackground(scene);
  SpriteCatalog& sprites = scene.engine().sprites();

  SceneObject& controllerObj = scene.create("MenuController");
  MenuController& c = controllerObj.add<MenuController>();

  // The logo keeps to the screen's top, the daily card's row and the cross-promotion to
  // its bottom, above the banner; the rest stays in the middle.
  SceneObject& topRow = makeTopAnchor(scene, "menuTop");
  SceneObject& bottomRow = makeBottomAnchor(scene, "menuBottom");
  makeSprite(scene, "logo", "logo", underTop(scene, {0, 6.9f, 0}), 9.0f, kWhite, kOrderHud, &topRow);

  // The progress card: its three lines spread evenly, clear of its edges.
  makePanel(scene, "progressPanel", {0, 3.5f, 0}, 7.6f, 3.0f, kOrderHud - 1);
  LabelSetup line;
  line.size = 0.62f;
  line.bold = true;
  line.position = {0, 4.3f, 0};
  c.levelText = &makeLabel(scene, "levelText", "Level: 1", line);
  line.size = 0.5f;
  line.bold = false;
  line.position = {0, 3.45f, 0};
  c.passedText = &makeLabel(scene, "passedText", "Passed: 1", line);
  line.position = {0, 2.65f, 0};
  c.packText = &makeLabel(scene, "packText", "Size: 5x5", line);

  ButtonSetup play;
  play.sprite = "btn_play";
  play.position = {0, -0.6f, 0};
  play.width = 3.4f;
  c.playBt = &makeButton(scene, "playBt", play);

  c.soundOn = sprites.get("btn_sound_on");
  c.soundOff = sprites.get("btn_sound_off");
  c.musicOn = sprites.get("btn_music_on");
  c.musicOff = sprites.get("btn_music_off");

  // help, rate, music, sound in one row
  const float rowY = -4.0f, step = 2.35f, round = 1.9f;
  ButtonSetup bt;
  bt.width = round;
  bt.position = {-1.5f * step, rowY, 0};
  bt.sprite = "btn_help";
  c.HelpBt = &makeButton(scene, "HelpBt", bt);
  bt.position = {-0.5f * step, rowY, 0};
  bt.sprite = "btn_rate";
  c.rateBt = &makeButton(scene, "rateBt", bt);
  bt.position = {0.5f * step, rowY, 0};
  bt.sprite = "btn_music_off";
  c.musicBt = &makeButton(scene, "musicBt", bt);
  bt.position = {1.5f * step, rowY, 0};
  bt.sprite = "btn_sound_on";
  c.soundBt = &makeButton(scene, "soundBt", bt);

  // The daily puzzle's card between share and invite.
  ButtonSetup daily;
  daily.sprite = "pack_button";
  daily.width = 6.0f;
  daily.position = underBottom(scene, {0, -6.4f, 0});
  daily.parent = &bottomRow;
  c.dailyBt = &makeButton(scene, "dailyBt", daily);
  const float k = c.dailyBt->transform().localScale().x;  // its labels are placed in world units
  LabelSetup card;
  card.parent = c.dailyBt;
  card.order = kOrderHud + 1;
  card.bold = true;
  card.size = 0.5f / k;
  card.color = kDailyCaption;
  card.position = {0.5f / k, 0.3f / k, 0};  // right of the card's pipe badge
  c.dailyText = &makeLabel(scene, "dailyText", "Daily", card);
  card.bold = false;
  card.size = 0.42f / k;
  card.color = kInk;
  card.position = {0.5f / k, -0.35f / k, 0};
  c.dailyStateText = &makeLabel(scene, "dailyStateText", "New", card);
  // Once today's board is solved, its result is shared from the card: a share button over the
  // card's pipe badge, its touch area a finger wide.
  ButtonSetup cardShare;
  cardShare.sprite = "btn_share";
  cardShare.width = 1.2f / k;
  cardShare.parent = c.dailyBt;
  cardShare.order = kOrderHud + 2;
  cardShare.position = {-2.226f / k, 0.04f / k, 0};
  c.dailyCardShareBt = &makeButton(scene, "dailyCardShareBt", cardShare);
  if (Collider2D* area = c.dailyCardShareBt->collider()) {
    area->width *= 1.3f;
    area->height *= 1.3f;
  }
  c.dailyCardShareBt->setActive(false);

  bt.width = 1.5f;
  bt.parent = &bottomRow;
  bt.position = underBottom(scene, {-4.3f, -6.4f, 0});
  bt.sprite = "btn_share";
  c.fbShareBt = &makeButton(scene, "fbShareBt", bt);
  bt.position = underBottom(scene, {4.3f, -6.4f, 0});
  bt.sprite = "btn_invite";
  c.fbInviteBt = &makeButton(scene, "fbInviteBt", bt);
  // A finger wide on a small phone whose banner takes some of the height.
  holdAtLeast(scene, *c.fbShareBt, bt.width, kFingerPoints);
  holdAtLeast(scene, *c.fbInviteBt, bt.width, kFingerPoints);

  // The left half less the corner button's column, so that the logo keeps clear of it.
  SceneObject& left = makeWideSlot(scene, "menuLeftSlot", kLeftCentre, [](const LayoutArea& a) {
    const float corner = 2 * kGearScale, half = (a.width() / 2 - corner) / 2;
    return fitBox(kLeftHalfWidth, kLeftHalfHeight, a.left + corner + half, (a.top + a.bottom) / 2, 0.94f * half,
                  0.47f * a.height(), 2.5f);
  });
  SceneObject& right = makeWideSlot(scene, "menuRightSlot", kRightCentre, [](const LayoutArea& a) {
    return inHalf(a, true, kRightHalfWidth, kRightHalfHeight, 2.5f);
  });
  moveInto(left, {&topRow, scene.find("progressPanel"), c.levelText, c.passedText, c.packText, c.playBt});
  moveInto(right, {c.HelpBt, c.rateBt, c.musicBt, c.soundBt, &bottomRow});

  // Cross-promotion: built only when a server is configured.
  if (!services().config.crossPromotionServer.empty()) {
    c.crossPromotion = &buildCrossPromotion(scene, &bottomRow, underBottom(scene, {-1.2f, -8.2f, 0}));
    c.crossPromotion->hostedInput = true;  // the menu hands it its input, keys included
  }

  // The settings' gear in the top right corner, clear of the logo.
  ButtonSetup gear;
  gear.sprite = "btn_settings";
  gear.width = 1.6f;
  gear.position = {rightEdge(scene) - 1.0f, topEdge(scene) - 1.0f, 0};
  c.settingsBt = &makeButton(scene, "settingsBt", gear);
  SceneObject& corner = makeWideSlot(scene, "settingsSlot", gear.position, [](const LayoutArea& a) {
    return WideSlot::Place{a.right - 1.0f * kGearScale, a.top - 1.0f * kGearScale, kGearScale};
  });
  moveInto(corner, {&holdAtLeast(scene, *c.settingsBt, gear.width, kFingerPoints)});
  c.settings = makeSettingsDialog(scene, kOrderDim);
  SceneObject& settingsFit = holdAtLeast(scene, *c.settings.root, kSettingsRowHeight, kFingerPoints);
  makeWideDialogSlot(scene, settingsFit, *scene.find("settingsPanel"), 2.2f);
  // The statistics in the other top corner.
  gear.sprite = "btn_stats";
  gear.position = {leftEdge(scene) + 1.0f, topEdge(scene) - 1.0f, 0};
  c.statsBt = &makeButton(scene, "statsBt", gear);
  SceneObject& statsCorner = makeWideSlot(scene, "statsSlot", gear.position, [](const LayoutArea& a) {
    return WideSlot::Place{a.left + 1.0f * kGearScale, a.top - 1.0f * kGearScale, kGearScale};
  });
  moveInto(statsCorner, {&holdAtLeast(scene, *c.statsBt, gear.width, kFingerPoints)});

  const nav::AlertDialog alert = nav::makeAlertDialog(scene, kOrderDim);
  makeWideDialogSlot(scene, *alert.root, *scene.find("alertPanel"), 2.0f);
  c.alertDialog = alert.root;
  c.alertText = alert.text;
  c.alertCloseBt = alert.closeBt;

  c.toast = makeToast(scene, {0, -2.2f, 0});

  makeSoundPlayer(scene);

  const FadeOverlay fade = makeFadeOverlay(scene, "FadeIn");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
