# The browser build: the SDL window as on the desktop, the browser's own services (fetch, the
# preferences on IndexedDB, tabs, Web Share) from platform/web, and a page that installs and
# works offline. scripts/web.sh configures it with cmake/web-toolchain.cmake.
# The posix folder's runtime-library table links what the desktop maps; its sources are the desktop's.
bm_layer(bm_posix  src/platform/posix  HEADERS_ONLY DEPS bm_platform)
# The browser draws the text itself (platform/web/canvas_text_raster.cpp): no SDL_ttf, no FreeType.
# It plays the sound itself too (platform/web/browser_sound.*): no SDL_mixer.
bm_layer(bm_sdl    src/platform/sdl    EXCLUDE "/(ttf_text_raster|mixer_[a-z]+)\\.cpp$" DEPS bm_engine bm_platform bm_posix PkgConfig::SDL2)
bm_layer(bm_json   src/platform/json   DEPS bm_engine bm_platform nlohmann_json::nlohmann_json)
bm_layer(bm_zip    src/platform/zip    DEPS bm_platform bm_posix PkgConfig::LIBZIP)
bm_layer(bm_web    src/platform/web    DEPS bm_engine bm_platform bm_sdl bm_json)
# The C library's memset/memcpy/memmove as bulk-memory instructions (see the file); outside the
# link-time optimization, which would not keep a definition of a function it calls itself.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/web/bulk_memory.cpp PROPERTIES COMPILE_OPTIONS "-mbulk-memory;-fno-lto")

set(BM_PAGE_SRC ${CMAKE_SOURCE_DIR}/src/platform/web/page)
set(BM_SITE ${CMAKE_BINARY_DIR}/site)  # everything the server hands out, and nothing else

