#pragma once
// Up to three icons advertising other games, with pictures and links from the
// cross-promotion server: the server announces a version number, and the bundle of
// that version comes through the versioned bundle cache.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "platform/http_client.h"

namespace bm {

struct CpBundleContent;

class CrossPromotionController : public ComponentOf<CrossPromotionController> {
 public:
  // The version last read from the server in this process; 0: none yet.
  static std::int32_t cp_version;

  // The addresses come from the configured server (services().config.crossPromotionServer).
  CrossPromotionController();

  void start() override;
  void update() override;
  // Presses and releases on the icons. Set `hostedInput` when the screen hands the frame's
  // input over itself (the menu does, so that its focus ring's key presses reach the icons).
  void handleInput(const Input& in);
  bool hostedInput = false;

  // Asks the server for the version, unless one was read already in this process.
  void InitCrossPromotion();

  void onIcon1Click() { onIconClick(iconUrl1); }
  void onIcon2Click() { onIconClick(iconUrl2); }
  void onIcon3Click() { onIconClick(iconUrl3); }

  std::string CP_VERSION_URL;  // empty when no usable server is configured
  std::string BUNDLE_URL;

  SceneObject* crossPromotionObj = nullptr;
  SceneObject* icon1 = nullptr;
  SceneObject* icon2 = nullptr;
  SceneObject* icon3 = nullptr;
  SceneObject* sprite1 = nullptr;
  SceneObject* sprite2 = nullptr;
  SceneObject* sprite3 = nullptr;

  Vec3 iconScl1{1, 1, 1}, iconScl2{1, 1, 1}, iconScl3{1, 1, 1};
  std::optional<std::string> iconUrl1, iconUrl2, iconUrl3;
  SceneObject* selectedObj = nullptr;

  static constexpr float kPressFactor = 1.05f;

 private:
  static Task RequestCPVersion(CrossPromotionController* self, PendingPtr<HttpResult> request);
  static Task DownloadAndCache(CrossPromotionController* self, int version);
  void showBundle(CpBundleContent& content);
  void onIconClick(const std::optional<std::string>& url);
};

// The base address of a configured cross-promotion server: https when no scheme is
// given; plain http only for a loopback host, since the links it hands out are opened
// on the device. None (with the reason) when the setting is empty or refused.
std::optional<std::string> crossPromotionBase(const std::string& server, std::string* why = nullptr);

// The version answer as a 32-bit signed number: white space around it and a sign are
// accepted; none for anything else, a number out of range included.
std::optional<std::int32_t> parseCpVersion(const std::string& body);

// The entries of a "url" text: trimmed, then split at every space, tab and line feed,
// keeping empty entries. Only the first `keep` are made; all are counted.
struct CpLinks {
  std::vector<std::string> first;
  std::size_t count = 0;
};
CpLinks splitCpLinks(const std::string& text, std::size_t keep = static_cast<std::size_t>(-1));

}  // namespace bm
