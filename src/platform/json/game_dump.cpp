#include "platform/json/game_dump.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"

namespace bm {

using nlohmann::ordered_json;

// 1.23456 becomes 12345.6, rounds to 12346 and gives 1.2346. -0.00001 rounds to negative zero,
// which equals 0.0 and so is replaced by plain zero.
double roundForDump(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

namespace {
ordered_json vec(Vec3 v) { return ordered_json::array({roundForDump(v.x), roundForDump(v.y), roundForDump(v.z)}); }
ordered_json color(Color c) {
  return ordered_json::array({roundForDump(c.r), roundForDump(c.g), roundForDump(c.b), roundForDump(c.a)});
}
// Length of the UTF-8 sequence starting at `p` (at most `left` bytes), 0 when it is not one.
std::size_t utf8Length(const unsigned char* p, std::size_t left) {
  const unsigned char c = p[0];
  std::size_t n = 0;
  unsigned lo = 0x80, hi = 0xbf;  // the range of the second byte
  if (c < 0x80) return 1;
  if (c >= 0xc2 && c <= 0xdf) n = 2;
  else if (c >= 0xe0 && c <= 0xef) n = 3, lo = c == 0xe0 ? 0xa0 : 0x80, hi = c == 0xed ? 0x9f : 0xbf;
  else if (c >= 0xf0 && c <= 0xf4) n = 4, lo = c == 0xf0 ? 0x90 : 0x80, hi = c == 0xf4 ? 0x8f : 0xbf;
  else return 0;
  if (left < n || p[1] < lo || p[1] > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (p[k] < 0x80 || p[k] > 0xbf) return 0;
  return n;
}

// Stored text as the dump can hold it: valid UTF-8 as it is, each stray byte as the text
// "\xNN" (JSON cannot carry it, and writing it used to end the run with exit code 1).
std::string dumpableText(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t k = 0;
  while (k < text.size() && utf8Length(p + k, text.size() - k) > 0) k += utf8Length(p + k, text.size() - k);
  if (k == text.size()) return text;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = text.substr(0, k);
  while (k < text.size()) {
    if (const std::size_t n = utf8Length(p + k, text.size() - k)) {
      out.append(text, k, n);
      k += n;
    } else {
      out += "\\x";
      out += kHex[p[k] >> 4];
      out += kHex[p[k] & 0xf];
      ++k;
    }
  }
  return out;
}
}  // namespace

ordered_json dumpObject(const SceneObject& obj, const Engine& engine) {
  const Transform& t = obj.transform();
  const SpriteRenderer* sr = obj.sprite();
  const TextLabel* label = obj.text();
  const Collider2D* col = obj.collider();
  ordered_json o;
  o["name"] = obj.name();
  o["active"] = obj.activeSelf();
  o["visible"] = obj.activeInHierarchy();
  o["position"] = vec(t.localPosition());
  o["world"] = vec(t.worldPosition());
  o["scale"] = vec(t.localScale());
  o["rotation"] = roundForDump(t.localRotation());
  o["sprite"] = sr && sr->sprite ? ordered_json(sr->sprite->name) : ordered_json(nullptr);
  o["color"] = sr ? color(sr->color) : ordered_json(nullptr);
  o["text"] = label ? ordered_json(dumpableText(label->text)) : ordered_json(nullptr);
  o["collider"] = col ? ordered_json(col->enabled) : ordered_json(nullptr);
  // Where the world centre shows on the screen, as `tap NAME` presses it; no scene, no camera.
  if (engine.currentSceneIndex() >= 0) {
    const Vec3 p = engine.worldToScreen(t.worldPosition());
    o["screen"] = ordered_json::array({roundForDump(p.x), roundForDump(p.y)});
  } else {
    o["screen"] = nullptr;
  }
  return o;
}

ordered_json dumpPrefs(const PreferenceStore& prefs) {
  // The entries come sorted and each key once, so they are appended as they are: assigning
  // by key searches the ordered object from its start, which made the dump quadratic (two
  // million keys ran for minutes).
  ordered_json out = ordered_json::object();
  auto& members = static_cast<std::vector<std::pair<const std::string, ordered_json>>&>(
      out.get_ref<ordered_json::object_t&>());
  const auto entries = prefs.entries();
  members.reserve(entries.size());
  for (const auto& [key, value] : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&value)) members.emplace_back(dumpableText(key), *i);
    else members.emplace_back(dumpableText(key), dumpableText(std::get<std::string>(value)));
  }
  return out;
}

ordered_json dumpGame(const Engine& engine, long frame, double time, const PreferenceStore& prefs,
                      const ordered_json& calls) {
  ordered_json d;
  d["scene"] = engine.currentSceneIndex();
  d["frame"] = frame;
  d["time"] = roundForDump(time);
  ordered_json objects = ordered_json::array();
  for (const SceneObject* obj : engine.allObjects()) objects.push_back(dumpObject(*obj, engine));
  d["objects"] = std::move(objects);
  d["prefs"] = dumpPrefs(prefs);
  d["calls"] = calls;
  return d;
}

}  // namespace bm
