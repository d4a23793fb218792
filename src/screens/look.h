#pragma once
// The player's look: the theme and high contrast, and reduced motion. Screens set their own
// (light) colours; the engine hands every frame's draw list to restyle(), which recolours it
// for the look in force, so a change shows at the next frame on whatever screen is open.
#include <unordered_map>

#include "engine/draw_list.h"
#include "engine/math.h"

namespace bm {

class Engine;
class SpriteCatalog;

struct Look {
  bool dark = false;
  bool highContrast = false;
  friend bool operator==(const Look&, const Look&) = default;
};

// The settings against the device's wishes (DeviceWishes).
Look currentLook();

// What a colour the screens set shows as in a look, by what it colours.
Color lookBackground(Color set, const Look& look);                       // the camera's
Color lookText(Color set, const Look& look);                             // a label's
Color lookSprite(Color set, std::string_view sprite, const Look& look);  // a sprite's tint

// High contrast's tile pictures: each tile sprite's `_hc` variant (a thicker outline), looked up
// once per sprite; the sprite itself where there is none.
class OutlinedTiles {
 public:
  explicit OutlinedTiles(SpriteCatalog* sprites) : sprites_(sprites) {}
  const Sprite* of(const Sprite* tile);

 private:
  SpriteCatalog* sprites_;
  std::unordered_map<const Sprite*, const Sprite*> found_;
};

// Recolours a frame's draw list; in high contrast the tiles take their outlined pictures. The
// light look leaves the list as it is.
void restyle(DrawList& list, const Look& look, OutlinedTiles* outlined);

// Sets FadeAnimator's reduced motion from the setting and the device's wish.
void applyMotionSetting();
// Puts the look to work in the engine (every frame) and follows the device's wishes.
void installLook(Engine& engine);

}  // namespace bm
