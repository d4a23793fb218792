#pragma once
// What a shared screenshot carries, and the game's link that the menu shares.
#include <string>

#include "platform/config.h"
#include "platform/services.h"
#include "state/daily_puzzle.h"

namespace bm {

inline constexpr const char* SHARE_FILE_NAME = "vasterop.png";
inline constexpr const char* SHARE_MIME = "image/*";

// "Game Brindlemoor"
std::string shareSubject();
// "Link Download Game: https://<host>/store/apps/details?id=com.ottervane.brindlemoor"
std::string shareText(const std::string& storeWebHost);

// Where the game is got: the configured link (a browser's page sets its own address), else
// the store page, "https://<host>/store/apps/details?id=com.ottervane.brindlemoor".
std::string gameLink(const Config& config);
// "Play Brindlemoor with me!": said beside the link.
std::string linkShareText();

// A solved daily board, told without the board: moves against par compare between devices.
struct DailyResult {
  std::string isoDate;  // "2027-01-01"
  int side = 0;         // 7 for 7x7
  int moves = 0;
  int par = 0;
  int stars = 0;        // 1 ... 3
  int streak = 0;
  bool hintUsed = false;
};
// "Brindlemoor daily 2027-01-01 · 7x7 · 14 moves (par 12) · ★★☆ · streak 5", " · hint used" after
// a hint.
std::string dailyResultText(const DailyResult& r);
// A kept solve of the daily (the daily card's share), with the streak up to its date.
DailyResult dailyResultOf(const DailyPuzzle::Result& kept);
// Passes the result on (its text and the game's link), from the completion and the daily card
// alike; says where it went, for the toast.
ShareSheet::Passed shareDailyResult(const DailyResult& r);

}  // namespace bm
