#pragma once
// The level chooser: every level of the current pack as a numbered button, on pages of
// 42 (6 columns by 7 rows; on a wide window 14 columns by 3 rows) that slide sideways under
// one common parent.
#include <vector>

#include "engine/fade_animator.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/task.h"
#include "engine/accessible.h"
#include "screens/press_feedback.h"
#include "screens/reduced_motion.h"
#include "screens/screen_transition.h"

namespace bm {

class ChooseLevelController : public ComponentOf<ChooseLevelController>, public AccessibleScreen {
 public:
  static constexpr float MAX_X = 38.0f;
  static constexpr float MAX_Y = 61.2f;
  static constexpr float PAGE_SPACE = 123.0f;
  static constexpr float GRID_STEP = 15.2f;
  static constexpr int PAGE_SIZE = 42;
  static constexpr int COLUMNS = 6;
  static constexpr int WIDE_COLUMNS = 14;
  static constexpr float WIDE_PAGE_SPACE = 240.0f;
  static constexpr float WIDE_DOTS_Y = -28.8f;  // under the wide grid, whose middle row is at 0

  // Set by the layout.
  SceneObject* levelButtonTemplate = nullptr;
  SceneObject* board = nullptr;
  SceneObject* gridSlot = nullptr;  // the grid's and the dots' holder (ui::WideSlot)
  SceneObject* nextBt = nullptr;
  SceneObject* previewBt = nullptr;
  SceneObject* BackBt = nullptr;
  SceneObject* playBt = nullptr;
  SceneObject* packText = nullptr;
  // The page dots under the grid, one per page ("pageDots[k]"), made at start.
  const Sprite* pageDotSpr = nullptr;
  float pageDotsY = 0;
  Color pageDotColor{}, pageDotOffColor{};
  SceneObject* fadeImage = nullptr;
  FadeAnimator* fadeAnim = nullptr;

  // The running screen.
  std::vector<SceneObject*> buttons;  // entry i is level i + 1
  std::vector<Vec3> buttonScls;
  std::vector<SceneObject*> pageDots;
  int currentPage = 0;
  int maxPage = 1;

  void start() override;
  void update() override;

  const PressFeedback& feedback() const { return press_; }
  // What a screen reader reads: the buttons, with their state, and an open dialog.
  void describe(AccessibleView& view) override;

 private:
  void onBackClick();
  void onPlayClick();
  void onNextClick();
  void onePreviewClick();
  void onButtonClick(SceneObject* go);
  void slideToCurrentPage();
  void dispatchRelease();  // a release that was no swipe: the buttons' actions
  // Swiping: the grid follows a horizontal drag; let go past a third of the grid's width,
  // the page turns.
  void beginDrag(const Input& in);
  void followDrag(const Input& in);
  bool endDrag(const Input& in);  // true when the drag moved the grid (no level is chosen)
  void makePageDots();
  // Sets the buttons, the dots and the page shown in the rows the window's shape asks for.
  void placeGrid();
  void registerButtons();  // for press feedback, at their resting sizes
  float pageSpace() const { return wide_ ? WIDE_PAGE_SPACE : PAGE_SPACE; }
  void updatePageDots();
  // Only the buttons at least partly inside the design area show: a wide window or a tall
  // phone shows more of the world than one page.
  void hideOtherPages();
  Task MoveObject(SceneObject* go, Vec3 source, Vec3 target, float overTime);
  void ChangeScene(int sceneIndex) { transition_.ChangeScene(sceneIndex); }

  bool wide_ = false, started_ = false;
  int fittedWidth_ = 0, fittedHeight_ = 0;  // the layout area placeGrid() last placed for
  std::vector<Vec3> uprightPlaces_;         // each button's place in the upright grid
  bool dragging_ = false, swiped_ = false;
  float dragFromX_ = 0, boardFromX_ = 0;
  int swipes_ = 0;  // a slide under way gives the grid up to a swipe begun after it
  CrossFade pageFade_;  // reduced motion: a page comes in by it instead of sliding
  ScreenTransition transition_;
  PressFeedback press_ = PressFeedback::scaling(1.15f);
};

}  // namespace bm
