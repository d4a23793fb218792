/*
 * Keeps one pointer to the current services. It starts at a built-in set of null interfaces and
 * returns there when null is installed, so services() can always dereference it.
 */
#include "platform/services.h"

namespace bm {

namespace {
Services fallbackServices;
Services* current = &fallbackServices;
}  // namespace

Services& services() { return *current; }
void installServices(Services* s) { current = s ? s : &fallbackServices; }

const char* rewardedOutcomeName(AdsSdk::RewardedOutcome outcome) {
  switch (outcome) {
    case AdsSdk::RewardedOutcome::Watched:
      return "watched";
    case AdsSdk::RewardedOutcome::ClosedEarly:
      return "closedEarly";
    case AdsSdk::RewardedOutcome::Failed:
      break;
  }
  return "failed";
}

}  // namespace bm
