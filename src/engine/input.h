#pragma once
// One frame's input as every backend reports it: the pointer (the primary button or a
// finger), the other mouse buttons, the modifier keys and the keys pressed, and the
// device's back key. Keys carry the names SDL gives them, so a script and the window
// speak of the same keys.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace bm {

// The keys the game reacts to; everything else is not reported.
enum class Key : std::uint8_t {
  Left, Right, Up, Down, Tab, Return, Space, Backspace, Escape,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
};

struct KeyMods {
  bool shift = false;
  bool ctrl = false;
  bool operator==(const KeyMods&) const = default;
};

struct KeyStroke {
  Key key;
  KeyMods mods;  // held when the key went down
  bool operator==(const KeyStroke&) const = default;
};

// SDL's name of a key ("Left", "Return", "Space", "Z", "7"); letters in either case.
std::optional<Key> keyFromName(std::string_view name);
std::string keyName(Key key);
// "Ctrl+Shift+Z" and the like: modifier prefixes, then a key name.
std::optional<KeyStroke> keyStrokeFromName(std::string_view text);

enum class PointerButton : std::uint8_t { Primary, Secondary, Middle };

struct Input {
  bool pointerDown = false;  // the primary button (or a finger) went down in this frame
  bool pointerUp = false;    // went up in this frame
  bool pointerHeld = false;
  Vec3 pointerScreen{};      // pixels, origin top left
  bool backDown = false;     // the back key (Escape) went down in this frame
  // The other mouse buttons, at pointerScreen; a screen that has no use for them sees a
  // plain frame.
  bool secondaryDown = false, secondaryUp = false;
  bool middleDown = false, middleUp = false;
  KeyMods mods;                   // modifiers held in this frame
  std::vector<KeyStroke> keysDown;  // in the order they went down
  std::vector<Key> keysUp;

  // Reports a key going down: Escape is the back key, every key is listed.
  void pressKey(KeyStroke stroke);
  // Reports a button going down or up at pointerScreen.
  void setButton(PointerButton button, bool down);
  bool anyPointerDown() const { return pointerDown || secondaryDown || middleDown; }
  bool anyPointerEvent() const { return anyPointerDown() || pointerUp || secondaryUp || middleUp; }
};

}  // namespace bm
