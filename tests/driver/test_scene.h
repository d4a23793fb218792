#pragma once
// A tiny scene for the driver's tests: a blue background, a red 2x2 "button" at the
// origin that counts presses, and a hidden "ghost" under an inactive parent.
#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "platform/headless/headless_game.h"

namespace bm::testing {

struct PressCounter : ComponentOf<PressCounter> {
  int* presses = nullptr;
  void update() override {
    const Input& in = engine().input();
    if (!in.pointerDown) return;
    Vec3 world = engine().screenToWorld(in.pointerScreen);
    for (SceneObject* hit : scene().overlapPoint(world))
      if (hit == &object()) ++*presses;
  }
};

inline int pressesOnButton = 0;

inline void buildTestScene(Scene& scene) {
  Engine& engine = scene.engine();
  scene.camera().background = Color{0, 0, 1, 1};
  if (!engine.sprites().find("flat")) engine.sprites().add(Sprite{"flat", 2, 2, "", nullptr});
  SceneObject& button = scene.create("button");
  button.addSprite(engine.sprites().find("flat"), Color{1, 0, 0, 1});
  button.addCollider();
  button.add<PressCounter>().presses = &pressesOnButton;
  SceneObject& label = scene.create("label");
  label.transform().setLocalPosition({0, -3, 0});
  label.addText("Hi", 1.0f, Color{1, 1, 1, 1});
  SceneObject& holder = scene.create("holder");
  holder.setActive(false);
  SceneObject& ghost = scene.create("ghost", &holder);
  ghost.transform().setLocalPosition({1.5f, 2, 0});
}

inline HeadlessGame::SceneSetup testScenes() {
  return [](Engine& e) {
    e.registerScene(0, buildTestScene);
    e.registerScene(1, [](Scene& s) { s.create("second"); });
  };
}

// A PNG of one flat colour, as a downloaded picture would arrive.
inline std::vector<std::uint8_t> flatPng(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
  std::vector<std::uint8_t> bytes(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(std::size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return bytes;
}

// Encodes a small surface as PNG bytes and frees it.
inline std::vector<std::uint8_t> pngOf(SDL_Surface* s) {
  std::vector<std::uint8_t> bytes(1 << 16);
  SDL_RWops* rw = SDL_RWFromMem(bytes.data(), int(bytes.size()));
  IMG_SavePNG_RW(s, rw, 0);
  bytes.resize(std::size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return bytes;
}

// A PNG whose top half is one colour and bottom half another, to see which way it is turned.
inline std::vector<std::uint8_t> twoTonePng(int w, int h, SDL_Color top, SDL_Color bottom) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Rect upper{0, 0, w, h / 2}, lower{0, h / 2, w, h - h / 2};
  SDL_FillRect(s, &upper, SDL_MapRGBA(s->format, top.r, top.g, top.b, 255));
  SDL_FillRect(s, &lower, SDL_MapRGBA(s->format, bottom.r, bottom.g, bottom.b, 255));
  return pngOf(s);
}

// The RGB of one pixel of a PNG file.
struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
};
inline Rgb pixelAt(SDL_Surface* s, int x, int y) {
  Uint8 r, g, b;
  Uint32 px = 0;
  const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&px, p, s->format->BytesPerPixel);
  SDL_GetRGB(px, s->format, &r, &g, &b);
  return {r, g, b};
}

}  // namespace bm::testing
