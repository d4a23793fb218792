// On a software renderer, SdlRenderer reuses pictures stretched to their size on screen and
// a backdrop of the sheets beneath a still screen. Whatever changes between frames, the
// screen must match what a fresh renderer draws from the same list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <unistd.h>

#include "driver/test_scene.h"
#include "platform/sdl/sdl_renderer.h"

namespace bm {
namespace {

constexpr int kW = 100, kH = 200;

struct Canvas {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlRenderer> renderer = std::make_unique<SdlRenderer>(sdl, BM_SOURCE_DIR "/assets", nullptr);
  ~Canvas() {
    renderer.reset();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint32> draw(const DrawList& list) {
    renderer->draw(list);
    SDL_RenderFlush(sdl);
    const auto* p = static_cast<const Uint32*>(surface->pixels);
    return {p, p + kW * kH};
  }
};

// A see-through picture: a clear margin around a half-transparent, two-tone middle.
std::vector<std::uint8_t> chipPng(Uint8 red) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  SDL_Rect top{3, 3, 10, 5}, bottom{3, 8, 10, 5};
  SDL_FillRect(s, &top, SDL_MapRGBA(s->format, red, 200, 40, 128));
  SDL_FillRect(s, &bottom, SDL_MapRGBA(s->format, 30, 60, 250, 200));
  return testing::pngOf(s);
}

struct Screen {
  SpriteCatalog sprites;
  const Sprite* sheet = sprites.addPng("sheet", testing::twoTonePng(8, 8, {250, 240, 10, 255}, {10, 90, 30, 255}));
  const Sprite* chip = sprites.addPng("chip", chipPng(220));
  // The sheet taller than the screen and narrower, so the camera's colour shows at its sides.
  DrawList list() const {
    DrawList l;
    l.screenWidth = kW;
    l.screenHeight = kH;
    l.camera.background = {0.1f, 0.2f, 0.9f, 1};
    l.items.push_back({sheet, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(0, 0, 0, 4.0f / sheet->width, 10.5f / sheet->height), {0.9f, 0.8f, 1, 1}});
    for (int k = 0; k < 4; ++k)
      l.items.push_back({chip, "", 0, TextLabel::Align::Center, false,
                         Affine2D::trs(-1.3f + k * 0.9f, 1.1f - k * 1.7f, 90.0f * k, 0.83f / chip->width, 0.83f / chip->width),
                         {1, 0.6f + 0.1f * k, 1, 1}});
    return l;
  }
};

TEST(SdlRendererCaches, AStillScreenLooksTheSameEveryFrame) {
  Screen s;
  Canvas c;
  const auto first = c.draw(s.list());
  EXPECT_TRUE(c.draw(s.list()) == first);  // makes the backdrop
  EXPECT_TRUE(c.draw(s.list()) == first);  // draws from it
}

TEST(SdlRendererCaches, APictureTurnedAtAnAngleStillBlendsAfterItsStraightCopyWasMade) {
  Screen s;
  DrawList both;
  both.screenWidth = kW;
  both.screenHeight = kH;
  both.camera.background = {0.1f, 0.2f, 0.9f, 1};
  both.items.push_back({s.chip, "", 0, TextLabel::Align::Center, false,
                        Affine2D::trs(-3, 4, 0, 1.0f / s.chip->width, 1.0f / s.chip->width), {1, 1, 1, 1}});
  both.items.push_back({s.chip, "", 0, TextLabel::Align::Center, false,
                        Affine2D::trs(0, 0, 20, 6.0f / s.chip->width, 6.0f / s.chip->width), {1, 1, 1, 1}});
  DrawList turnedOnly = both;
  turnedOnly.items.erase(turnedOnly.items.begin());
  Canvas a, b;
  const auto withStraight = a.draw(both), alone = b.draw(turnedOnly);
  // The half-transparent middle and the soft edge of the turned chip, as if drawn alone.
  const int centre = (kH / 2) * kW + kW / 2, margin = (kH / 2) * kW + kW / 2 - 28;
  EXPECT_EQ(withStraight[centre], alone[centre]);
  EXPECT_EQ(withStraight[margin], alone[margin]);
}

// A tile mid-turn is turned by SDL from a copy with its colour multiplied in: its middle shows
// the same colour as when it stands straight (within SDL's rounding of the two blends).
TEST(SdlRendererCaches, APictureTurnedAtAnAngleShowsItsColour) {
  Screen s;
  const Color tints[] = {{1, 1, 1, 1}, {0.3f, 0.9f, 0.5f, 1}, {1, 0.5f, 0.2f, 0.6f}};
  for (const Color& tint : tints) {
    auto at = [&](float degrees) {
      DrawList l;
      l.screenWidth = kW;
      l.screenHeight = kH;
      l.camera.background = {0.1f, 0.2f, 0.9f, 1};
      l.items.push_back({s.sheet, "", 0, TextLabel::Align::Center, false,
                         Affine2D::trs(0, 0, degrees, 4.0f / s.sheet->width, 4.0f / s.sheet->height), tint});
      Canvas c;
      return c.draw(l);
    };
    const auto straight = at(0), turned = at(30);
    // A point in the upper half of the picture, in both.
    const int p = (kH / 2 - 12) * kW + kW / 2;
    for (int shift : {0, 8, 16})
      EXPECT_NEAR(int((turned[p] >> shift) & 255), int((straight[p] >> shift) & 255), 2)
          << "tint " << tint.r << "," << tint.g << "," << tint.b << "," << tint.a << " channel " << shift;
  }
}

// Beneath an opaque flat sheet over the whole screen (a fade at its darkest) nothing is drawn;
// whatever that sheet does not hide must still show.
TEST(SdlRendererCaches, OnlyWhatAnOpaqueSheetHidesWhollyIsLeftUndrawn) {
  struct Case {
    const char* what;
    float alpha, shiftX;  // the sheet's opacity, and how far it is moved right (units)
    bool hidesAll;
  };
  const Case cases[] = {
      {"opaque over all", 1, 0, true},
      {"nearly opaque", 0.98f, 0, false},
      {"opaque, a strip at the left uncovered", 1, 4.5f, false},
  };
  for (const Case& k : cases) {
    Screen s;
    const Sprite* fade = s.sprites.addPng("fade", testing::flatPng(8, 8, 20, 30, 40));
    const DrawList beneath = s.list();
    DrawList l = beneath;
    l.items.push_back({fade, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(k.shiftX, 0, 0, 12.0f / fade->width, 12.0f / fade->height), {1, 1, 1, k.alpha}});
    DrawList sheetOnly = l;
    sheetOnly.items.erase(sheetOnly.items.begin(), sheetOnly.items.end() - 1);
    Canvas a, b, c;
    const auto got = a.draw(l), alone = b.draw(sheetOnly), under = c.draw(beneath);
    EXPECT_EQ(got == alone, k.hidesAll) << k.what;
    if (k.shiftX > 0) {  // the uncovered strip shows what lies beneath, as drawn without the sheet
      for (int y = 0; y < kH; ++y) EXPECT_EQ(got[y * kW + 15], under[y * kW + 15]) << k.what << " row " << y;
    }
  }
}

// A screen's first frame under its opaque fade is one fill: no picture beneath is read or
// made yet (its backdrop waits for the frame that shows it), so the first frame shows at once.
TEST(SdlRendererCaches, ANewScreensFirstFrameUnderItsCoverMakesNothingBeneath) {
  Screen s;
  const Sprite* fade = s.sprites.addPng("fade", testing::flatPng(8, 8, 0, 0, 0));
  DrawList l = s.list();
  l.scene = 1;  // a screen just loaded
  l.items.push_back({fade, "", 0, TextLabel::Align::Center, false,
                     Affine2D::trs(0, 0, 0, 12.0f / fade->width, 12.0f / fade->height), {1, 1, 1, 1}});
  Canvas c;
  c.draw(l);
  EXPECT_EQ(c.renderer->cachedTextures(), 1u);  // the fade's alone
  l.items.back().color.a = 0.5f;  // the fade begun: what it covered shows as a fresh draw has it
  Canvas fresh;
  EXPECT_TRUE(c.draw(l) == fresh.draw(l));
}

TEST(SdlRendererCaches, EveryChangeShowsAfterTheScreenStoodStill) {
  struct Case {
    const char* what;
    std::function<void(Screen&, DrawList&)> change;
  };
  const Case cases[] = {
      {"sheet tint", [](Screen&, DrawList& l) { l.items[0].color = {0.5f, 1, 0.7f, 1}; }},
      {"sheet moved", [](Screen&, DrawList& l) { l.items[0].world.tx += 0.35f; }},
      {"sheet see-through", [](Screen&, DrawList& l) { l.items[0].color.a = 0.5f; }},
      {"camera colour", [](Screen&, DrawList& l) { l.camera.background = {0.8f, 0.1f, 0.1f, 1}; }},
      {"camera moved", [](Screen&, DrawList& l) { l.camera.position.x = 0.4f; }},
      {"chip resized", [](Screen&, DrawList& l) { l.items[2].world = l.items[2].world * Affine2D::trs(0, 0, 0, 1.3f, 0.7f); }},
      {"chip turned a little", [](Screen&, DrawList& l) { l.items[3].world = l.items[3].world * Affine2D::trs(0, 0, 20, 1, 1); }},
      {"chip hidden", [](Screen&, DrawList& l) { l.items[1].color.a = 0; }},
      {"sheet picture replaced",
       [](Screen& s, DrawList&) { s.sprites.addPng("sheet", testing::flatPng(8, 8, 200, 30, 160)); }},
      {"chip picture replaced", [](Screen& s, DrawList&) { s.sprites.addPng("chip", chipPng(20)); }},
  };
  for (const Case& k : cases) {
    Screen s;
    Canvas reused;
    for (int i = 0; i < 3; ++i) reused.draw(s.list());
    DrawList changed = s.list();
    k.change(s, changed);
    Canvas fresh;
    EXPECT_TRUE(reused.draw(changed) == fresh.draw(changed)) << k.what;
  }
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A flat sheet (a fade or a dimming overlay) is filled rather than copied: it must look as
// the tinted, see-through picture would, to within one level of rounding.
TEST(SdlRendererCaches, AFlatSheetLooksAsItsTintedPictureWould) {
  SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(flat, nullptr, SDL_MapRGBA(flat->format, 200, 100, 50, 160));
  SpriteCatalog sprites;
  const Sprite* sheet = sprites.addPng("sheet", testing::twoTonePng(8, 8, {250, 240, 10, 255}, {10, 90, 30, 255}));
  const Sprite* overlay = sprites.addPng("overlay", testing::pngOf(SDL_DuplicateSurface(flat)));
  for (const float alpha : {1.0f, 0.6f, 0.1f}) {
    DrawList l;
    l.screenWidth = kW;
    l.screenHeight = kH;
    l.items.push_back({sheet, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(0, 0, 0, 6.0f / sheet->width, 10.5f / sheet->height), {1, 1, 1, 1}});
    DrawList beneath = l;
    l.items.push_back({overlay, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(0, 0, 0, 30.0f / overlay->width, 30.0f / overlay->height), {0.5f, 1, 0.8f, alpha}});
    Canvas filled, copied;
    const auto got = filled.draw(l);
    copied.draw(beneath);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(copied.sdl, flat);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, colorByte(0.5f), 255, colorByte(0.8f));
    SDL_SetTextureAlphaMod(tex, colorByte(alpha));
    SDL_RenderCopy(copied.sdl, tex, nullptr, nullptr);
    SDL_RenderFlush(copied.sdl);
    SDL_DestroyTexture(tex);
    const auto* want = static_cast<const Uint32*>(copied.surface->pixels);
    int worst = 0;
    for (int i = 0; i < kW * kH; ++i)
      for (int shift : {0, 8, 16}) worst = std::max(worst, std::abs(int((got[i] >> shift) & 255) - int((want[i] >> shift) & 255)));
    EXPECT_LE(worst, 1) << "alpha " << alpha;
  }
  SDL_FreeSurface(flat);
}

}  // namespace
}  // namespace bm

