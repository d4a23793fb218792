# The browser build's outside libraries: static wasm libraries in BM_WEB_DEPS (include/, lib/),
# made by scripts/web_deps.sh, under the names the native build's packages give them.
set(BM_WEB_DEPS "" CACHE PATH "the folder scripts/web_deps.sh printed")
if(NOT EXISTS "${BM_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "BM_WEB_DEPS (${BM_WEB_DEPS}) holds no libraries: run scripts/web_deps.sh")
endif()

# bm_web_library(NAME [INCLUDES folders...] LIBS libs...): an interface target linking those
# archives by path, with their headers under include/ as system headers.
function(bm_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  string(MAKE_C_IDENTIFIER "bm_web_${name}" target)
  add_library(${target} INTERFACE)
  target_include_directories(${target} SYSTEM INTERFACE "${BM_WEB_DEPS}/include")
  # Plain -I (not -isystem): SDL2's headers must come before emscripten's own SDL 1 ones.
  list(TRANSFORM L_INCLUDES PREPEND "${BM_WEB_DEPS}/include")
  target_include_directories(${target} BEFORE INTERFACE ${L_INCLUDES})
  list(TRANSFORM L_LIBS PREPEND "${BM_WEB_DEPS}/lib/lib")
  list(TRANSFORM L_LIBS APPEND ".a")
  target_link_libraries(${target} INTERFACE ${L_LIBS})
  add_library(${name} ALIAS ${target})
endfunction()

bm_web_library(PkgConfig::SDL2 INCLUDES /SDL2
               LIBS SDL2_image SDL2 z)
bm_web_library(PkgConfig::LIBZIP LIBS zip z)
bm_web_library(nlohmann_json::nlohmann_json)

# libc++ 13's gaps (coroutines under experimental/, floating-point from_chars, bit_cast) and the C
# library's PAGE_SIZE, filled for every file of this build.
include_directories(BEFORE ${CMAKE_SOURCE_DIR}/src/platform/web/compat)
add_compile_options("SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/compat/web_compat.h"
                    -Wno-deprecated-experimental-coroutine)
# The engine catches what the game throws. WebAssembly's own exceptions (emscripten's "-except"
# system libraries): no JavaScript trampoline around every call that may throw, some 20 KB less
# gzip of wasm and 2 of glue, and less CPU in every pass. Every current browser has them.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)
