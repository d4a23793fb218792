#include "screens/look.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "engine/device_wishes.h"
#include "engine/engine.h"
#include "engine/fade_animator.h"
#include "engine/sprite.h"
#include "screens/game/game_palette.h"
#include "screens/navigation_style.h"
#include "state/look_preferences.h"

namespace bm {

namespace {
constexpr Color kDarkSky = Color::bytes(16, 26, 36);
constexpr Color kDarkPattern = Color::bytes(34, 52, 68);
// Light cards and panels are kept in their shading and darkened to this much of their light.
constexpr float kDarkSurface = 0.2f;
constexpr float kDeeperCurrent = 0.75f;
constexpr std::string_view kSurfaces[] = {"panel", "pack_button", "pack_button_current", "level_open",
                                          "level_current", "level_locked"};

bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
float lightness(Color c) { return (std::max({c.r, c.g, c.b}) + std::min({c.r, c.g, c.b})) / 2; }

int paletteOf(const std::array<Color, PALETTE_COUNT>& colours, Color c) {
  for (int i = 0; i < PALETTE_COUNT; ++i)
    if (same(colours[static_cast<std::size_t>(i)], c)) return i;
  return -1;
}

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
}  // namespace

Look currentLook() {
  return {LookPreferences::dark(LookPreferences::theme(), DeviceWishes::dark()), LookPreferences::highContrast()};
}

Color lookBackground(Color set, const Look& look) {
  if (const int i = paletteOf(GAME_BGCOLORS, set); i >= 0)
    return withAlpha(boardPalette(i, look.dark, look.highContrast).background, set.a);
  if (same(set, nav::kSky) && look.dark) return withAlpha(kDarkSky, set.a);
  return set;
}

Color lookText(Color set, const Look& look) {
  // Dark ink on light surfaces: in the dark theme the same hue with its lightness turned over;
  // in high contrast black or white, the farthest from the surface.
  // The alerts' green and red are shown on the dark alert panel: light text, whatever their lightness.
  const bool onDarkPanel = same(set, nav::kToastSuccess) || same(set, nav::kToastFailed);
  const bool ink = lightness(set) < 0.5f && !onDarkPanel;
  if (look.highContrast && ink) return look.dark ? Color{1, 1, 1, set.a} : Color{0, 0, 0, set.a};
  // Light text sits on dark or strong colours: in high contrast it goes most of the way to white.
  if (look.highContrast && !ink) return {set.r + (1 - set.r) * 0.4f, set.g + (1 - set.g) * 0.4f, set.b + (1 - set.b) * 0.4f, set.a};
  if (look.dark && ink) {
    const float shift = 1 - std::max({set.r, set.g, set.b}) - std::min({set.r, set.g, set.b});
    return {set.r + shift, set.g + shift, set.b + shift, set.a};
  }
  return set;
}

Color lookSprite(Color set, std::string_view sprite, const Look& look) {
  if (startsWith(sprite, "tile_")) {
    if (const int i = paletteOf(LINE_CONNECTED_COLORS, set); i >= 0)
      return withAlpha(boardPalette(i, look.dark, look.highContrast).joined, set.a);
    if (same(set, TILE_OFF_COLOR)) return withAlpha(boardPalette(0, look.dark, look.highContrast).unlit, set.a);
    return set;
  }
  if (sprite == "circle") {
    if (const int i = paletteOf(GAME_SUCCESS_BGCOLORS, set); i >= 0)
      return withAlpha(boardPalette(i, look.dark, look.highContrast).solved, set.a);
  }
  if (same(set, nav::kPattern)) {
    if (look.highContrast) return withAlpha(lookBackground(nav::kSky, look), set.a);  // no pattern behind text
    if (look.dark) return withAlpha(kDarkPattern, set.a);
  }
  if (same(set, nav::kCaption)) return withAlpha(lookText(nav::kCaption, look), set.a);  // marks drawn as captions
  // High contrast on light: the current level's orange a shade deeper under its white number.
  if (look.highContrast && !look.dark && sprite == "level_current")
    return {set.r * kDeeperCurrent, set.g * kDeeperCurrent, set.b * kDeeperCurrent, set.a};
  if (look.dark && std::find(std::begin(kSurfaces), std::end(kSurfaces), sprite) != std::end(kSurfaces))
    return {set.r * kDarkSurface, set.g * kDarkSurface, set.b * kDarkSurface, set.a};
  return set;
}

const Sprite* OutlinedTiles::of(const Sprite* tile) {
  if (const auto it = found_.find(tile); it != found_.end()) return it->second;
  const Sprite* thick = nullptr;
  if (sprites_ && startsWith(tile->name, "tile_")) thick = sprites_->find(tile->name + "_hc");
  return found_[tile] = thick ? thick : tile;
}

void restyle(DrawList& list, const Look& look, OutlinedTiles* outlined) {
  if (look == Look{}) return;
  list.camera.background = lookBackground(list.camera.background, look);
  for (DrawItem& item : list.items) {
    if (!item.sprite) {
      item.color = lookText(item.color, look);
      continue;
    }
    item.color = lookSprite(item.color, item.sprite->name, look);
    if (look.highContrast && outlined) item.sprite = outlined->of(item.sprite);
  }
}

void applyMotionSetting() {
  FadeAnimator::setReducedMotion(LookPreferences::reducedMotion(LookPreferences::motion(), DeviceWishes::reducedMotion()));
}

void installLook(Engine& engine) {
  auto outlined = std::make_shared<OutlinedTiles>(&engine.sprites());
  engine.setLookFilter([outlined](DrawList& list) { restyle(list, currentLook(), outlined.get()); });
  DeviceWishes::onChange([] { applyMotionSetting(); });
  applyMotionSetting();
}

}  // namespace bm
