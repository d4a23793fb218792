# Every outside library comes from Debian's packages (scripts/setup.sh installs them);
# the browser build's are built from Debian's sources by scripts/web_deps.sh.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED SDL2_mixer)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
# What only some runs use is mapped when first needed (platform/posix/runtime_library.h):
# the game is built against these libraries' headers and does not link them.
add_library(bm_sdl_loaded_headers INTERFACE)
target_include_directories(bm_sdl_loaded_headers INTERFACE ${SDL2_IMAGE_INCLUDE_DIRS} ${SDL2_MIXER_INCLUDE_DIRS})
add_library(bm_curl_headers INTERFACE)
target_include_directories(bm_curl_headers INTERFACE ${CURL_INCLUDE_DIRS})
add_library(bm_zip_headers INTERFACE)
target_include_directories(bm_zip_headers INTERFACE ${LIBZIP_INCLUDE_DIRS})
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)


if(BM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
