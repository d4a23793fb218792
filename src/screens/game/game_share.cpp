// Screenshot sharing: the drawn frame as a PNG in the cache folder, handed to the share
// sheet with a link to the game's store page.
#include <filesystem>

#include "engine/engine.h"
#include "platform/services.h"
#include "screens/game/game_controller.h"
#include "screens/game/share_text.h"
#include "screens/toast.h"
#include "services/music_singleton.h"
#include "state/daily_puzzle.h"

namespace bm {

void GameController::OnScreenshotClick() {
  MusicSingleton::PlayTakeScreenshotSound();
  startTask(TakeSSAndShare());
}

void GameController::OnDialogScreenshotClick() {
  MusicSingleton::PlayTakeScreenshotSound();
  startTask(HideMenuDialogSched(0.3f));
  startTask(WaitTakeSSAndShare(0.5f));
}

Task GameController::TakeSSAndShare() {
  co_await endOfFrame();  // the frame is completely drawn
  share();
}

Task GameController::WaitTakeSSAndShare(float waitTime) {
  co_await seconds(waitTime);  // long enough for the menu to slide out of the picture
  co_await endOfFrame();
  share();
}

void GameController::share() {
  const Services& s = services();
  const std::string path = (std::filesystem::path(s.paths.cacheDir) / SHARE_FILE_NAME).string();
  // The share sheet gets the file whether or not the capture worked: the game does not
  // check the outcome of either.
  if (s.capture) s.capture->capturePng(path);
  if (s.share) s.share->share(path, SHARE_MIME, shareSubject(), shareText(s.config.storeWebHost));
}

void GameController::OnDailyShareClick() {
  if (!isDaily || !par || !gameModel) return;
  MusicSingleton::PlayClickSound();
  DailyResult r;
  r.isoDate = DailyPuzzle::isoText(dailyDate);
  r.side = gameModel->row();
  r.moves = moveCount;
  r.par = *par;
  r.stars = earnedStars;
  r.streak = DailyPuzzle::streak(dailyDate);
  r.hintUsed = hintUsed;
  const std::string said = toastFor(shareDailyResult(r));
  if (!said.empty()) toast.show(scene(), said);
}

}  // namespace bm
