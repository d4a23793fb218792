// memset, memcpy and memmove as WebAssembly's bulk-memory instructions (memory.fill and
// memory.copy, which the engine runs at native speed). Linked for size (-Oz), emscripten's C
// library brings versions that move one byte at a time, and the page clears and copies
// screen-size surfaces (10 MB each on a phone) with them: about 45 ms of a phone's start at 1x.
// This file is compiled with -mbulk-memory and without -flto (cmake/Web.cmake), so the calls
// below become the instructions and these definitions stand in for the library's.
#include <cstddef>

extern "C" {

void* memset(void* to, int byte, std::size_t n) { return __builtin_memset(to, byte, n); }

void* memcpy(void* __restrict to, const void* __restrict from, std::size_t n) { return __builtin_memcpy(to, from, n); }

void* memmove(void* to, const void* from, std::size_t n) { return __builtin_memmove(to, from, n); }

}  // extern "C"
