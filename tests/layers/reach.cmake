# A reach across the layers does not compile. Each row compiles one include line with the include
# path of one layer's sources (layers/<layer>.flags, written by the build) and says whether it
# must compile. A "via" row puts the include into a header of its own that the source includes,
# as a layer's header would: what a header includes is judged like what a source does.
#   cmake -DCOMPILER=c++ -DLAYERS=<build>/layers -DWORK=<dir> -P reach.cmake
set(rows
  # layer        include                          compiles  how
  "bm_puzzle     <vector>                         yes"
  "bm_puzzle     <thread>                         yes"  # reaches posix headers itself
  "bm_puzzle     puzzle/game_model.h              yes"
  "bm_puzzle     screens/menu_controller.h        no"
  "bm_puzzle     engine/engine.h                  no"
  "bm_puzzle     levels/solver.h                  no"
  "bm_puzzle     platform/services.h              no"
  "bm_puzzle     <SDL2/SDL.h>                     no"
  "bm_puzzle     <SDL.h>                          no"
  "bm_puzzle     <sqlite3.h>                      no"
  "bm_puzzle     <curl/curl.h>                    no"
  "bm_puzzle     <nlohmann/json.hpp>              no"
  "bm_puzzle     <unistd.h>                       no"
  "bm_puzzle     <unistd.h>                       no        via"
  "bm_puzzle     <pthread.h>                      no"
  "bm_puzzle     <sys/stat.h>                     no        via"
  "bm_levels     puzzle/game_model.h              yes"
  "bm_levels     engine/engine.h                  no"
  "bm_levels     state/settings.h                 no"
  "bm_state      platform/sound_source.h          yes"
  "bm_state      engine/scene_object.h            no"
  "bm_state      services/admob_utils.h           no"
  "bm_engine     platform/services.h              yes"
  "bm_engine     state/settings.h                 no"
  "bm_engine     screens/ui_kit.h                 no"
  "bm_platform   engine/engine.h                  no"
  "bm_platform   <fcntl.h>                        no"
  "bm_platform   <sys/stat.h>                     no        via"
  "bm_platform   <sqlite3.h>                      no"
  "bm_platform   platform/sdl/sdl_renderer.h      no"
  "bm_platform   platform/posix/url_opener.h      no"
  "bm_services   <nlohmann/json.hpp>              yes"
  "bm_services   screens/scenes.h                 no"
  "bm_services   <SDL2/SDL.h>                     no"
  "bm_screens    levels/solver.h                  yes"
  "bm_screens    platform/sdl/sdl_game.h          no"
  "bm_screens    platform/headless/headless_game.h no"
  "bm_screens    <sqlite3.h>                      no"
  "bm_screens    <dlfcn.h>                        no"
  "bm_sdl        platform/posix/runtime_library.h yes"
  "bm_sdl        screens/menu_controller.h        no"
  "bm_headless   screens/scenes.h                 no"
  "bm_zip        platform/posix/worker_thread.h   yes"
  "bm_curl       platform/posix/worker_thread.h   yes")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(failures)
set(n 0)
foreach(row ${rows})
  string(REGEX MATCHALL "[^ ]+" cell "${row}")
  list(GET cell 0 layer)
  list(GET cell 1 header)
  list(GET cell 2 expected)
  list(LENGTH cell cells)
  math(EXPR n "${n} + 1")
  if(header MATCHES "^<")
    set(line "#include ${header}")
  else()
    set(line "#include \"${header}\"")
  endif()
  set(source ${WORK}/reach_${n}.cpp)
  if(cells GREATER 3)
    file(WRITE ${WORK}/reach_${n}.h "#pragma once\n${line}\n")
    file(WRITE ${source} "#include \"reach_${n}.h\"\n")
  else()
    file(WRITE ${source} "${line}\n")
  endif()
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only @${LAYERS}/${layer}.flags ${source}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
  string(STRIP "${header}" shown)
  if(expected STREQUAL "yes" AND NOT status EQUAL 0)
    list(APPEND failures "${layer} may include ${shown}, but it did not compile:\n${out}")
  elseif(expected STREQUAL "no")
    string(REGEX REPLACE "[<>]" "" bare "${header}")
    if(status EQUAL 0)
      list(APPEND failures "${layer} must not include ${shown}, but it compiled")
    elseif(NOT out MATCHES "is outside what ${layer} may include"
           AND NOT out MATCHES "${bare}: No such file or directory")
      list(APPEND failures "${layer} including ${shown} failed for another cause:\n${out}")
    endif()
  endif()
endforeach()
if(failures)
  list(JOIN failures "\n" text)
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "${n} includes judged as the layers allow")
