/*
 * Turns key names into Key values and back, and records key and button events in a frame's Input.
 * keyStrokeFromName() strips the modifier prefixes and hands what remains to keyFromName().
 * Letters and digits are converted by arithmetic, which relies on Key listing A to Z and Num0 to
 * Num9 as unbroken runs.
 */
#include "engine/input.h"

#include <array>
#include <cctype>

namespace bm {

namespace {

struct Named {
  Key key;
  std::string_view name;
};

// Only the keys with longer names need a row; single characters are computed.
constexpr std::array<Named, 9> kNamed{{{Key::Left, "Left"},
                                       {Key::Right, "Right"},
                                       {Key::Up, "Up"},
                                       {Key::Down, "Down"},
                                       {Key::Tab, "Tab"},
                                       {Key::Return, "Return"},
                                       {Key::Space, "Space"},
                                       {Key::Backspace, "Backspace"},
                                       {Key::Escape, "Escape"}}};

// The casts matter: std::tolower is undefined for a negative char.
bool sameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const Named& n : kNamed)
    if (sameLetters(n.name, name)) return n.key;
  if (name.size() != 1) return std::nullopt;
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  // An offset from the start of the run: "c" becomes 'C', two past 'A', so Key::A + 2 is Key::C.
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Num0) + (c - '0'));
  return std::nullopt;
}

std::string keyName(Key key) {
  for (const Named& n : kNamed)
    if (n.key == key) return std::string(n.name);
  const int k = static_cast<int>(key);
  if (key >= Key::A && key <= Key::Z) return std::string(1, static_cast<char>('A' + (k - static_cast<int>(Key::A))));
  // Whatever is neither in the table nor a letter is taken for a digit, so a key added to the enum
  // needs a row above or a case here.
  return std::string(1, static_cast<char>('0' + (k - static_cast<int>(Key::Num0))));
}

std::optional<KeyStroke> keyStrokeFromName(std::string_view text) {
  KeyMods mods;
  for (;;) {
    // "Ctrl+Shift+Z" sets ctrl, then shift, and leaves "Z" for the key lookup; a repeated prefix
    // changes nothing.
    const auto plus = text.find('+');
    // A lone "+" is no key we know; "Ctrl++" neither.
    if (plus == std::string_view::npos || plus + 1 == text.size()) break;
    const std::string_view prefix = text.substr(0, plus);
    if (sameLetters(prefix, "Shift"))
      mods.shift = true;
    else if (sameLetters(prefix, "Ctrl"))
      mods.ctrl = true;
    else
      return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  std::optional<Key> key = keyFromName(text);
  if (!key) return std::nullopt;
  return KeyStroke{*key, mods};
}

void Input::pressKey(KeyStroke stroke) {
  if (stroke.key == Key::Escape) backDown = true;
  keysDown.push_back(stroke);
}

void Input::setButton(PointerButton button, bool down) {
  switch (button) {
    // Flags are only ever raised, so a press and a release within one frame both stay visible.
    // pointerHeld is not touched here.
    case PointerButton::Primary: (down ? pointerDown : pointerUp) = true; break;
    case PointerButton::Secondary: (down ? secondaryDown : secondaryUp) = true; break;
    case PointerButton::Middle: (down ? middleDown : middleUp) = true; break;
  }
}

}  // namespace bm
