# bm_layer(name dir... [DEPS targets...] [EXCLUDE regex] [HEADERS_ONLY] [STANDARD_ONLY]):
# a static library of the .cpp files directly inside the given folders.
#
# Headers are included as "puzzle/tile_model.h", but no library gets src/ as its include path:
# each sees a folder of the build tree (layers/<name>/) that links only the headers of its own
# folders, and through DEPS those of what it may use. A reach for a layer it may not use is a
# missing file, in every build.
#
# STANDARD_ONLY marks a layer of the game's core: it sees the C++ standard library and nothing
# else of the system. Every outside library's header (SDL, SQLite, curl, libzip, emscripten,
# nlohmann-json unless DEPS grant it) and every posix header is a stand-in there that stops the
# build, and each of its headers is compiled on its own, so an include reached only through
# another header is caught too.
#
# HEADERS_ONLY: the headers alone, for a build that has no use for the sources.
function(bm_layer name)
  cmake_parse_arguments(L "HEADERS_ONLY;STANDARD_ONLY" "EXCLUDE" "DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${root})
  set(sources)
  set(headers)
  foreach(dir ${L_UNPARSED_ARGUMENTS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/${dir})
    foreach(header ${found})
      get_filename_component(file ${header} NAME)
      file(MAKE_DIRECTORY ${root}/${rel})
      file(CREATE_LINK ${header} ${root}/${rel}/${file} SYMBOLIC)
      list(APPEND headers ${rel}/${file})
    endforeach()
  endforeach()
  if(L_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE}")
  endif()
  if(sources AND NOT L_HEADERS_ONLY)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_DEPS})
  endif()
  set(compiled ${name})
  if(L_STANDARD_ONLY)
    bm_standard_only(${name} "${L_DEPS}" "${headers}")
    set(compiled ${name}_header_units)
  endif()
  # The include path a source of the layer is compiled with, for the reach check (tests/layers).
  if(TARGET ${compiled} AND NOT L_HEADERS_ONLY AND (sources OR L_STANDARD_ONLY))
    file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/layers/${name}.flags CONTENT
         "-I$<JOIN:$<TARGET_PROPERTY:${compiled},INCLUDE_DIRECTORIES>,\n-I>\n")
  endif()
endfunction()

# What a layer of the core may not include from the system. The posix headers below are the
# ones the standard library reaches itself (<thread>, <cstdlib>, ...): their stand-in stops only
# an include written in the layer's own files, which the compiler sees at depth 1 (a source's
# include) or 2 (a header's include; each header is also compiled alone), while the standard
# library reaches them at depth 3 or more.
set(BM_FORBIDDEN_POSIX
    unistd.h fcntl.h dirent.h dlfcn.h pthread.h sched.h semaphore.h spawn.h poll.h termios.h
    pwd.h grp.h glob.h fnmatch.h libgen.h syslog.h netdb.h strings.h endian.h alloca.h malloc.h
    ifaddrs.h)
set(BM_FORBIDDEN_LIBRARIES SDL.h sqlite3.h zip.h zipconf.h zlib.h emscripten.h)
# Whole folders of the system's include path: every header in them, as found on this system.
set(BM_FORBIDDEN_FOLDERS sys netinet arpa SDL2 curl emscripten nlohmann)

function(bm_standard_only name deps headers)
  set(forbidden ${BM_FORBIDDEN_POSIX} ${BM_FORBIDDEN_LIBRARIES})
  set(folders ${BM_FORBIDDEN_FOLDERS})
  bm_links_to(granted "${deps}" nlohmann_json::nlohmann_json)
  if(granted)
    list(REMOVE_ITEM folders nlohmann)
  endif()
  foreach(system ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    foreach(folder ${folders})
      file(GLOB_RECURSE found RELATIVE ${system} ${system}/${folder}/*.h ${system}/${folder}/*.hpp)
      list(APPEND forbidden ${found})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES forbidden)

  set(stand_ins ${CMAKE_BINARY_DIR}/forbidden/${name})
  # Written only when changed (each one is a dependency of every source that reaches it).
  file(GLOB_RECURSE written RELATIVE ${stand_ins} ${stand_ins}/*)
  foreach(stale ${written})
    if(NOT stale IN_LIST forbidden)
      file(REMOVE ${stand_ins}/${stale})
    endif()
  endforeach()
  foreach(header ${forbidden})
    file(CONFIGURE OUTPUT ${stand_ins}/${header} @ONLY CONTENT
"// Written by the build: ${name} sees the standard library only (README, \"How the tree is built\").
#pragma GCC system_header
#if __INCLUDE_LEVEL__ <= 2
#error \"<${header}> is outside what ${name} may include\"
#endif
#include_next <${header}>
")
  endforeach()
  get_target_property(kind ${name} TYPE)
  if(NOT kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${name} BEFORE PRIVATE ${stand_ins})
  endif()

  # Each header on its own: it compiles alone, and what it includes is judged as its own.
  set(units)
  foreach(header ${headers})
    string(MAKE_C_IDENTIFIER ${header} unit)
    set(unit ${CMAKE_BINARY_DIR}/layers/${name}.headers/${unit}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${header}\"\n")
    list(APPEND units ${unit})
  endforeach()
  if(units)
    add_library(${name}_header_units OBJECT ${units})
    target_link_libraries(${name}_header_units PRIVATE ${name})
    target_include_directories(${name}_header_units BEFORE PRIVATE ${stand_ins})
  endif()
endfunction()

# Whether any of the targets links `wanted`, directly or through what they link.
function(bm_links_to out targets wanted)
  set(${out} FALSE PARENT_SCOPE)
  foreach(target ${targets})
    if(target STREQUAL wanted)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${target})
      get_target_property(linked ${target} INTERFACE_LINK_LIBRARIES)
      if(linked)
        bm_links_to(found "${linked}" ${wanted})
        if(found)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endif()
  endforeach()
endfunction()
