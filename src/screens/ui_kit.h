#pragma once
// Layout helpers so that every screen builds its buttons, labels, dialogs and fade
// overlay the same way. World units: the camera shows 2 x orthographic size (10) units
// of height; the width follows the window.
#include <string>
#include <string_view>

#include "engine/fade_animator.h"
#include "engine/math.h"
#include "engine/scene.h"

namespace bm::ui {

// Sorting orders, back to front.
inline constexpr int kOrderBackground = -100;
inline constexpr int kOrderBoard = 0;
inline constexpr int kOrderHud = 100;
inline constexpr int kOrderDim = 200;      // the dimming sheet behind a dialog
inline constexpr int kOrderDialog = 210;   // dialog panels
inline constexpr int kOrderDialogUi = 220; // their buttons and labels
inline constexpr int kOrderFade = 10000;   // the fade overlay, above everything

inline constexpr float kButtonSize = 1.0f;    // round buttons: thumb-sized
inline constexpr float kTextSize = 0.4f;      // ordinary labels
inline constexpr float kSmallTextSize = 0.34f;

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kInk = Color::bytes(40, 48, 56);  // dark text on pale backgrounds

// The world width and height the camera shows, and the visible edges around its position.
float visibleWidth(const Scene& scene);
float visibleHeight(const Scene& scene);
float topEdge(const Scene& scene);
float bottomEdge(const Scene& scene);
float leftEdge(const Scene& scene);
float rightEdge(const Scene& scene);

struct ButtonSpec {
  std::string_view sprite = "button";
  Vec3 position{};
  float width = 0;  // world units; 0 keeps the sprite's own size
  std::string label;  // optional caption on the button, a child "<name>Label"
  float labelSize = kSmallTextSize;
  Color labelColor = kWhite;
  Color tint = kWhite;
  int order = kOrderHud;
  SceneObject* parent = nullptr;
};
// A sprite with a collider the size of its picture; the resting scale is its local scale.
SceneObject& makeButton(Scene& scene, std::string name, const ButtonSpec& look);

struct LabelSpec {
  Vec3 position{};
  float size = kTextSize;  // line height in world units
  Color color = kInk;
  int order = kOrderHud;
  TextLabel::Align align = TextLabel::Align::Center;
  bool bold = false;
  SceneObject* parent = nullptr;
};
SceneObject& makeLabel(Scene& scene, std::string name, std::string text, const LabelSpec& look);

// A panel of the given size (the "panel" sprite stretched), without a collider.
SceneObject& makePanel(Scene& scene, std::string name, Vec3 position, float width, float height,
                       int order = kOrderDialog, SceneObject* parent = nullptr, Color tint = kWhite);

// A plain sprite scaled to a width (0: its own size).
SceneObject& makeSprite(Scene& scene, std::string name, std::string_view sprite, Vec3 position,
                        float width = 0, Color tint = kWhite, int order = kOrderHud,
                        SceneObject* parent = nullptr);

// A black sheet over the whole view at the given alpha (dims what lies behind a dialog).
SceneObject& makeScreenSheet(Scene& scene, std::string name, Color color, int order);

struct FadeOverlay {
  SceneObject* image = nullptr;
  FadeAnimator* anim = nullptr;
};
// "fadeImage": opaque black over the whole view, above everything, driven by a
// FadeAnimator whose boolean parameter is `parameter` ("Fade", or "FadeIn" on the menu).
FadeOverlay makeFadeOverlay(Scene& scene, const std::string& parameter);

}  // namespace bm::ui
