# The browser build: Debian's emscripten, with the libraries scripts/web_deps.sh built.
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/web-toolchain.cmake -DBM_WEB_DEPS=<folder>
# (scripts/web.sh does exactly this.)
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# emcmake would pass node a flag node 20 rejects; try-runs (libzip's, ours) go through node as it is.
find_program(BM_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${BM_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)
# emcc needs Debian's node modules (acorn, terser) to link at -O1 and above.
set(ENV{NODE_PATH} /usr/share/nodejs)
