# Every outside library comes from Debian's packages (scripts/setup.sh installs them);
# the browser build's are built from Debian's sources by scripts/web_deps.sh.
if(EMSCRIPTEN)
  include(cmake/WebDependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)


if(BM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
