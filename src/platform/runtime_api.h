#pragma once
// A table of the functions a backend calls in a library that the desktop maps only when a run
// first needs it (platform/posix/runtime_library.h), and that a browser build links. Each
// wrapper lists its functions once, in an X-macro (X(name) per function); the pointers are
// typed from the library's own header, so a call through the table is checked like a direct one:
//   #define BM_FOO_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooApi { BM_FOO_FUNCTIONS(BM_API_POINTER) };
#include <string>

namespace bm {

#define BM_API_POINTER(name) decltype(&::name) name = nullptr;
#define BM_API_LINKED(name) api.name = &::name;  // fills `api` from the linked library

// A table and why it could not be filled (empty when it was).
template <class Api>
struct RuntimeApi {
  Api api{};
  std::string problem;
  const Api* get(std::string* why) const {
    if (problem.empty()) return &api;
    if (why) *why = problem;
    return nullptr;
  }
};

}  // namespace bm
