/*
 * Pairs up equal items of two draw lists and turns what is left over into a few disjoint
 * rectangles to redraw. A hash finds candidates and equality confirms them; unpaired items on
 * either side add their bounds, which are clipped to the screen and then united. A changed order
 * or a large area ends in a whole redraw instead.
 */
#include "platform/sdl/changed_regions.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace bm {

namespace {

std::size_t mix(std::size_t h, std::size_t v) { return h ^ (v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2)); }
// Takes the bit pattern, so 0.0 and -0.0 hash differently; an item differing in just that is
// redrawn, which costs time but no correctness.
std::size_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Only narrows the search: what is left out here, such as the bounds, is still compared by
// DrawnItem's equality.
std::size_t hashOf(const DrawnItem& d) {
  const DrawItem& it = d.item;
  std::size_t h = std::hash<const void*>{}(it.sprite);
  h = mix(h, std::hash<const void*>{}(d.picture));
  h = mix(h, std::hash<std::string_view>{}(it.text));
  for (float f : {it.world.a, it.world.b, it.world.c, it.world.d, it.world.tx, it.world.ty, it.color.r, it.color.g,
                  it.color.b, it.color.a, it.textSize})
    h = mix(h, bits(f));
  return h;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Unites overlapping rectangles until none overlap; past `maxCount` everything becomes one.
std::vector<PixelRect> disjoint(std::vector<PixelRect> rects, std::size_t maxCount) {
  // Starts over after each merge, since a united rectangle can reach one that was clear before:
  // (0,0,10,10) and (5,5,20,20) become (0,0,20,20), which now overlaps (15,0,18,3). Each merge
  // removes a rectangle, so the loop ends.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (rects[i].overlaps(rects[j])) {
          rects[i] = unite(rects[i], rects[j]);
          rects.erase(rects.begin() + long(j));
          merged = true;
          break;
        }
  }
  if (rects.size() > maxCount) {
    PixelRect all = rects.front();
    for (const PixelRect& r : rects) all = unite(all, r);
    rects.assign(1, all);
  }
  return rects;
}

}  // namespace

Changes changedRegions(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, int screenW,
                       int screenH, double wholeShare) {
  Changes out;
  // A multimap, because a list may hold equal items; erasing each match pairs an old item with one
  // new item at most.
  std::unordered_multimap<std::size_t, std::size_t> unmatched;  // hash -> index in `before`
  unmatched.reserve(before.size());
  for (std::size_t i = 0; i < before.size(); ++i) unmatched.emplace(hashOf(before[i]), i);

  std::vector<PixelRect> rects;
  std::vector<bool> kept(before.size(), false);
  // Kept indexes must rise: old A, B drawn as B, A gives 1, then 0, and so a whole redraw.
  long lastKept = -1;
  for (const DrawnItem& d : after) {
    auto [from, to] = unmatched.equal_range(hashOf(d));
    auto same = std::find_if(from, to, [&](const auto& e) { return before[e.second] == d; });
    if (same == to) {
      rects.push_back(d.bounds);
      continue;
    }
    // Read before the erase, which invalidates the iterator.
    const long index = long(same->second);
    unmatched.erase(same);
    // An unchanged item now drawn before one it used to follow: overlaps may have swapped.
    if (index < lastKept) return {true, {}};
    lastKept = index;
    kept[std::size_t(index)] = true;
  }
  // Old items without a partner have moved, changed or gone, so the place they covered needs
  // repainting.
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) rects.push_back(before[i].bounds);

  const PixelRect screen{0, 0, screenW, screenH};
  std::vector<PixelRect> onScreen;
  for (PixelRect r : rects) {
    // Clipping first keeps off-screen parts from joining rectangles or counting towards the area.
    r = {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, screenW), std::min(r.y1, screenH)};
    if (!r.empty()) onScreen.push_back(r);
  }
  if (onScreen.empty()) return out;
  out.regions = disjoint(std::move(onScreen), 16);
  // The regions are disjoint, so no pixel is counted twice.
  long area = 0;
  for (const PixelRect& r : out.regions) area += r.area();
  if (double(area) > wholeShare * double(screen.area())) return {true, {}};
  return out;
}

}  // namespace bm
