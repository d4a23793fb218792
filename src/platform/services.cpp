#include "platform/services.h"

namespace bm {

namespace {
Services fallbackServices;
Services* current = &fallbackServices;
}  // namespace

Services& services() { return *current; }
void installServices(Services* s) { current = s ? s : &fallbackServices; }

}  // namespace bm
