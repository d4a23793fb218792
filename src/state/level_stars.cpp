/*
 * Holds each pack's stars as a string in which level n is the digit at index n - 1. record changes
 * only the string in memory and flags its pack; writePending, called from GameParams with the
 * progress or from save, stores the flagged packs. Loading replaces the strings and clears the
 * flags, so it belongs before any record.
 */
#include "state/level_stars.h"

#include <algorithm>

#include "platform/preference_store.h"
#include "platform/services.h"

namespace bm {

namespace {
// A level number past this is not stored: it keeps one damaged number from making a huge string.
constexpr std::int32_t kMaxStoredLevel = 10'000;

// Packs 5 to 9 map to indexes 0 to 4; the caller must have ruled out other numbers, as digitsOf
// does through isPack.
std::size_t slot(std::int32_t pack) { return static_cast<std::size_t>(pack - 5); }
bool isPack(std::int32_t pack) { return pack >= 5 && pack <= 9; }
}  // namespace

std::string* LevelStars::digitsOf(std::int32_t pack) { return isPack(pack) ? &digits_[slot(pack)] : nullptr; }

void LevelStars::getFromCache() {
  PreferenceStore* prefs = services().prefs;
  if (!prefs) return;
  for (std::int32_t pack = 5; pack <= 9; ++pack) {
    std::string text = prefs->getString(KEY_PREFIX + std::to_string(pack));
    // Anything but a digit 0 ... 3 (a damaged value) counts as no stars.
    for (char& ch : text)
      if (ch < '0' || ch > '3') ch = '0';
    digits_[slot(pack)] = std::move(text);
    pending_[slot(pack)] = false;
  }
}

std::int32_t LevelStars::best(std::int32_t pack, std::int32_t level) {
  const std::string* d = digitsOf(pack);
  // A string reaches only as far as the highest level recorded, so a level past its end has no
  // stars yet.
  if (!d || level < 1 || static_cast<std::size_t>(level) > d->size()) return 0;
  return (*d)[static_cast<std::size_t>(level - 1)] - '0';
}

std::int32_t LevelStars::total(std::int32_t pack) {
  const std::string* d = digitsOf(pack);
  std::int32_t sum = 0;
  if (d)
    for (char ch : *d) sum += ch - '0';
  return sum;
}

std::int32_t LevelStars::solvedCount(std::int32_t pack) {
  const std::string* d = digitsOf(pack);
  return d ? static_cast<std::int32_t>(std::count_if(d->begin(), d->end(), [](char ch) { return ch != '0'; })) : 0;
}

void LevelStars::record(std::int32_t pack, std::int32_t level, std::int32_t stars) {
  std::string* d = digitsOf(pack);
  if (!d || level < 1 || level > kMaxStoredLevel || stars < 1 || stars > 3 || stars <= best(pack, level)) return;
  // Fills the gap with '0': from "31", 2 stars on level 5 give "31002".
  if (d->size() < static_cast<std::size_t>(level)) d->resize(static_cast<std::size_t>(level), '0');
  (*d)[static_cast<std::size_t>(level - 1)] = static_cast<char>('0' + stars);
  pending_[slot(pack)] = true;
}

void LevelStars::writePending(PreferenceStore& prefs) {
  for (std::int32_t pack = 5; pack <= 9; ++pack) {
    if (!pending_[slot(pack)]) continue;
    prefs.setString(KEY_PREFIX + std::to_string(pack), digits_[slot(pack)]);
    pending_[slot(pack)] = false;
  }
}

void LevelStars::save() {
  // With nothing changed, the flush is spared.
  if (std::none_of(pending_.begin(), pending_.end(), [](bool p) { return p; })) return;
  // Without a store the flags stay set, so a later save can still write these stars.
  if (PreferenceStore* prefs = services().prefs) {
    writePending(*prefs);
    prefs->flush();
  }
}

void LevelStars::resetToDefaults() {
  digits_ = {};
  pending_ = {};
}

}  // namespace bm
