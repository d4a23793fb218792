#pragma once
// A shared library mapped when a run first needs it instead of at start: what only some runs
// use (sound, the network, the bundles) then costs neither start-up time nor memory in the
// others. The library stays mapped for the rest of the process.
// A browser build maps nothing: it links the library, and the table points at what it linked.
//   BM_RUNTIME_API(FooApi, fooApi, "libfoo.so.1", BM_FOO_FUNCTIONS)
// defines `const FooApi* fooApi(std::string* problem)`: the table, loaded on the first call
// (from any thread; later calls return the same one), or null with the reason in `problem`.
#include <string>

#include "platform/runtime_api.h"

#ifdef __EMSCRIPTEN__

#define BM_RUNTIME_API(Api, fn, soname, FUNCTIONS) \
  const Api* fn(std::string*) {                      \
    static const Api linked = [] {                   \
      Api api;                                       \
      FUNCTIONS(BM_API_LINKED)                       \
      return api;                                    \
    }();                                             \
    return &linked;                                  \
  }

#else
#include <dlfcn.h>

namespace bm {

class RuntimeLibrary {
 public:
  explicit RuntimeLibrary(const char* soname) : name_(soname), handle_(dlopen(soname, RTLD_LAZY | RTLD_LOCAL)) {
    if (!handle_) {
      const char* e = dlerror();
      problem_ = "cannot load " + name_ + (e ? std::string(": ") + e : std::string());
    }
  }
  RuntimeLibrary(const RuntimeLibrary&) = delete;
  RuntimeLibrary& operator=(const RuntimeLibrary&) = delete;

  // Resolves `symbol` into `fn`; one that is missing fails the whole library.
  template <class F>
  void bind(F& fn, const char* symbol) {
    fn = nullptr;
    if (!ok()) return;
    if (void* p = dlsym(handle_, symbol)) fn = reinterpret_cast<F>(p);
    else problem_ = name_ + " has no " + symbol;
  }
  bool ok() const { return handle_ && problem_.empty(); }
  const std::string& problem() const { return problem_; }  // empty while ok()

 private:
  std::string name_;
  void* handle_;
  std::string problem_;
};

template <class Api, class Bind>
RuntimeApi<Api> loadRuntimeApi(const char* soname, Bind bind) {
  RuntimeApi<Api> out;
  RuntimeLibrary lib(soname);
  bind(lib, out.api);
  out.problem = lib.problem();
  return out;
}

#define BM_RUNTIME_BIND(name) lib.bind(api.name, #name);

}  // namespace bm

#define BM_RUNTIME_API(Api, fn, soname, FUNCTIONS)                                                   \
  const Api* fn(std::string* problem) {                                                               \
    static const auto loaded =                                                                        \
        loadRuntimeApi<Api>(soname, [](RuntimeLibrary& lib, Api& api) { FUNCTIONS(BM_RUNTIME_BIND) }); \
    return loaded.get(problem);                                                                       \
  }

#endif
