// The pack selection's scene: five pack cards stacked down the screen, play and back
// below them, the unlock dialog and the alert dialog above everything.
#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "engine/scene.h"
#include "screens/navigation_style.h"
#include "screens/scenes.h"
#include "screens/select_pack_controller.h"
#include "screens/star_look.h"
#include "screens/ui_kit.h"
#include "screens/window_fit.h"

namespace bm {

namespace {
constexpr Color kCaption = nav::kCaption;

// The parts of one card that the controller's fields will point at.
struct PackCard {
  SceneObject* button;
  SceneObject* caption;
  SceneObject* level;
  SceneObject* stars;
};

// Builds one card: the button, the pack's size on its left, and the progress with the stars below
// it on its right. The "1 / 1" and the empty stars text are fillers that the controller replaces
// when it starts.
PackCard makePackCard(Scene& scene, int pack, float y) {
  using namespace ui;
  const std::string n = std::to_string(pack);
  ButtonSetup look;
  look.sprite = "pack_button";
  look.position = {0, y, 0};
  look.width = 8.3f;
  SceneObject& bt = makeButton(scene, "pack" + n, look);
  const float k = bt.transform().localScale().x;  // children are placed in world units below

  LabelSetup ls;
  ls.parent = &bt;
  ls.order = kOrderHud + 1;
  ls.bold = true;
  ls.size = 0.75f / k;
  ls.color = kCaption;
  ls.align = TextLabel::Align::Left;
  // Dividing by k cancels the button's scale: with k = 0.5 the local x is -3.5, which lands 1.75
  // world units left of the card's centre.
  ls.position = {-1.75f / k, 0, 0};
  SceneObject& caption = makeLabel(scene, "packText" + n, n + "x" + n, ls);

  ls.bold = false;
  ls.size = 0.55f / k;
  ls.color = kInk;
  ls.align = TextLabel::Align::Right;
  ls.position = {2.55f / k, 0.3f / k, 0};
  SceneObject& level = makeLabel(scene, "level" + n, "1 / 1", ls);
  // Under the progress, and a child of it: a locked pack shows neither.
  ls.parent = &level;
  ls.size = 0.42f / k;
  ls.color = kStarOnButton;
  // Relative to the progress label now, not the card. ls still carries the right alignment, so x =
  // 0 lines up the right edges of the two texts.
  ls.position = {0, -0.72f / k, 0};
  SceneObject& stars = makeLabel(scene, "starsText" + n, "", ls);
  return {&bt, &caption, &level, &stars};
}

// On a wide window the cards go in two rows, three and two, under the title, with back and
// play under them; all at one scale, the largest that fits.
constexpr float kCardPitchX = 8.6f, kCardPitchY = 2.55f;
constexpr float kTitleY = 8.4f, kRowY = -7.55f;
// The tightest limit wins. Three columns need 25.8 units and the whole stack 10.6: an area 40 wide
// and 15 high allows about 1.47 across and 1.42 down, so the height decides. The scale never
// exceeds 2.2.
float wideScale(const ui::LayoutArea& a) {
  return std::min({0.95f * a.width() / (3 * kCardPitchX), a.height() / 10.6f, 2.2f});
}

// The lock sits about where the progress text goes, which works because the controller shows only
// one of the two. Its place and size are divided by the card's scale, as for the labels.
SceneObject& makeLockIcon(Scene& scene, const std::string& name, SceneObject& card) {
  const float k = card.transform().localScale().x;
  return ui::makeSprite(scene, name, "lock", {2.1f / k, 0, 0}, 1.2f / k, ui::kWhite, ui::kOrderHud + 1, &card);
}
}  // namespace

void buildPackScene(Scene& scene) {
  using namespace ui;
  nav::setUpCamera(scene);
  nav::makeBackground(scene);

  SceneObject& controllerObj = scene.create("SelectPackController");
  SelectPackController& c = controllerObj.add<SelectPackController>();

  // The title keeps to the screen's top, back and play to its bottom, above the banner.
  SceneObject& topRow = makeTopAnchor(scene, "packsTop");
  SceneObject& bottomRow = makeBottomAnchor(scene, "packsBottom");
  LabelSetup title;
  title.parent = &topRow;
  title.position = underTop(scene, {0, kTitleY, 0});
  title.size = 0.95f;
  title.bold = true;
  title.color = kCaption;
  makeLabel(scene, "title", "Choose a pack", title);

  const float top = 5.9f, pitch = 2.55f;
  // Addresses of the controller's fields, so that the loop can fill them by index; entry 0 is the
  // 5x5 pack.
  SceneObject** packs[] = {&c.pack5, &c.pack6, &c.pack7, &c.pack8, &c.pack9};
  SceneObject** captions[] = {&c.packText5, &c.packText6, &c.packText7, &c.packText8, &c.packText9};
  SceneObject** levels[] = {&c.level5, &c.level6, &c.level7, &c.level8, &c.level9};
  SceneObject** stars[] = {&c.starsText5, &c.starsText6, &c.starsText7, &c.starsText8, &c.starsText9};
  for (int i = 0; i < 5; ++i) {
    // Places the cards of the tall layout from the top down: 5.9, 3.35, 0.8, -1.75 and -4.3.
    const float y = top - pitch * static_cast<float>(i);
    PackCard card = makePackCard(scene, 5 + i, y);
    // i is captured by value, so each slot's function keeps its own card number after the loop has
    // moved on.
    SceneObject& slot = makeWideSlot(scene, "pack" + std::to_string(5 + i) + "Slot", {0, y, 0}, [i](const LayoutArea& a) {
      const float k = wideScale(a);
      const int row = i / 3, inRow = row == 0 ? 3 : 2;
      // Centres each row on its own number of cards: the three above stand at -1, 0 and 1 pitches
      // from the middle, the two below at -0.5 and 0.5.
      const float x = a.centreX() + (static_cast<float>(i % 3) - static_cast<float>(inRow - 1) / 2) * kCardPitchX * k;
      // The middle of the space left between a strip of 2.6 units for the title and one of 2.9 for
      // the buttons, both scaled. The rows lie 0.6 pitch to either side of it, 3.06 units apart at
      // k = 1.
      const float mid = (a.top - 2.6f * k + a.bottom + 2.9f * k) / 2;
      return WideSlot::Place{x, mid + (row == 0 ? 0.6f : -0.6f) * kCardPitchY * k, k};
    });
    moveInto(slot, {card.button});
    *packs[i] = card.button;
    *captions[i] = card.caption;
    *levels[i] = card.level;
    *stars[i] = card.stars;
  }
  // Has to follow the loop: pack8 and pack9 are null until it has filled them, and both are
  // dereferenced here.
  c.locked8x8Icon = &makeLockIcon(scene, "locked8x8Icon", *c.pack8);
  c.locked9x9Icon = &makeLockIcon(scene, "locked9x9Icon", *c.pack9);
  c.packButtonHoverSpr = scene.engine().sprites().get("pack_button_current");

  // One setup serves all three buttons, so the parent set here carries over, while sprite, width
  // and position are replaced each time.
  ButtonSetup bt;
  bt.width = 2.2f;
  bt.sprite = "btn_back";
  bt.parent = &bottomRow;
  bt.position = underBottom(scene, {-2.6f, kRowY, 0});
  c.backBt = &makeButton(scene, "backBt", bt);
  bt.sprite = "btn_play";
  bt.width = 2.6f;
  bt.position = underBottom(scene, {2.6f, kRowY, 0});
  c.playBt = &makeButton(scene, "playBt", bt);
  bt.sprite = "btn_stats";
  bt.width = 1.9f;
  bt.position = underBottom(scene, {0, kRowY, 0});
  c.statsBt = &makeButton(scene, "statsBt", bt);
  SceneObject& titleSlot = makeWideSlot(scene, "packsTitleSlot", {0, kTitleY, 0}, [](const LayoutArea& a) {
    const float k = wideScale(a);
    // Half of the 2.6 units that the cards leave free at the top, so the title stands in the
    // middle of its strip. The button row does the same with 1.45 of 2.9.
    return WideSlot::Place{a.centreX(), a.top - 1.3f * k, k};
  });
  SceneObject& rowSlot = makeWideSlot(scene, "packsRowSlot", {0, kRowY, 0}, [](const LayoutArea& a) {
    const float k = wideScale(a);
    return WideSlot::Place{a.centreX(), a.bottom + 1.45f * k, k};
  });
  // The rows move in whole: the title and the three buttons are children of these anchors and
  // follow them.
  moveInto(titleSlot, {&topRow});
  moveInto(rowSlot, {&bottomRow});

  // The unlock dialog.
  SceneObject& dialog = scene.create("unlockDialog");
  SceneObject& dim = makeScreenSheet(scene, "unlockDim", nav::kDimSheet, kOrderDim);
  // Hung under the dialog so that the sheet appears and disappears with it.
  dim.transform().setParent(&dialog.transform(), true);
  makePanel(scene, "unlockPanel", {0, 0, 0}, 9.4f, 6.6f, kOrderDialog, &dialog);
  LabelSetup q;
  q.parent = &dialog;
  q.order = kOrderDialogUi;
  q.bold = true;
  q.size = 0.62f;
  q.position = {0, 2.0f, 0};
  c.unlockDialogText = &makeLabel(scene, "unlockDialogText", "Unlock 8x8 pack?", q);
  q.bold = false;
  q.size = 0.42f;
  q.position = {0, 1.0f, 0};
  makeLabel(scene, "unlockHint", "Watch a video or invite five friends.", q);

  ButtonSetup d;
  d.parent = &dialog;
  d.order = kOrderDialogUi;
  d.width = 1.9f;
  d.position = {-2.7f, -0.9f, 0};
  d.sprite = "btn_reward_loading";  // until a rewarded video has loaded
  c.videoAdsBt = &makeButton(scene, "videoAdsBt", d);
  d.position = {0, -0.9f, 0};
  d.sprite = "btn_invite";
  c.inviteFbBt = &makeButton(scene, "inviteFbBt", d);
  d.position = {2.7f, -0.9f, 0};
  d.sprite = "btn_no";
  c.noBt = &makeButton(scene, "noBt", d);
  q.size = 0.42f;
  const char* captionsBelow[] = {"Watch", "Invite", "Not now"};
  for (int i = 0; i < 3; ++i) {
    // Puts the captions at x = -2.7, 0 and 2.7, the positions of the three buttons above them;
    // moving a button means changing this too.
    q.position = {-2.7f + 2.7f * static_cast<float>(i), -2.3f, 0};
    SceneObject& caption = makeLabel(scene, std::string("unlockCaption") + std::to_string(i), captionsBelow[i], q);
    // Only this caption is handed over, because the controller greys it while no video is loaded.
    if (i == 0) c.videoAdsText = &caption;
  }
  // Plates drawn in white: the controller tints them by whether a video is loaded.
  c.videoAdsActiveSpr = scene.engine().sprites().get("btn_reward_video");
  c.videoAdsLoadingSpr = scene.engine().sprites().get("btn_reward_loading");
  dialog.setActive(false);
  c.unlockDialog = &dialog;
  // The result of find is dereferenced unchecked, so the name must match the one given to
  // makePanel, and the lookup must reach into a dialog that is already hidden.
  makeWideDialogSlot(scene, dialog, *scene.find("unlockPanel"), 1.8f);

  // Ten orders above the unlock dialog's own controls, so that an alert is drawn over that dialog
  // if both are open.
  const nav::AlertDialog alert = nav::makeAlertDialog(scene, kOrderDialogUi + 10);
  makeWideDialogSlot(scene, *alert.root, *scene.find("alertPanel"), 2.0f);
  c.alertDialog = alert.root;
  c.alertText = alert.text;
  c.alertCloseBt = alert.closeBt;

  // The controller's start binds both parts to its ScreenTransition, so they must be in its fields
  // before it runs.
  const FadeOverlay fade = makeFadeOverlay(scene, "Fade");
  c.fadeImage = fade.image;
  c.fadeAnim = fade.anim;
}

}  // namespace bm
