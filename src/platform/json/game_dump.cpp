#include "platform/json/game_dump.h"

#include <cmath>

#include "engine/sprite.h"

namespace bm {

using nlohmann::ordered_json;

double roundForDump(double v) {
  const double r = std::round(v * 10000.0) / 10000.0;
  return r == 0.0 ? 0.0 : r;  // no "-0"
}

namespace {
ordered_json vec(Vec3 v) { return ordered_json::array({roundForDump(v.x), roundForDump(v.y), roundForDump(v.z)}); }
ordered_json color(Color c) {
  return ordered_json::array({roundForDump(c.r), roundForDump(c.g), roundForDump(c.b), roundForDump(c.a)});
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
  o["text"] = label ? ordered_json(label->text) : ordered_json(nullptr);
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
  ordered_json out = ordered_json::object();
  for (const auto& [key, value] : prefs.entries())
    std::visit([&, &k = key](const auto& v) { out[k] = v; }, value);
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
