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

// The design area's world width and height (its height is twice the camera's
// orthographic size): what every screen is laid out for.
float visibleWidth(const Scene& scene);
float visibleHeight(const Scene& scene);
// The whole window's world width and height: what backgrounds and sheets cover.
float windowWorldWidth(const Scene& scene);
float windowWorldHeight(const Scene& scene);
// The layout area's top and bottom (the window's top; the top of the banner's strip), and
// the design area's sides. On a phone taller than 9:16 the top and bottom lie beyond the
// design area; on any screen the bottom stays clear of the banner.
float topEdge(const Scene& scene);
float bottomEdge(const Scene& scene);
float leftEdge(const Scene& scene);
float rightEdge(const Scene& scene);

// An empty object held at the layout area's top or bottom edge, for the controls that
// belong to that edge: a child placed at design position p (laid out for the design area)
// goes at local position p - the design area's edge, and so stays where the design put it
// relative to its edge on any window.
SceneObject& makeTopAnchor(Scene& scene, std::string name);
SceneObject& makeBottomAnchor(Scene& scene, std::string name);
// The design area's top and bottom edges, in world units (the camera's position plus or
// minus its orthographic size).
float designTop(const Scene& scene);
float designBottom(const Scene& scene);
// A design position as the local position under a top or bottom anchor.
Vec3 underTop(const Scene& scene, Vec3 designPosition);
Vec3 underBottom(const Scene& scene, Vec3 designPosition);

struct ButtonSetup {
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
SceneObject& makeButton(Scene& scene, std::string name, const ButtonSetup& look);

struct LabelSetup {
  Vec3 position{};
  float size = kTextSize;  // line height in world units
  Color color = kInk;
  int order = kOrderHud;
  TextLabel::Align align = TextLabel::Align::Center;
  bool bold = false;
  SceneObject* parent = nullptr;
};
SceneObject& makeLabel(Scene& scene, std::string name, std::string text, const LabelSetup& look);

// A panel of the given size (the "panel" sprite stretched), without a collider.
SceneObject& makePanel(Scene& scene, std::string name, Vec3 position, float width, float height,
                       int order = kOrderDialog, SceneObject* parent = nullptr, Color tint = kWhite);

// A plain sprite scaled to a width (0: its own size).
SceneObject& makeSprite(Scene& scene, std::string name, std::string_view sprite, Vec3 position,
                        float width = 0, Color tint = kWhite, int order = kOrderHud,
                        SceneObject* parent = nullptr);

// A sheet over the whole window at the given colour (dims what lies behind a dialog); it
// keeps covering the window when that changes shape.
SceneObject& makeScreenSheet(Scene& scene, std::string name, Color color, int order);

struct FadeOverlay {
  SceneObject* image = nullptr;
  FadeAnimator* anim = nullptr;
};
// "fadeImage": opaque black over the whole view, above everything, driven by a
// FadeAnimator whose boolean parameter is `parameter` ("Fade", or "FadeIn" on the menu).
FadeOverlay makeFadeOverlay(Scene& scene, const std::string& parameter);

}  // namespace bm::ui
