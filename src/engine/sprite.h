#pragma once
// Sprites are named pictures with a size in world units. The engine only
// carries them around; a renderer turns them into textures.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bm {

struct Sprite {
  std::string name;
  float width = 1, height = 1;  // world units at local scale 1
  std::string file;             // PNG path relative to the assets folder; empty for a runtime image
  std::shared_ptr<const std::vector<std::uint8_t>> png;  // runtime image (a downloaded icon)
};

// The process's sprites: the shipped art (assets/art/sprites.json) and images
// added at run time. Pointers stay valid for the catalogue's life.
class SpriteCatalog {
 public:
  // Reads assetsDir/art/sprites.json:
  //   {"pixelsPerUnit": N, "sprites": {"name": {"file": "...", "w": px, "h": px}}}
  // "file" is relative to assetsDir; sizes become world units through pixelsPerUnit.
  // Returns false (and keeps what it had) when the file is missing or broken.
  bool loadManifest(const std::string& assetsDir, std::string* error = nullptr);
  const Sprite* find(std::string_view name) const;
  // Like find, but a missing name gives a visible placeholder sprite of that name, never null.
  const Sprite* get(std::string_view name);
  // Adds (or replaces the picture of) a runtime sprite from PNG bytes; its size comes from
  // the PNG header at the manifest's pixels per unit. Null when the bytes are not a PNG.
  const Sprite* addPng(std::string name, std::vector<std::uint8_t> png);
  const Sprite* addPng(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> png);
  void add(Sprite s);  // adds, or replaces in place the sprite of that name
  // Grows whenever a sprite is added or its picture replaced, so the engine redraws.
  std::uint64_t revision() const { return revision_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  const std::string& assetsDir() const { return assetsDir_; }

 private:
  std::deque<Sprite> sprites_;
  std::unordered_map<std::string, Sprite*> byName_;
  float pixelsPerUnit_ = 100;
  std::uint64_t revision_ = 0;
  std::string assetsDir_;
};

// Reads width and height from a PNG header; nullopt when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::vector<std::uint8_t>& bytes);

}  // namespace bm
