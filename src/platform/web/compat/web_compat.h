// Included first in every file of the browser build.
#pragma once
// The C library's <limits.h> names the memory page PAGE_SIZE; the game has a constant of
// that name (levels on one chooser page).
#include <limits.h>
#undef PAGE_SIZE
