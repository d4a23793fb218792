/*
 * Builds the words that go out with a share. A screenshot gets a subject and the store page's
 * address, while a daily result becomes one line of text that shareDailyResult passes on with the
 * game's link. dailyResultOf fills the same DailyResult from a kept solve, so both ways of sharing
 * end in the same wording.
 */
#include "screens/game/share_text.h"

#include "levels/daily_board.h"
#include "state/settings.h"

namespace bm {

std::string shareSubject() { return "Game " + Settings::GAME_NAME; }

namespace {
std::string storePage(const std::string& storeWebHost) {
  return "https://" + storeWebHost + "/store/apps/details?id=com.ottervane.brindlemoor";
}
}  // namespace

std::string shareText(const std::string& storeWebHost) { return "Link Download Game: " + storePage(storeWebHost); }

std::string gameLink(const Config& config) {
  return config.gameLink.empty() ? storePage(config.storeWebHost) : config.gameLink;
}

std::string linkShareText() { return "Play " + Settings::GAME_NAME + " with me!"; }

std::string dailyResultText(const DailyResult& r) {
  std::string stars;
  // Filled stars come first and hollow ones make up the three: 2 gives two filled and one hollow.
  for (int k = 0; k < 3; ++k) stars += k < r.stars ? "\u2605" : "\u2606";
  const std::string side = std::to_string(r.side);
  std::string text = "Brindlemoor daily " + r.isoDate + " \u00b7 " + side + "x" + side + " \u00b7 " +
                     std::to_string(r.moves) + (r.moves == 1 ? " move" : " moves") + " (par " + std::to_string(r.par) +
                     ") \u00b7 " + stars + " \u00b7 streak " + std::to_string(r.streak);
  if (r.hintUsed) text += " \u00b7 hint used";
  return text;
}

DailyResult dailyResultOf(const DailyPuzzle::Result& kept) {
  DailyResult r;
  r.isoDate = DailyPuzzle::isoText(kept.date);
  // Worked out again from the date, not read from the kept solve.
  r.side = levelgen::dailyBoardSide(kept.date);
  r.moves = kept.moves;
  r.par = kept.par;
  r.stars = kept.stars;
  r.streak = DailyPuzzle::streak(kept.date);
  r.hintUsed = kept.hintUsed;
  return r;
}

ShareSheet::Passed shareDailyResult(const DailyResult& r) {
  const Services& s = services();
  // With no share service the caller gets Failed, as an outcome it can report.
  if (!s.share) return ShareSheet::Passed::Failed;
  return s.share->shareResult("Brindlemoor daily", dailyResultText(r), gameLink(s.config));
}

}  // namespace bm
