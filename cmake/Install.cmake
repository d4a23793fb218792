# Installing the desktop game (cmake --install, to any prefix) and its Debian package (CPack).
# The program finds its data relative to its own folder, so an installed or unpacked tree works
# wherever it lies; the build folder's program keeps using the source tree's assets.
include(GNUInstallDirs)

# Debian's places for games: the program in games/ (on a player's PATH; like every Debian game,
# not on root's), its data in share/games/brindlemoor/.
set(BM_INSTALL_BINDIR games)
set(BM_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/games/brindlemoor")
set(BM_HOMEPAGE "https://ottervane.example/brindlemoor" CACHE STRING
    "The game's web page; the AppStream screenshots are under <it>/screens/")
set(BM_MAINTAINER "Ottervane <brindlemoor@ottervane.example>" CACHE STRING "The package's maintainer")
set(BM_ID com.ottervane.brindlemoor)
# The release's date, in the changelog, the metainfo and the manual page (kept fixed so the
# package builds the same bytes every time).
set(BM_RELEASE_EPOCH 1798059600)
set(bm_saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${BM_RELEASE_EPOCH})
string(TIMESTAMP BM_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP BM_RELEASE_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${bm_saved_epoch}")

file(RELATIVE_PATH bm_data_from_bin "/${BM_INSTALL_BINDIR}" "/${BM_INSTALL_DATADIR}")
target_compile_definitions(brindlemoor PRIVATE BM_DATA_FROM_PROGRAM_DIR="${bm_data_from_bin}")

set(bm_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(bm_gen ${CMAKE_BINARY_DIR}/packaging)

install(TARGETS brindlemoor RUNTIME DESTINATION ${BM_INSTALL_BINDIR})
# The game's data. The font is Debian's fonts-dejavu-core, found at run time.
install(DIRECTORY assets/art/png DESTINATION ${BM_INSTALL_DATADIR}/art)
install(FILES assets/art/sprites.json DESTINATION ${BM_INSTALL_DATADIR}/art)
install(DIRECTORY assets/sounds assets/levels DESTINATION ${BM_INSTALL_DATADIR})

# The desktop: menu entry, AppStream metainfo, icons.
# The entry names the program by its full path (a session's PATH need not hold games/), which is
# known only when installing: cpack installs to its own prefix, cmake --install to any.
install(CODE "
  set(BM_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${BM_INSTALL_BINDIR}/brindlemoor\")
  configure_file(\"${bm_pkg}/${BM_ID}.desktop.in\" \"${bm_gen}/${BM_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\"
       TYPE FILE FILES \"${bm_gen}/${BM_ID}.desktop\")")
configure_file(${bm_pkg}/${BM_ID}.metainfo.xml.in ${bm_gen}/${BM_ID}.metainfo.xml @ONLY)
install(FILES ${bm_gen}/${BM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${bm_pkg}/icons/brindlemoor.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 64 128 256 512)
  install(FILES ${bm_pkg}/icons/brindlemoor-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME brindlemoor.png)
endforeach()

# The manual page, written by help2man from --help and --version, so it lists what the program takes.
find_program(BM_HELP2MAN help2man)
if(BM_HELP2MAN)
  add_custom_command(
    OUTPUT ${bm_gen}/brindlemoor.6.gz
    COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=${BM_RELEASE_EPOCH}
            ${BM_HELP2MAN} --no-info --section=6 --source=Ottervane --manual=Games
            --include=${bm_pkg}/brindlemoor.h2m --output=${bm_gen}/brindlemoor.6 $<TARGET_FILE:brindlemoor>
    COMMAND gzip -9nf ${bm_gen}/brindlemoor.6
    DEPENDS brindlemoor ${bm_pkg}/brindlemoor.h2m
    COMMENT "Writing the manual page"
    VERBATIM)
  add_custom_target(bm_manpage ALL DEPENDS ${bm_gen}/brindlemoor.6.gz)
  install(FILES ${bm_gen}/brindlemoor.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
else()
  message(STATUS "help2man not found: no manual page (scripts/setup.sh installs it)")
endif()

# Debian's documentation: the copyright (ours, and the font's) and the changelog.
configure_file(${bm_pkg}/changelog.in ${bm_gen}/changelog @ONLY)
add_custom_command(
  OUTPUT ${bm_gen}/changelog.gz
  COMMAND gzip -9nkf ${bm_gen}/changelog
  DEPENDS ${bm_gen}/changelog
  VERBATIM)
add_custom_target(bm_changelog ALL DEPENDS ${bm_gen}/changelog.gz)
install(FILES ${bm_pkg}/copyright ${bm_gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${bm_pkg}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME brindlemoor)

# The Debian package: scripts/package.sh runs cpack -G DEB on a release build.
set(CPACK_PACKAGE_NAME brindlemoor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Ottervane)
set(CPACK_PACKAGE_CONTACT ${BM_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "pipe puzzle game: turn the tiles until the water flows")
set(CPACK_PACKAGE_DESCRIPTION
    "Tap a tile to turn it a quarter turn clockwise; the water runs from the house
tile, and a level is solved when it reaches every end tile. Five packs of 300
levels, from 5x5 to 9x9 boards, a tutorial, music and sounds.")
set(CPACK_PRE_BUILD_SCRIPTS ${bm_pkg}/strip.cmake)
set(CPACK_BM_STRIP ${CMAKE_STRIP})
set(CPACK_BM_PROGRAM ${BM_INSTALL_BINDIR}/brindlemoor)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BM_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The libraries the game maps only when a run first needs them (pictures, sound, the network,
# bundles: platform/posix/runtime_library.h) are not linked, so dpkg-shlibdeps cannot see them;
# the versions are those of the functions and options called.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-dejavu-core, libsdl2-image-2.0-0 (>= 2.0.5), libsdl2-mixer-2.0-0 (>= 2.0.4), libcurl4 (>= 7.85.0), libzip4 (>= 1.0)")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
