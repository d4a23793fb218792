// The board and the texts in every palette and look (light, dark; normal and high contrast)
// meet their contrast figures, for normal sight and the three simulated colour deficiencies:
// from the colours the screens set, as the look recolours them, and on screenshots.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "game/game_screen.h"
#include "screens/game/game_palette.h"
#include "screens/level_button_controller.h"
#include "screens/look.h"
#include "screens/star_look.h"
#include "screens/tutorial_controller.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"
#include "state/look_preferences.h"
#include "support/picture.h"

namespace bm {
namespace {

using namespace bm::testing;

constexpr Look kLooks[] = {{false, false}, {false, true}, {true, false}, {true, true}};
std::string nameOf(const Look& l) { return std::string(l.dark ? "dark" : "light") + (l.highContrast ? ", high contrast" : ""); }
double boardFigure(const Look& l) { return l.highContrast ? 7.0 : 3.0; }
double textFigure(const Look& l) { return l.highContrast ? 7.0 : 4.5; }

// The art's grey level times a colour, as the renderer multiplies them.
Rgb shade(Color c, float level) { return rgbOf({c.r * level, c.g * level, c.b * level, 1}); }

double worst(Rgb a, Rgb b, std::string* where) {
  double w = 1e9;
  for (Vision v : kVisions)
    if (const double c = contrast(a, b, v); c < w) {
      w = c;
      *where = visionName(v);
    }
  return w;
}

TEST(LookContrast, TheBoardOfEveryPaletteAndLookForEveryVision) {
  for (const Look& look : kLooks)
    for (int k = 0; k <= PALETTE_COUNT; ++k) {  // the four palettes, then the lesson's board
      SCOPED_TRACE(nameOf(look) + (k < PALETTE_COUNT ? ", palette " + std::to_string(k) : ", the lesson"));
      const Color set = k < PALETTE_COUNT ? LINE_CONNECTED_COLORS[static_cast<std::size_t>(k)] : TutorialController::CONNECTED_COLOR;
      const Color joined = lookSprite(set, "tile_6_on", look);
      const Color unlit = lookSprite(TILE_OFF_COLOR, "tile_6_off", look);
      const Rgb plate = shade(joined, kJoinedPlate), pipe = shade(joined, kJoinedPipe);
      const Rgb unlitPlate = shade(unlit, kUnlitPlate), unlitPipe = shade(unlit, kUnlitPipe);
      std::string v;
      EXPECT_GE(worst(pipe, plate, &v), boardFigure(look)) << "joined pipe on its plate, " << v;
      EXPECT_GE(worst(plate, unlitPlate, &v), boardFigure(look)) << "joined plate against an unlit one, " << v;
      EXPECT_GE(worst(unlitPipe, unlitPlate, &v), 3.0) << "unlit pipe on its plate, " << v;
    }
}

// Texts on what is behind them, as the screens set both (for normal sight: the flow's figures
// hold under the simulations too, a text's 4.5:1 is the usual reading figure).
TEST(LookContrast, TextsStandOnWhatIsBehindThemInEveryLook) {
  const Color white = ui::kWhite;
  const struct {
    const char* what;
    Color text, behind;
    const char* sprite;  // behind: a sprite's tint, or the camera's background (null)
  } cases[] = {
      {"ink on a panel", ui::kInk, white, "panel"},
      {"ink on a pack card", ui::kInk, white, "pack_button"},
      {"caption on the sky", nav::kCaption, nav::kSky, nullptr},
      {"caption on the pattern", nav::kCaption, nav::kPattern, "bg_menu"},
      {"white on the alert panel", white, nav::kAlertPanel, "panel"},
      {"failure on the alert panel", nav::kToastFailed, nav::kAlertPanel, "panel"},
      {"success on the alert panel", nav::kToastSuccess, nav::kAlertPanel, "panel"},
      {"caption on a level button", nav::kCaption, white, "level_open"},
      {"disabled number on a locked level", LevelButtonController::DISBLE_TEXT_COLOR, Color::bytes(0xe3, 0xe8, 0xee), "level_locked"},
      {"the current level's number on its face", LevelButtonController::CURRENT_TEXT_COLOR, Color::bytes(0xb8, 0x52, 0), "level_current"},
      {"the current level's stars", kStarOnCurrent, Color::bytes(0xb8, 0x52, 0), "level_current"},
      {"stars on a card", kStarOnButton, white, "pack_button"},
      // The settings rows: white on the blue plate (#2fa8f5) under the dialog's shade.
      {"white on a settings row", white, Color::bytes(24, 86, 125), "btn_wide_blue"},
  };
  for (const Look& look : kLooks)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", " + nameOf(look));
      const Color behind = c.sprite ? lookSprite(c.behind, c.sprite, look) : lookBackground(c.behind, look);
      EXPECT_GE(contrast(rgbOf(lookText(c.text, look)), rgbOf(behind)), textFigure(look));
    }
}

// Row 0: house, two joined straights, an end tile facing away (unsolved).
// Row 1: a straight the flow does not reach, then blanks.
const std::string kJoinedAndOff = "2,4,110,600,600,1000,600,0,0,0";

// One screenshot per palette and look at 1080x1920: a joined straight's pipe body and plate,
// an unlit tile's plate beside them.
TEST(LookContrast, ScreenshotsOfEveryPaletteAndLookShowTheFigures) {
  for (const Look& look : kLooks) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed < 200 && seen.size() < PALETTE_COUNT; ++seed) {
      GameOptions o = startOn(kGameScene);
      o.seed = seed;
      GameScreen s(kJoinedAndOff, o);
      const int k = s.c().colorIndex;
      if (!seen.insert(k).second) continue;
      SCOPED_TRACE(nameOf(look) + ", palette " + std::to_string(k));
      s.g().prefs().setInt(LookPreferences::THEME_KEY, static_cast<int>(look.dark ? ThemeChoice::Dark : ThemeChoice::Light));
      s.g().prefs().setInt(LookPreferences::HIGH_CONTRAST_KEY, look.highContrast ? 1 : 0);
      s.g().wait(0.6);  // past the fade-in
      const auto file = std::filesystem::path(s.g().services().paths.cacheDir) / "look.png";
      s.g().screenshot(file.string());
      const Picture shot(file.string());
      const float t = s.c().tileSize;
      auto at = [&](const char* tile, float dx, float dy) {
        const Vec3 p = s.obj(tile).transform().worldPosition();
        return shot.at(s.g().engine().worldToScreen({p.x + dx * t, p.y + dy * t, 0}));
      };
      const Rgb pipe = at("tiles[0,1]", 0, 0.09f), plate = at("tiles[0,1]", -0.3f, 0.3f);
      const Rgb unlit = at("tiles[1,0]", -0.3f, 0.3f);
      const Rgb background = shot.at(40, 1500);
      EXPECT_EQ(background, rgbOf(boardPalette(k, look.dark, look.highContrast).background));
      std::string v;
      EXPECT_GE(worst(pipe, plate, &v), boardFigure(look)) << "joined pipe on its plate, " << v;
      EXPECT_GE(worst(plate, unlit, &v), boardFigure(look)) << "joined plate against an unlit one, " << v;
    }
    EXPECT_EQ(seen.size(), 4u);
  }
}

}  // namespace
}  // namespace bm
