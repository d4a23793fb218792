/*
 * Shows a brief message on a panel and has a timed task hide it. Each message takes the next
 * number from a counter that copies of the toast share, and its task carries that number along.
 */
#include "screens/toast.h"

#include "platform/services.h"
#include "screens/navigation_style.h"
#include "screens/ui_kit.h"

namespace bm {

namespace {
Task hideLater(SceneObject* root, std::shared_ptr<int> shown, int mine) {
  co_await seconds(Toast::kSeconds);
  // If a second message comes 1 second after the first, the count is 2 when the first task wakes,
  // so the plate stays up until 2.6 seconds.
  if (*shown == mine) root->setActive(false);
}
}  // namespace

void Toast::show(Scene& scene, const std::string& message) const {
  if (!root || !text || !text->text()) return;
  text->text()->text = message;
  root->setActive(true);
  scene.start(hideLater(root, shown, ++*shown));
}

Toast makeToast(Scene& scene, Vec3 position, float unit) {
  using namespace ui;
  Toast t;
  SceneObject& root = scene.create("toast");
  root.transform().setLocalPosition(position);
  makePanel(scene, "toastPanel", {0, 0, 0}, 3.6f * unit, 1.1f * unit, kOrderDialogUi + 20, &root, nav::kAlertPanel);
  LabelSetup ls;
  ls.parent = &root;
  ls.size = 0.45f * unit;
  ls.bold = true;
  ls.color = kWhite;
  ls.order = kOrderDialogUi + 21;
  t.text = &makeLabel(scene, "toastText", "", ls);
  root.setActive(false);
  t.root = &root;
  return t;
}

std::string toastFor(ShareSheet::Passed passed) {
  switch (passed) {
    case ShareSheet::Passed::Copied: return "Copied";
    case ShareSheet::Passed::Failed: return "Could not share";
    case ShareSheet::Passed::Shared: break;
  }
  return {};
}

}  // namespace bm