#include <filesystem>
#include <fstream>

namespace bm {
namespace {

// Pictures reduced to their size on screen are kept on disk for the next run: read back, or
// remade after the entry was damaged, they draw exactly as the decoded picture does.
TEST(SdlRendererCaches, APictureReadBackFromThePictureCacheDrawsAsTheDecodedOne) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bm-pictures-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "art");
  {
    const auto png = testing::twoTonePng(64, 128, {250, 240, 10, 255}, {10, 90, 30, 255});
    std::ofstream(dir / "art" / "big.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
  }
  const Sprite big{"big", 6, 12, "art/big.png", nullptr};
  DrawList l;
  l.screenWidth = kW;
  l.screenHeight = kH;
  l.items.push_back({&big, "", 0, TextLabel::Align::Center, false, Affine2D::trs(0.3f, -0.2f, 0, 0.12f, 0.12f), {1, 0.7f, 1, 1}});
  std::vector<std::string> logged;
  auto drawWith = [&](bool cached) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<Uint32> out;
    {
      SdlRenderer r(sdl, dir.string(), [&](const std::string& line) { logged.push_back(line); });
      if (cached) r.setPictureCache((dir / "pictures").string());
      r.draw(l);
      SDL_RenderFlush(sdl);
      const auto* p = static_cast<const Uint32*>(surface->pixels);
      out.assign(p, p + kW * kH);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return out;
  };
  const auto decoded = drawWith(false);
  EXPECT_TRUE(drawWith(true) == decoded);  // stores the reduced copy
  ASSERT_FALSE(fs::is_empty(dir / "pictures"));
  EXPECT_TRUE(drawWith(true) == decoded);  // reads it back
  for (const auto& e : fs::directory_iterator(dir / "pictures")) fs::resize_file(e.path(), 100);
  EXPECT_TRUE(drawWith(true) == decoded);  // a damaged entry is made again
  // Flipped bytes among the pixels (the header sound): the checksum tells, once.
  for (const auto& e : fs::directory_iterator(dir / "pictures")) {
    std::fstream f(e.path(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(std::streamoff(fs::file_size(e.path()) / 2));
    f.write("\x5a\xa5\x5a\xa5", 4);
  }
  logged.clear();
  EXPECT_TRUE(drawWith(true) == decoded);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("is damaged; making it again"), std::string::npos) << logged[0];
  EXPECT_TRUE(drawWith(true) == decoded);  // made again
  EXPECT_EQ(logged.size(), 1u);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// One cache entry per picture, drawn at several sizes in turn: a finer copy serves the smaller
// sizes by halving it on, and a coarser one is replaced by the finer decode; every draw
// matches the decoded picture's.
TEST(SdlRendererCaches, OneCachedCopyServesEverySizeItIsDrawnAt) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("bm-sizes-" + std::to_string(::getpid()));
  const auto png = testing::twoTonePng(64, 128, {250, 240, 10, 255}, {10, 90, 30, 255});
  const Sprite big{"big", 6, 12, "art/big.png", nullptr};
  auto drawAt = [&](float scale, bool cached) {
    DrawList l;
    l.screenWidth = kW;
    l.screenHeight = kH;
    l.items.push_back({&big, "", 0, TextLabel::Align::Center, false, Affine2D::trs(0.3f, -0.2f, 0, scale, scale),
                       {1, 0.7f, 1, 1}});
    Canvas c;
    c.renderer = std::make_unique<SdlRenderer>(c.sdl, dir.string(), nullptr);
    if (cached) c.renderer->setPictureCache((dir / "pictures").string());
    return c.draw(l);
  };
  const float full = 0.16f, quarter = 0.04f;  // the picture at its size, and at a quarter of it
  const std::vector<std::vector<float>> orders = {{full, quarter, full}, {quarter, full, quarter}};
  for (const auto& order : orders) {
    fs::remove_all(dir);
    fs::create_directories(dir / "art");
    std::ofstream(dir / "art" / "big.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    for (std::size_t i = 0; i < order.size(); ++i)
      EXPECT_TRUE(drawAt(order[i], true) == drawAt(order[i], false)) << "order " << order[0] << ", draw " << i;
  }
  fs::remove_all(dir);
}

// The pictures of a screen left behind are freed after a while; those on screen stay, and a
// picture freed and shown again looks as it did.
TEST(SdlRendererCaches, PicturesOutOfSightAreFreedAndComeBackTheSame) {
  Screen s;
  Canvas c;
  const DrawList both = s.list();
  DrawList sheetOnly = both;
  sheetOnly.items.resize(1);
  c.draw(both);
  EXPECT_EQ(c.renderer->cachedTextures(), 2u);
  for (int k = 0; k < 400; ++k) c.draw(sheetOnly);
  EXPECT_EQ(c.renderer->cachedTextures(), 1u);  // the chip's pictures went, the sheet's stayed
  Canvas fresh;
  EXPECT_TRUE(c.draw(both) == fresh.draw(both));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A picture stored without an alpha channel (24-bit) draws exactly as its opaque 32-bit twin:
// each channel in its place, whichever way the decoded pixels are widened.
TEST(SdlRendererCaches, APictureWithoutAlphaDrawsAsItsOpaqueTwin) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 24, SDL_PIXELFORMAT_RGB24);
  SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, 16, 8, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) {
      const Uint8 r = Uint8(x * 16), g = Uint8(y * 32), b = Uint8(255 - x * 8);
      Uint8* p = static_cast<Uint8*>(rgb->pixels) + y * rgb->pitch + x * 3;
      p[0] = r, p[1] = g, p[2] = b;
      static_cast<Uint32*>(rgba->pixels)[y * rgba->pitch / 4 + x] = SDL_MapRGBA(rgba->format, r, g, b, 255);
    }
  SpriteCatalog sprites;
  const Sprite* without = sprites.addPng("without", testing::pngOf(rgb));
  const Sprite* with = sprites.addPng("with", testing::pngOf(rgba));
  auto covering = [](const Sprite* s) {
    DrawList l;
    l.screenWidth = kW;
    l.screenHeight = kH;
    l.items.push_back({s, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(0, 0, 0, 6.0f / s->width, 11.0f / s->height), {1, 1, 1, 1}});
    return l;
  };
  Canvas a, b;
  EXPECT_TRUE(a.draw(covering(without)) == b.draw(covering(with)));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A screen left behind stands still and draws nothing more: its pictures and texts go with
// the first draw of the next screen, not after some hundred draws.
TEST(SdlRendererCaches, TheFirstDrawOfANewScreenFreesWhatOnlyTheOneLeftShowed) {
  Screen s;
  Canvas c;
  DrawList menu = s.list();
  DrawItem label;
  label.text = "Play";
  label.textSize = 0.8f;
  label.world = Affine2D::trs(0, 2, 0, 1, 1);
  menu.items.push_back(label);
  menu.scene = 1;
  c.draw(menu);
  ASSERT_EQ(c.renderer->cachedTextures(), 2u);
  ASSERT_EQ(c.renderer->cachedTexts(), 1u);

  DrawList same = menu;  // more draws of the same screen keep everything
  same.items.resize(1);
  c.draw(same);
  EXPECT_EQ(c.renderer->cachedTextures(), 2u);
  EXPECT_EQ(c.renderer->cachedTexts(), 1u);

  DrawList next = same;  // the sheet is shared by both screens, the chip and label are not
  next.scene = 2;
  c.draw(next);
  EXPECT_EQ(c.renderer->cachedTextures(), 1u);
  EXPECT_EQ(c.renderer->cachedTexts(), 0u);
  menu.scene = 3;
  Canvas fresh;
  EXPECT_TRUE(c.draw(menu) == fresh.draw(menu));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// A screen fading in from black: its sheets are drawn once into the backdrop and their
// screen-size pictures given up, and nothing draws them again while the fade goes on.
TEST(SdlRendererCaches, TheSheetsOfAScreenFadingInAreHeldOnlyInItsBackdrop) {
  Screen s;
  Canvas c;
  const Sprite* black = s.sprites.addPng("black", testing::twoTonePng(4, 4, {0, 0, 0, 255}, {0, 0, 0, 255}));
  auto fading = [&](float alpha) {
    DrawList l = s.list();
    l.items[0].world = Affine2D::trs(0, 0, 0, 30.0f / s.sheet->width, 30.0f / s.sheet->height);  // all of the screen
    l.items.push_back({black, "", 0, TextLabel::Align::Center, false,
                       Affine2D::trs(0, 0, 0, 30.0f / black->width, 30.0f / black->height), {1, 1, 1, alpha}});
    return l;
  };
  for (float alpha : {1.0f, 0.8f, 0.6f, 0.4f}) {
    c.draw(fading(alpha));
    EXPECT_FALSE(c.renderer->holdsPictures(s.sheet)) << "alpha " << alpha;
  }
  EXPECT_TRUE(c.renderer->holdsPictures(s.chip));
  Canvas fresh;
  EXPECT_TRUE(c.draw(fading(0.4f)) == fresh.draw(fading(0.4f)));
}

}  // namespace
}  // namespace bm

namespace bm {
namespace {

// Labels wholly off screen (another page of level buttons) are not rendered; one that reaches
// onto the screen is, and draws as it would with no labels beside it.
TEST(SdlRendererCaches, OnlyLabelsThatReachTheScreenAreRendered) {
  struct Case {
    float x;  // the label's centre, in world units (the screen is about 5 wide)
    std::size_t rendered;
  };
  const Case cases[] = {{0, 1}, {-3.2f, 1}, {40, 0}, {-40, 0}};
  for (const Case& k : cases) {
    DrawList l;
    l.screenWidth = kW;
    l.screenHeight = kH;
    DrawItem label;
    label.text = "Level 12";
    label.textSize = 0.8f;
    label.world = Affine2D::trs(k.x, 0, 0, 1, 1);
    l.items.push_back(label);
    Canvas c, alone;
    const auto drawn = c.draw(l);
    EXPECT_EQ(c.renderer->cachedTexts(), k.rendered) << "x " << k.x;
    DrawList far = l;
    far.items[0].world = Affine2D::trs(40, 0, 0, 1, 1);
    l.items.push_back(far.items[0]);
    EXPECT_TRUE(alone.draw(l) == drawn) << "x " << k.x;
  }
}

}  // namespace
}  // namespace bm
