// Drawing only what changed: which regions a new draw list changes, and that redrawing only
// those gives the very pixels of a full redraw, frame by frame, across every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "navigation/navigation_world.h"
#include "support/screen_sizes.h"
#include "engine/sprite.h"
#include "platform/sdl/changed_regions.h"
#include "platform/sdl/sdl_renderer.h"

namespace bm {
namespace {

// Only the sprite, the x of the transform and the bounds are set; the rest keeps its defaults, so
// two chips differ only in what a case alters. The bounds do not follow from the transform here: a
// case that moves an item sets both.
DrawnItem chip(const Sprite* s, float x, PixelRect bounds) {
  DrawnItem d;
  d.item.sprite = s;
  d.item.world.tx = x;
  d.bounds = bounds;
  return d;
}

TEST(ChangedRegions, EachKindOfChangeGivesTheOldAndNewBoundsOnly) {
  const Sprite a{"a", 1, 1, "", nullptr}, b{"b", 1, 1, "", nullptr};
  // The three bounds lie apart, so a change to one item cannot hide in another's region.
  const std::vector<DrawnItem> before = {chip(&a, 0, {0, 0, 10, 10}), chip(&b, 5, {40, 40, 50, 50}),
                                         chip(&a, 9, {80, 0, 90, 10})};
  struct Case {
    const char* what;
    std::function<void(std::vector<DrawnItem>&)> change;
    bool whole;
    std::vector<PixelRect> regions;
  };
  // Worked on the 100 by 100 screen: "moved" goes from x 40..50 to 44..54, and as the two overlap,
  // one region 40..54 is expected instead of two. "over half the screen" adds 100 x 60 = 6000 of
  // 10000 pixels, so a whole redraw with an empty region list is expected. Regions are compared in
  // order: "off screen" lists the new bounds, clipped from 95..105 to 95..100, before the old
  // ones.
  const std::vector<Case> cases = {
      {"nothing", [](auto&) {}, false, {}},
      {"moved", [](auto& l) { l[1].item.world.tx = 6, l[1].bounds = {44, 40, 54, 50}; }, false, {{40, 40, 54, 50}}},
      {"recoloured", [](auto& l) { l[2].item.color.g = 0.5f; }, false, {{80, 0, 90, 10}}},
      {"picture replaced", [](auto& l) { l[0].picture = &l; }, false, {{0, 0, 10, 10}}},
      {"text changed", [](auto& l) { l[1].item.text = "x"; }, false, {{40, 40, 50, 50}}},
      {"removed", [](auto& l) { l.erase(l.begin()); }, false, {{0, 0, 10, 10}}},
      {"added on top", [&](auto& l) { l.push_back(chip(&b, 1, {20, 20, 30, 30})); }, false, {{20, 20, 30, 30}}},
      {"two apart", [](auto& l) { l[0].item.color.a = 0, l[2].item.color.a = 0; }, false,
       {{0, 0, 10, 10}, {80, 0, 90, 10}}},
      {"off screen", [](auto& l) { l[2].bounds = {95, -5, 105, 5}, l[2].item.world.tx = 10; }, false,
       {{95, 0, 100, 5}, {80, 0, 90, 10}}},
      {"unchanged items swapped", [](auto& l) { std::swap(l[0], l[1]); }, true, {}},
      {"over half the screen", [&](auto& l) { l.push_back(chip(&b, 2, {0, 0, 100, 60})); }, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<DrawnItem> after = before;
    c.change(after);
    const Changes got = changedRegions(before, after, 100, 100);
    EXPECT_EQ(got.whole, c.whole) << c.what;
    EXPECT_EQ(got.regions, c.regions) << c.what;
  }
}

// Two software renderers side by side: one redraws what changed, the other everything.
class SideBySide : public Renderer {
 public:
  // Both renderers load from the same folder and draw into surfaces of the same size and format,
  // so their pixels can be compared as plain numbers.
  SideBySide(int w, int h, const std::string& assets) : w_(w), h_(h) {
    for (int k = 0; k < 2; ++k) {
      surface_[k] = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
      sdl_[k] = SDL_CreateSoftwareRenderer(surface_[k]);
      renderer_[k] = std::make_unique<SdlRenderer>(sdl_[k], assets, nullptr);
    }
    // Index 1 becomes the reference that repaints in full; index 0 stays as constructed and is the
    // one under test.
    renderer_[1]->setChangedRegions(false);
  }
  // Each layer uses the one below it, so they go in reverse order of creation. The unique_ptr is
  // reset by hand because members are destroyed after this body, when the SDL renderer would
  // already be gone.
  ~SideBySide() override {
    for (int k = 0; k < 2; ++k) {
      renderer_[k].reset();
      SDL_DestroyRenderer(sdl_[k]);
      SDL_FreeSurface(surface_[k]);
    }
  }
  void draw(const DrawList& list) override {
    for (int k = 0; k < 2; ++k) {
      renderer_[k]->draw(list);
      // SDL may queue drawing commands; the flush puts them into the surface before its pixels are
      // read below.
      SDL_RenderFlush(sdl_[k]);
    }
    ++frames;
    const bool whole = renderer_[0]->drewWhole();
    if (!whole) ++partial;
    const auto* a = static_cast<const Uint32*>(surface_[0]->pixels);
    const auto* b = static_cast<const Uint32*>(surface_[1]->pixels);
    long differ = 0, unreported = 0;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        // Rows of 32-bit pixels carry no padding here, so row y starts at y * w_.
        const long i = long(y) * w_ + x;
        differ += a[i] != b[i];
        // What a window would hand over: a changed pixel outside every region stays stale.
        if (!whole && a[i] != last_[i]) {
          const auto& rs = renderer_[0]->regions();
          unreported += std::none_of(rs.begin(), rs.end(), [&](const PixelRect& r) {
            return x >= r.x0 && x < r.x1 && y >= r.y0 && y < r.y1;
          });
        }
      }
    // The baseline for the next frame, taken after whole redraws too, so that a following partial
    // frame is compared with what was really shown.
    last_.assign(a, a + long(w_) * h_);
    // Keeps the first bad frame for either count. The frame number counts from 1, as it was raised
    // above.
    if ((differ > 0 || unreported > 0) && firstDiffer.empty())
      firstDiffer = where + " (frame " + std::to_string(frames) + ")";
    differing += differ;
    outsideRegions += unreported;
  }
  std::string where;
  int frames = 0, partial = 0;
  long differing = 0, outsideRegions = 0;
  std::string firstDiffer;

 private:
  int w_, h_;
  SDL_Surface* surface_[2]{};
  SDL_Renderer* sdl_[2]{};
  std::unique_ptr<SdlRenderer> renderer_[2];
  // Its initialiser reads w_ and h_, which must stay declared above it: members are initialised in
  // declaration order.
  std::vector<Uint32> last_ = std::vector<Uint32>(std::size_t(w_) * std::size_t(h_));
};

// On a phone, and letterboxed in a tall window: there the regions are the window's pixels,
// which is what a window hands over.
class WalkRedraw : public ::testing::TestWithParam<testing::ScreenSize> {};

// The probe takes the place of the engine's renderer and compares pixels on each draw, so the
// steps need no checks of their own. The share of partial frames is checked as well, since a
// renderer that redrew everything would pass the pixel checks without testing regions: of 200
// frames, more than 40 must be partial.
TEST_P(WalkRedraw, EveryFrameOfAWalkThroughEveryScreenMatchesAFullRedraw) {
  const auto [w, h] = GetParam();
  testing::NavigationWorld t;
  t.start([](PreferenceStore& p) { p.setInt("com.DefaultCompany.Brindlemoor.tutorial", 1); }, w, h);
  SideBySide probe(w, h, t.g().services().paths.assetsDir);
  t.g().engine().setRenderer(&probe);
  struct Step {
    const char* where;
    std::function<void()> act;
  };
  // Each step starts on the screen that the one before it left, so their order matters.
  const Step walk[] = {
      {"menu", [&] { t.g().wait(0.5); }},
      {"menu: music off and on", [&] { t.tapAndSettle("musicBt"), t.tapAndSettle("musicBt"); }},
      {"menu -> packs", [&] { t.tapAndSettle("playBt"); }},
      {"packs -> chooser", [&] { t.tapAndSettle("pack5"); }},
      {"chooser -> game", [&] { t.tapAndSettle("buttons[0]"); }},
      {"game: a pipe turned twice", [&] { for (int k = 0; k < 2; ++k) t.g().tap("tiles[0,1]"), t.g().wait(0.3); }},
      {"game: menu dialog open and closed", [&] { t.tapAndSettle("menuBt"), t.backAndSettle(); }},
      {"game: solved", [&] { t.g().tap("tiles[0,2]"), t.g().wait(0.3), t.g().tap("tiles[0,2]"), t.g().wait(3); }},
      {"game: on to the next level", [&] { t.tapAndSettle("continueText"); }},
      {"game: leave? yes -> chooser", [&] { t.backAndSettle(), t.tapAndSettle("yesBt"); }},
      {"chooser -> packs", [&] { t.backAndSettle(); }},
      {"packs -> menu", [&] { t.backAndSettle(); }},
      {"menu -> tutorial", [&] { t.tapAndSettle("HelpBt"); }},
      {"tutorial: turns", [&] { t.g().tap("tile1"), t.g().wait(0.3), t.g().tap("tile2"), t.g().wait(0.3); }},
      {"tutorial -> menu", [&] { t.backAndSettle(); }},
  };
  for (const Step& s : walk) {
    // Set before the step acts, because the frames it names are drawn while it runs.
    probe.where = s.where;
    s.act();
  }
  EXPECT_EQ(probe.differing, 0) << "first in " << probe.firstDiffer;
  EXPECT_EQ(probe.outsideRegions, 0) << "first in " << probe.firstDiffer;
  // Fades redraw everything; turns, presses and labels only their part.
  EXPECT_GT(probe.partial, probe.frames / 5) << probe.partial << " of " << probe.frames;
  EXPECT_EQ(t.scene(), kMenuScene);
  // The probe is declared after the world and is destroyed before it, so the engine must let go of
  // the pointer here.
  t.g().engine().setRenderer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ChangedRegions, WalkRedraw,
                         ::testing::Values(std::pair{540, 960}, std::pair{540, 1200}),
                         testing::screenSizeName);

}  // namespace
}  // namespace bm