# What the game reads at run time: the rendered art (deflated harder), the sounds (all as OGG),
# the levels and the fonts cut down to the glyphs the game shows. What the first screen needs is
# preloaded with the code; the rest is one more file the page fetches once that screen stands.
set(BM_WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(BM_FIRST_SCREEN_ASSETS ${CMAKE_SOURCE_DIR}/src/platform/web/first_screen_assets.txt)
file(GLOB BM_ART_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/art/png/*.png)
file(GLOB BM_SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/* ${CMAKE_SOURCE_DIR}/tools/soundgen/*)
file(GLOB BM_LEVEL_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/levels/*.txt)
file(GLOB_RECURSE BM_TEXT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/screens/*.cpp
     ${CMAKE_SOURCE_DIR}/src/services/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp)
add_custom_command(
  OUTPUT ${BM_WEB_ASSETS}/stamp ${BM_SITE}/brindlemoor-rest.data
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${BM_WEB_ASSETS}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BM_WEB_ASSETS}/art/png ${BM_WEB_ASSETS}/sounds
          ${BM_WEB_ASSETS}/levels ${BM_WEB_ASSETS}/fonts
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_art.sh ${BM_WEB_ASSETS}/art/png ${BM_ART_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/assets/art/sprites.json ${BM_WEB_ASSETS}/art/
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_sounds.sh ${CMAKE_SOURCE_DIR}/assets/sounds ${BM_WEB_ASSETS}/sounds
          ${CMAKE_BINARY_DIR}/soundgen
  COMMAND ${CMAKE_COMMAND} -E copy ${BM_LEVEL_FILES} ${BM_WEB_ASSETS}/levels/
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_fonts.sh ${CMAKE_SOURCE_DIR} ${BM_WEB_ASSETS}/fonts
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BM_SITE}
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web_rest_package.py ${BM_FIRST_SCREEN_ASSETS} ${BM_WEB_ASSETS}
          ${BM_SITE}/brindlemoor-rest.data
  COMMAND ${CMAKE_COMMAND} -E touch ${BM_WEB_ASSETS}/stamp
  DEPENDS ${BM_ART_FILES} ${CMAKE_SOURCE_DIR}/assets/art/sprites.json ${BM_SOUND_FILES} ${BM_LEVEL_FILES}
          ${BM_TEXT_SOURCES} ${CMAKE_SOURCE_DIR}/scripts/web_fonts.sh ${CMAKE_SOURCE_DIR}/scripts/web_sounds.sh
          ${CMAKE_SOURCE_DIR}/scripts/web_art.sh ${CMAKE_SOURCE_DIR}/scripts/web_rest_package.py ${BM_FIRST_SCREEN_ASSETS}
  COMMENT "Gathering the browser build's assets: the first screen's preloaded, the rest in a second package")
add_custom_target(bm_web_assets DEPENDS ${BM_WEB_ASSETS}/stamp)

# No C++ streams in the code the page links: one of them brings libc++'s whole locale machinery
# (some 35 KB gzip of wasm). C's files and stderr, or platform/whole_file.h, do the same jobs.
file(GLOB_RECURSE BM_WEB_LINKED_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/puzzle/*.cpp ${CMAKE_SOURCE_DIR}/src/levels/*.cpp ${CMAKE_SOURCE_DIR}/src/state/*.cpp
     ${CMAKE_SOURCE_DIR}/src/engine/*.cpp ${CMAKE_SOURCE_DIR}/src/services/*.cpp ${CMAKE_SOURCE_DIR}/src/screens/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/sdl/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp
     ${CMAKE_SOURCE_DIR}/src/platform/json/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/zip/*.cpp)
file(GLOB BM_WEB_LINKED_TOP CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.cpp)
list(FILTER BM_WEB_LINKED_TOP EXCLUDE REGEX "desktop_main\\.cpp$")
foreach(source IN LISTS BM_WEB_LINKED_SOURCES BM_WEB_LINKED_TOP)
  file(STRINGS ${source} streams REGEX "^#include <(iostream|fstream|sstream)>")
  if(streams)
    message(FATAL_ERROR "${source}: ${streams}: the browser build links no C++ streams (see cmake/Web.cmake)")
  endif()
endforeach()

add_executable(brindlemoor src/app/web_main.cpp)
add_dependencies(brindlemoor bm_web_assets)
target_link_libraries(brindlemoor PRIVATE bm_app bm_web bm_sdl bm_zip bm_json brindlemoor_core)
set_target_properties(brindlemoor PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${BM_SITE})
# SDL's GLES2 renderer asks WebGL for no extension; turning them all on when the context is
# made (emscripten's default) costs some 20 ms of the start in round trips to the GPU process.
# The early scripts read the page's IndexedDB and ask which way to draw while the code compiles.
# -Oz when it links: the whole program for size, beyond the files' -Os.
# The glue without what the page never takes: GL error tracking (SDL asks only in its debug
# mode), pooled GL scratch arrays, GLES-style version strings, a JavaScript UTF-8 decoder beside
# the browser's, and Module fields other than those the page and the data package hand in.
set(BM_WEB_LINK
  -Oz -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
  -sGL_TRACK_ERRORS=0 -sGL_POOL_TEMP_BUFFERS=0 -sGL_EMULATE_GLES_VERSION_STRING_FORMAT=0 -sTEXTDECODER=2
  "-sINCOMING_MODULE_JS_API=['canvas','print','printErr','instantiateWasm','preRun','locateFile','preloadPlugins']"
  -sWASM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 -sMEMORY_GROWTH_GEOMETRIC_STEP=0.05 -sTOTAL_STACK=1048576
  -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -sMINIFY_HTML=0 -lidbfs.js -fwasm-exceptions
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['UTF8ToString','stringToUTF8','lengthBytesUTF8']"
  "SHELL:--preload-file ${BM_WEB_ASSETS}@/assets"
  "SHELL:--exclude-file ${BM_WEB_ASSETS}/stamp"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/early_storage.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/early_renderer.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/early_pictures.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/canvas_text.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/rest_assets.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/browser_sound.js"
  "SHELL:--post-js ${CMAKE_SOURCE_DIR}/src/platform/web/accessible_layer.js")
target_link_options(brindlemoor PRIVATE ${BM_WEB_LINK})
set_property(TARGET brindlemoor APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/early_storage.js
             ${CMAKE_SOURCE_DIR}/src/platform/web/early_renderer.js ${CMAKE_SOURCE_DIR}/src/platform/web/early_pictures.js
             ${CMAKE_SOURCE_DIR}/src/platform/web/canvas_text.js ${CMAKE_SOURCE_DIR}/src/platform/web/rest_assets.js
             ${CMAKE_SOURCE_DIR}/src/platform/web/browser_sound.js ${CMAKE_SOURCE_DIR}/src/platform/web/accessible_layer.js)
# emcc's optimizers need Debian's node modules (acorn, terser) when it links.
set_property(TARGET brindlemoor PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")
# emcc leaves the glue's local names whole without the closure compiler; terser shortens them and
# folds what it can (about 9 KB less gzip). The globals keep their names: the page and the
# post-js scripts call them.
find_program(BM_TERSER terser REQUIRED)
add_custom_command(TARGET brindlemoor POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs ${BM_TERSER} ${BM_SITE}/brindlemoor.js
          --compress --mangle --output ${BM_SITE}/brindlemoor.js
  VERBATIM)
set_property(TARGET brindlemoor APPEND PROPERTY LINK_DEPENDS ${BM_WEB_ASSETS}/stamp)

# The page around the game: the HTML, the manifest, the icons and the service worker, whose
# cache name is a hash of every file it serves, so a new build replaces the cache whole.
file(GLOB BM_PAGE_FILES CONFIGURE_DEPENDS ${BM_PAGE_SRC}/*)
set(BM_ICON_FILES ${CMAKE_SOURCE_DIR}/packaging/icons/brindlemoor-256.png ${CMAKE_SOURCE_DIR}/packaging/icons/brindlemoor-512.png
    ${CMAKE_SOURCE_DIR}/packaging/icons/brindlemoor-maskable-512.png)
# The manifest's screenshots (scripts/web_screenshots.sh makes them).
set(BM_SCREENSHOT_FILES ${CMAKE_SOURCE_DIR}/packaging/screenshots/narrow.png ${CMAKE_SOURCE_DIR}/packaging/screenshots/wide.png)
add_custom_command(
  OUTPUT ${BM_SITE}/sw.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BM_SITE}/icons ${BM_SITE}/screenshots
  COMMAND ${CMAKE_COMMAND} -E copy ${BM_PAGE_SRC}/index.html ${BM_PAGE_SRC}/manifest.webmanifest ${BM_SITE}/
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_art.sh ${BM_SITE}/icons ${BM_ICON_FILES}
  COMMAND ${CMAKE_COMMAND} -E copy ${BM_SCREENSHOT_FILES} ${BM_SITE}/screenshots/
  COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/web_worker.sh ${BM_PAGE_SRC}/sw.js ${BM_SITE}
  DEPENDS brindlemoor ${BM_PAGE_FILES} ${BM_ICON_FILES} ${BM_SCREENSHOT_FILES} ${CMAKE_SOURCE_DIR}/scripts/web_worker.sh
          ${CMAKE_SOURCE_DIR}/scripts/web_art.sh
  COMMENT "Writing the page and its service worker")
add_custom_target(bm_site ALL DEPENDS ${BM_SITE}/sw.js)
