# Every outside library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image SDL2_ttf SDL2_mixer)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(Threads REQUIRED)

add_library(bm_thirdparty INTERFACE)
target_link_libraries(bm_thirdparty INTERFACE
  PkgConfig::SDL2 PkgConfig::LIBZIP SQLite::SQLite3 CURL::libcurl
  nlohmann_json::nlohmann_json Threads::Threads)

if(BM_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BM_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
