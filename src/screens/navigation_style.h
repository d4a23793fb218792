#pragma once
// What the menu, pack selection, level chooser and tutorial share in their looks: the
// camera, the patterned background and the alert dialog.
#include <string>

#include "engine/math.h"

namespace bm {
class Scene;
class SceneObject;
}  // namespace bm

namespace bm::nav {

inline constexpr Color kSky = Color::bytes(183, 234, 255);         // background
inline constexpr Color kPattern = Color::bytes(150, 214, 245);     // the faint pipes on it
inline constexpr Color kDimSheet{0, 0, 0, 0.55f};                  // behind a dialog
inline constexpr Color kGrey = Color::bytes(112, 112, 112);        // the lesson's dimmed title and home button
// Captions and small marks: 4.5:1 and more on the sky and its pattern, and on the light
// cards and buttons.
inline constexpr Color kCaption = Color::bytes(14, 70, 120);
// The alert dialog's panel: dark, so that both the failure's red and the success's green
// stand 4.5:1 and more on it.
inline constexpr Color kAlertPanel = Color::bytes(20, 24, 28);
inline constexpr Color kToastFailed{1.0f, 0.29411766f, 0.29411766f, 1.0f};
inline constexpr Color kToastSuccess{0.0f, 0.6784314f, 0.3137255f, 1.0f};

// Orthographic camera of the given half height, looking at `centre`, sky background.
void setUpCamera(Scene& scene, float orthographicSize = 10.0f, Vec3 centre = {});
// The pipe-patterned sheet behind everything, scaled to cover the view.
SceneObject& makeBackground(Scene& scene);

struct AlertDialog {
  SceneObject* root = nullptr;     // "alertDialog", inactive
  SceneObject* text = nullptr;     // "alertText"
  SceneObject* closeBt = nullptr;  // "alertCloseBt"
};
// A message box with a close button, drawn from `baseOrder` up (dim sheet, panel, contents).
AlertDialog makeAlertDialog(Scene& scene, int baseOrder, float unit = 1.0f);
// Writes the message in the colour and opens the dialog (an open one simply changes).
void showAlert(SceneObject* dialog, SceneObject* text, const std::string& message, Color color);

}  // namespace bm::nav
