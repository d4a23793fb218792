// The pack selection: progress labels, the locked packs and their dialog, the alert
// dialog and the order in which the back key closes things.
#include <gtest/gtest.h>

#include "navigation/navigation_world.h"
#include "screens/select_pack_controller.h"
#include "services/admob_utils.h"

namespace bm::testing {
namespace {

struct Packs : NavigationWorld {
  void open(const std::function<void(PreferenceStore&)>& prefs = {}) {
    start([&](PreferenceStore& p) {
      p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1);
      if (prefs) prefs(p);
    });
    tapAndSettle("playBt");
  }
  SelectPackController& c() { return controller<SelectPackController>("SelectPackController"); }
  bool active(const std::string& name) { return obj(name).activeSelf(); }
};

TEST(PackSelection, LabelsShowCurrentLevelAndCountAndTheCurrentPackIsMarked) {
  Packs t;
  t.levels.write(7, levelList(300));
  t.open([](PreferenceStore& p) {
    p.setInt("com.vasterop.connect.curr_7_str", 12);
    p.setInt("com.vasterop.connect.curr_pack", 7);
  });
  ASSERT_EQ(t.scene(), kPackScene);
  EXPECT_EQ(t.text("level7"), "12 / 300");
  EXPECT_EQ(t.text("level5"), "1 / 10");
  EXPECT_EQ(t.spriteOf("pack7"), "pack_button_current");
  EXPECT_EQ(t.spriteOf("pack5"), "pack_button");
  // Locked packs show their lock and no progress.
  EXPECT_TRUE(t.active("locked8x8Icon"));
  EXPECT_FALSE(t.active("level8"));
  EXPECT_TRUE(t.active("locked9x9Icon"));
  EXPECT_FALSE(t.active("level9"));
}

TEST(PackSelection, LockedPackOpensTheUnlockDialogWhichHoldsThePointerAndTheBackKey) {
  Packs t;
  t.ads = AdsMode::Never;  // no rewarded video: the video button only moves
  t.open();
  t.tapAndSettle("pack8");
  ASSERT_EQ(t.scene(), kPackScene);
  EXPECT_TRUE(t.active("unlockDialog"));
  EXPECT_EQ(t.text("unlockDialogText"), "Unlock 8x8 pack?");
  EXPECT_EQ(t.c().selectedPack, 0);
  EXPECT_EQ(GameParams::currentPack, 5);
  EXPECT_EQ(t.spriteOf("pack5"), "pack_button_current");

  // Behind the dialog nothing takes a press: the pack button under the dim sheet stays put.
  const Vec3 rest = t.obj("pack5").transform().localPosition();
  t.g().press("pack5");
  EXPECT_EQ(t.obj("pack5").transform().localPosition(), rest);
  t.g().release("pack5");
  t.settle();
  EXPECT_EQ(t.scene(), kPackScene);

  // The dialog's own buttons move while pressed and are put back on release.
  const Vec3 videoRest = t.obj("videoAdsBt").transform().localPosition();
  t.g().press("videoAdsBt");
  EXPECT_NEAR(t.obj("videoAdsBt").transform().localPosition().x, videoRest.x + 0.03f, 1e-5);
  EXPECT_NEAR(t.obj("videoAdsBt").transform().localPosition().y, videoRest.y - 0.03f, 1e-5);
  t.g().release("videoAdsBt");
  EXPECT_EQ(t.obj("videoAdsBt").transform().localPosition(), videoRest);
  EXPECT_TRUE(t.active("unlockDialog"));

  // An alert over the dialog: the back key closes the alert, then the dialog, then leaves.
  t.c().ToastFailed("Invite failed.\nTry again.");
  EXPECT_TRUE(t.active("alertDialog"));
  EXPECT_EQ(t.obj("alertText").text()->color, SelectPackController::TOAST_FAILED_COLOR);
  t.c().ToastSuccess("Unlocked!");
  EXPECT_EQ(t.text("alertText"), "Unlocked!");
  EXPECT_EQ(t.obj("alertText").text()->color, SelectPackController::TOAST_SUCCESS_COLOR);
  t.g().press("noBt");  // only the alert's close button takes a press now
  t.g().release("noBt");
  EXPECT_TRUE(t.active("unlockDialog"));
  t.g().back();
  EXPECT_FALSE(t.active("alertDialog"));
  EXPECT_TRUE(t.active("unlockDialog"));
  t.g().back();
  EXPECT_FALSE(t.active("unlockDialog"));
  t.backAndSettle();
  EXPECT_EQ(t.scene(), kMenuScene);
}

// The back key closes an open unlock dialog without counting toward the interstitial;
// only leaving the screen counts.
TEST(PackSelection, BackClosingTheUnlockDialogDoesNotCountTowardTheInterstitial) {
  Packs t;
  t.open();
  AdmobUtils::playCount = 0;
  t.tapAndSettle("pack9");
  ASSERT_TRUE(t.active("unlockDialog"));
  t.g().back();
  t.settle();
  EXPECT_FALSE(t.active("unlockDialog"));
  EXPECT_EQ(t.scene(), kPackScene);
  EXPECT_EQ(AdmobUtils::playCount, 0);
  t.backAndSettle();
  EXPECT_EQ(t.scene(), kMenuScene);
  EXPECT_EQ(AdmobUtils::playCount, 1);
}

TEST(PackSelection, NineByNineDialogAndItsInviteAndNoButtonsCloseIt) {
  for (const char* closer : {"noBt", "inviteFbBt"}) {
    Packs t;
    t.open();
    t.tapAndSettle("pack9");
    EXPECT_EQ(t.text("unlockDialogText"), "Unlock 9x9 pack?") << closer;
    EXPECT_EQ(t.c().selectedPack, 1);
    t.tapAndSettle(closer);
    EXPECT_FALSE(t.active("unlockDialog")) << closer;
    EXPECT_EQ(t.scene(), kPackScene);
  }
}

TEST(PackSelection, UnlockedPackAndPlayLeadOn) {
  Packs t;
  t.open([](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.unlocked8x8", 1); });
  EXPECT_FALSE(t.active("locked8x8Icon"));
  EXPECT_TRUE(t.active("level8"));
  t.tapAndSettle("pack8");
  EXPECT_EQ(t.scene(), kChooseLevelScene);
  EXPECT_EQ(t.g().prefs().getInt("com.vasterop.connect.curr_pack"), 8);
  t.backAndSettle();
  t.tapAndSettle("playBt");
  EXPECT_EQ(t.scene(), kGameScene);
}

}  // namespace
}  // namespace bm::testing
