/*
 * Fetches a version number from the configured server, then a bundle of links and pictures, and
 * shows them as up to three clickable icons. The constructor builds the addresses,
 * InitCrossPromotion starts the version request, and a positive answer starts DownloadAndCache,
 * which ends in showBundle. Both requests run as scene tasks that wait between frames, while the
 * bundle is read in a callback that fills a shared CpBundleContent. Most failures are logged and
 * leave the icons as they were. Pointer input is handled separately, as a press and release on the
 * same icon.
 */
#include "services/cross_promotion_controller.h"

#include <algorithm>
#include <charconv>

#include "platform/bundle_cache.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "platform/log_text.h"
#include "platform/server_address.h"
#include "platform/services.h"
#include "services/music_singleton.h"

namespace bm {

// Shared by the process, so it outlives the controller. 0 means no usable version is known and
// lets InitCrossPromotion ask again.
std::int32_t CrossPromotionController::cp_version = 0;

namespace {

constexpr const char* kVersionPath = "/vasterop/cpversion";
constexpr const char* kBundlePath = "/crosspromotion/vasterop/CrossPromotion";
constexpr float kIconPictureSize = 0.5f;  // world units the picture is fitted into, inside its plate
constexpr int kMaxIconPixels = 1024;      // wider or taller icon pictures are refused

void debugLog(const std::string& line) {
  if (auto* log = services().log) log->line(line);
}

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string trimmed(const std::string& s) {
  auto first = std::find_if_not(s.begin(), s.end(), isSpace);
  auto last = std::find_if_not(s.rbegin(), s.rend(), isSpace).base();
  // In text of nothing but spaces the forward search stops at the end and the backward one at the
  // beginning, so first < last fails and the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

}  // namespace

std::optional<std::string> crossPromotionBase(const std::string& server, std::string* why) {
  auto refuse = [&](std::string reason) -> std::optional<std::string> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  std::string base = trimmed(server);
  if (base.empty()) return refuse("no cross-promotion server is configured");
  // A bare host name gets https. Trailing slashes are then dropped, because the paths appended
  // later begin with one.
  if (base.find("://") == std::string::npos) base = "https://" + base;
  while (!base.empty() && base.back() == '/') base.pop_back();
  const auto address = parseServerAddress(base);
  if (!address) return refuse("the cross-promotion server " + server + " has no usable host");
  if (address->scheme == "https") return base;
  if (address->scheme == "http") {
    // Plain http is accepted only when the host is this machine itself.
    if (isLoopbackHost(address->host)) return base;
    return refuse("the cross-promotion server " + server + " uses plain http, which is allowed only on loopback");
  }
  return refuse("the cross-promotion server " + server + " must use https");
}

std::optional<std::int32_t> parseCpVersion(const std::string& body) {
  const std::string text = trimmed(body);
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars takes a minus but no plus, so one plus is skipped by hand. A second sign is refused
  // here, or "+-5" would read as -5.
  if (first != last && *first == '+') {
    ++first;
    if (first != last && (*first == '+' || *first == '-')) return std::nullopt;
  }
  std::int32_t value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // The whole text must be a number that fits: "12a" stops early and "3000000000" is out of range,
  // and both are refused.
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

CpLinks splitCpLinks(const std::string& text, std::size_t keep) {
  auto first = std::find_if_not(text.begin(), text.end(), isSpace);
  auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
  CpLinks out;
  // Blank text counts as one empty link, not as none.
  if (first >= last) {
    out.count = 1;
    if (keep > 0) out.first.emplace_back();
    return out;
  }
  const std::string_view t(&*first, static_cast<std::size_t>(last - first));
  std::size_t pos = 0;
  for (;;) {
    // Each separator ends a link, so two in a row give an empty link between them. A carriage
    // return is no separator and stays on its link until readCpBundle trims it.
    const auto sep = t.find_first_of(" \t\n", pos);
    if (out.first.size() < keep) out.first.emplace_back(t.substr(pos, sep == std::string_view::npos ? std::string_view::npos : sep - pos));
    ++out.count;
    if (sep == std::string_view::npos) break;
    pos = sep + 1;
    // With keep 3, "a b c d" stores a, b and c with count 3; the rest "d" holds no separator and
    // adds one, giving 4. Long text thus costs no more stored strings than keep.
    if (out.first.size() == keep) {
      // The rest is only counted: one link more than the separators left.
      out.count += 1 + static_cast<std::size_t>(std::count_if(t.begin() + static_cast<std::ptrdiff_t>(pos), t.end(),
                                                              [](char c) { return c == ' ' || c == '\t' || c == '\n'; }));
      break;
    }
  }
  return out;
}

CrossPromotionController::CrossPromotionController() {
  std::string why;
  // When the server is refused, both addresses stay empty, and InitCrossPromotion takes an empty
  // one as switched off. A missing setting is not logged, a refused one is.
  if (auto base = crossPromotionBase(services().config.crossPromotionServer, &why)) {
    CP_VERSION_URL = *base + kVersionPath;
    const std::string ext = services().bundles ? services().bundles->extension() : std::string(".zip");
    BUNDLE_URL = *base + kBundlePath + ext;
  } else if (!services().config.crossPromotionServer.empty()) {
    debugLog("Cross-promotion is off: " + why);
  }
}

void CrossPromotionController::start() {
  // These resting scales are what a release restores, so they must be taken before a press changes
  // an icon.
  if (icon1) iconScl1 = icon1->transform().localScale();
  if (icon2) iconScl2 = icon2->transform().localScale();
  if (icon3) iconScl3 = icon3->transform().localScale();
}

void CrossPromotionController::update() {
  // With hostedInput set, handleInput is left to another caller, so that one press is not handled
  // twice.
  if (!hostedInput) handleInput(engine().input());
}

void CrossPromotionController::handleInput(const Input& in) {
  if (in.pointerDown) {
    const Vec3 world = engine().screenToWorld(in.pointerScreen);
    // The first object with a collider takes the press; those after it in the list are not scaled.
    for (SceneObject* hit : scene().overlapPoint({world.x, world.y, 0})) {
      if (!hit->collider()) continue;
      selectedObj = hit;
      hit->transform().setLocalScale(hit->transform().localScale() * kPressFactor);
      break;
    }
  } else if (in.pointerUp) {
    // Scales go back before the hit test, so the release is tested against the icons at their
    // resting size.
    if (icon1) icon1->transform().setLocalScale(iconScl1);
    if (icon2) icon2->transform().setLocalScale(iconScl2);
    if (icon3) icon3->transform().setLocalScale(iconScl3);
    const Vec3 world = engine().screenToWorld(in.pointerScreen);
    for (SceneObject* hit : scene().overlapPoint({world.x, world.y, 0})) {
      // A click needs the release over the object that was pressed; sliding off an icon before
      // letting go cancels it.
      if (!hit->collider() || hit != selectedObj) continue;
      if (hit == icon1) onIcon1Click();
      else if (hit == icon2) onIcon2Click();
      else if (hit == icon3) onIcon3Click();
      else continue;
      break;
    }
  }
}

void CrossPromotionController::onIconClick(const std::optional<std::string>& url) {
  MusicSingleton::PlayClickSound();
  // No url is set until a bundle has been shown; until then a click only makes its sound.
  if (url && services().url) services().url->open(*url);
}

void CrossPromotionController::InitCrossPromotion() {
  if (cp_version != 0) return;
  if (CP_VERSION_URL.empty() || !services().http) return;
  scene().start(RequestCPVersion(this, services().http->get(CP_VERSION_URL)));
}

Task CrossPromotionController::RequestCPVersion(CrossPromotionController* self, PendingPtr<HttpResult> request) {
  // The frame owns `request`; the condition only looks at it (GCC destroys temporaries of a
  // co_await expression twice, so they must hold nothing that owns).
  Pending<HttpResult>* waiting = request.get();
  co_await until([waiting] { return waiting->done(); });
  const HttpResult& r = request->result();
  if (r.error) {
    debugLog("Cross-promotion version request failed: " + *r.error);
    co_return;
  }
  debugLog("Cross-promotion version request answered: " + escapedForLog(r.body));
  // A blank answer leaves the version as it was, while an unreadable one sets it to 0. "7" goes on
  // to the download; "-2" is stored but downloads nothing, and being other than 0 it also stops
  // later requests.
  if (trimmed(r.body).empty()) co_return;
  const auto version = parseCpVersion(r.body);
  if (!version) {
    cp_version = 0;
    co_return;
  }
  cp_version = *version;
  if (cp_version > 0) self->scene().start(DownloadAndCache(self, cp_version));
}

// What the icons need of a bundle, read on the cache's thread.
struct CpBundleContent {
  // Tells a bundle without the url text, which is reported as an error, from one whose text is
  // blank.
  bool hasText = false;
  // Counts all links in the text, beyond the three kept, since showBundle arranges the icons by
  // it.
  std::size_t linkCount = 0;
  std::vector<std::string> links;  // the first three, trimmed
  std::shared_ptr<const std::vector<std::uint8_t>> pictures[3];
  std::vector<std::string> notes;  // for the log, written on the main thread
};

namespace {

void readCpBundle(Bundle& bundle, CpBundleContent& out) {
  out = {};
  const auto text = bundle.loadText("url");
  if (!text) return;
  out.hasText = true;
  CpLinks links = splitCpLinks(*text, 3);
  out.linkCount = links.count;
  for (std::size_t k = 0; k < links.first.size(); ++k) {
    out.links.push_back(trimmed(links.first[k]));
    const std::string icon = "icon_" + std::to_string(k + 1);
    auto bytes = bundle.loadPicture(icon);
    if (!bytes) continue;
    // A small file can claim a huge picture that would take gigabytes to decode.
    const auto size = pngSize(*bytes);
    // 1024 by 1024 passes; 1025 by 8 is refused and leaves its slot empty, but the link is kept,
    // so the icon still appears without a picture.
    if (size && (size->first > kMaxIconPixels || size->second > kMaxIconPixels))
      out.notes.push_back("Cross-promotion " + icon + " is " + std::to_string(size->first) + "x" +
                          std::to_string(size->second) + " pixels, more than " + std::to_string(kMaxIconPixels) +
                          ": not shown");
    else
      out.pictures[k] = std::move(bytes);
  }
}

}  // namespace

Task CrossPromotionController::DownloadAndCache(CrossPromotionController* self, int version) {
  BundleCache* cache = services().bundles;
  if (!cache) {
    debugLog("ERROR: no bundle cache on this device");
    co_return;
  }
  while (!cache->ready()) co_await nextFrame();
  // Shared between this task and the callback, so it stays valid for whichever lasts longer. It is
  // read here only after the request is done.
  auto content = std::make_shared<CpBundleContent>();
  auto pending = cache->load(self->BUNDLE_URL, static_cast<std::uint32_t>(version),
                             [content](Bundle& bundle) { readCpBundle(bundle, *content); });
  Pending<BundleResult>* waiting = pending.get();
  co_await until([waiting] { return waiting->done(); });
  const BundleResult& r = pending->result();
  for (const std::string& note : r.notes) debugLog("Cross-promotion: " + note);
  if (r.error) {
    debugLog("ERROR: " + *r.error);
    co_return;
  }
  for (const std::string& note : content->notes) debugLog(note);
  if (!content->hasText) {
    debugLog("ERROR: the cross-promotion bundle holds no url text");
    co_return;
  }
  self->showBundle(*content);
}

void CrossPromotionController::showBundle(CpBundleContent& content) {
  const std::size_t n = content.linkCount;
  SceneObject* icons[3] = {icon1, icon2, icon3};
  SceneObject* pictures[3] = {sprite1, sprite2, sprite3};
  std::optional<std::string>* urls[3] = {&iconUrl1, &iconUrl2, &iconUrl3};
  for (std::size_t k = 0; k < 3 && k < content.links.size(); ++k) {
    *urls[k] = content.links[k];
    const Sprite* picture = nullptr;
    if (auto& bytes = content.pictures[k])
      picture = engine().sprites().addPng("cp_icon_" + std::to_string(k + 1), std::move(bytes));
    if (SceneObject* p = pictures[k]) {
      SpriteRenderer& r = p->sprite() ? *p->sprite() : p->addSprite(nullptr);
      r.sprite = picture;
      if (picture && picture->width > 0 && picture->height > 0) {
        // The longer side becomes 0.5 units: a picture of 2 by 1 gets 0.25 and shows as 0.5 by
        // 0.25.
        const float fit = kIconPictureSize / std::max(picture->width, picture->height);
        p->transform().setLocalScale({fit, fit, 1});
      }
    }
    if (icons[k]) icons[k]->setActive(true);
  }
  auto setX = [](SceneObject* o, float x) {
    if (!o) return;
    Vec3 p = o->transform().localPosition();
    p.x = x;
    o->transform().setLocalPosition(p);
  };
  // One or two icons are moved to their own x positions; with three or more links they stay where
  // the screen put them.
  if (n == 2) {
    setX(icon1, 0.705f);
    setX(icon2, 1.547f);
  } else if (n == 1) {
    setX(icon1, 0.894f);
  }
  // The group is switched on last, when links, pictures and positions are already set.
  if (n >= 1 && crossPromotionObj) crossPromotionObj->setActive(true);
}

}  // namespace bm
