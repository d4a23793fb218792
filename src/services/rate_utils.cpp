/*
 * Hands fixed store addresses to the platform's opener, or does nothing when there is none.
 */
#include "services/rate_utils.h"

#include "platform/services.h"

namespace bm {

namespace {
void open(const char* url) {
  if (UrlOpener* opener = services().url) opener->open(url);
}
}  // namespace

void RateUtils::Rate() { open(RateUrl); }
void RateUtils::OtherGames() { open(OtherGamesUrl); }

}  // namespace bm
