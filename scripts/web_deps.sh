#!/usr/bin/env bash
# Builds the static WebAssembly libraries the browser game links, from Debian's source
# packages, with Debian's emscripten:
#   SDL2 (no threads, no audio: the page plays through Web Audio), SDL2_image (stb_image, PNG
#   only; PNG saving through its miniz), SDL2_ttf (no harfbuzz) on FreeType, libzip on zlib
#   (no crypto, reading only), and nlohmann-json's headers from the installed Debian package.
# The result is cached outside the clone, in
#   ${XDG_CACHE_HOME:-~/.cache}/brindlemoor/web-<key>/{include,lib}
# where <key> hashes the source versions, the emscripten version and this script; a later run
# with the same key only prints the folder. Prints that folder on standard output, the rest
# of its talk goes to standard error.
#   web_deps.sh [--jobs N]
set -euo pipefail

jobs=$(nproc)
while (($#)); do
  case "$1" in
    --jobs) jobs="$2"; shift 2 ;;
    *) echo "web_deps: unknown argument $1" >&2; exit 2 ;;
  esac
done

say() { echo "web_deps: $*" >&2; }

packages=(libsdl2 libsdl2-image libsdl2-ttf freetype zlib libzip)
root="${XDG_CACHE_HOME:-$HOME/.cache}/brindlemoor"
mkdir -p "$root"

# A private apt configuration that knows Debian's source index, beside the machine's own.
apt_dir="$root/web-apt"
mkdir -p "$apt_dir/sources" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
: > "$apt_dir/sources/debian-src.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -f "$f" ]] || continue
  # Every stanza of a Debian mirror, turned into a deb-src one.
  awk 'BEGIN { RS = ""; ORS = "\n\n" }
       /URIs: *https?:\/\/[^ \n]*debian/ { sub(/Types: *[^\n]*/, "Types: deb-src"); print }' \
    "$f" >> "$apt_dir/sources/debian-src.sources"
done
if [[ ! -s "$apt_dir/sources/debian-src.sources" ]]; then
  cat > "$apt_dir/sources/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
fi
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
if ! apt-get "${apt_opts[@]}" update -qq >&2; then
  if ! compgen -G "$apt_dir/lists/*Sources*" > /dev/null; then
    say "cannot read Debian's source index"; exit 1
  fi
  say "source index not refreshed; using the one from the last run"
fi

# Newest version the index names for a source package.
version_of() {
  apt-cache "${apt_opts[@]}" showsrc "$1" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    sort -V | tail -n 1
}

manifest=""
for p in "${packages[@]}"; do
  v=$(version_of "$p")
  [[ -n "$v" ]] || { say "no source package $p"; exit 1; }
  manifest+="$p=$v"$'\n'
done
json_version=$(dpkg-query -W -f='${Version}' nlohmann-json3-dev)
emcc_version=$(emcc --version | sed -n 1p)  # sed reads it all: no broken pipe under pipefail
manifest+="nlohmann-json3-dev=$json_version"$'\n'"emcc=$emcc_version"$'\n'
patches="$(cd "$(dirname "$0")" && pwd)/web_deps"  # our own changes to the sources, one .patch a change
key=$( (printf '%s' "$manifest"; cat "$0" "$patches"/*.patch) | sha256sum | cut -c1-16)
prefix="$root/web-$key"

if [[ -f "$prefix/done" ]]; then
  say "libraries cached in $prefix"
  echo "$prefix"
  exit 0
fi

say "building the libraries into $prefix"
work="$root/web-build-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src" "$prefix/include" "$prefix/lib"
start=$SECONDS

# Sources, unpacked with Debian's patches. When the security index names a version the mirror
# does not carry, the release's own version is taken.
fetch() {
  local p="$1"
  (cd "$work/src" && { apt-get "${apt_opts[@]}" source -qq "$p" > "$work/fetch-$p.log" 2>&1 ||
                       apt-get "${apt_opts[@]}" source -qq "$p/bookworm" >> "$work/fetch-$p.log" 2>&1; }) ||
    { cat "$work/fetch-$p.log" >&2; say "cannot fetch the source of $p"; exit 1; }
}
for p in "${packages[@]}"; do fetch "$p"; done
src_of() {  # the unpacked folder of a source package
  find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$1" -print -quit
}

node=$(command -v node)
export NODE_PATH=/usr/share/nodejs
export EM_PKG_CONFIG_PATH="$prefix/lib/pkgconfig"
flags="-Os"  # for size, as the game itself (MinSizeRel): the page is downloaded whole
cmake_common=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_C_FLAGS_RELEASE=$flags -DNDEBUG"
  -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  "-DCMAKE_CROSSCOMPILING_EMULATOR=$node;--no-experimental-fetch"
  "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix" "-DCMAKE_FIND_ROOT_PATH=$prefix"
  -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF)

# step NAME COMMAND...: runs a build step with its output in a log, shown when it fails.
step() {
  local name="$1"; shift
  if ! "$@" > "$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    say "$name failed (log: $work/$name.log)"
    return 1
  fi
}
cmake_lib() {  # cmake_lib NAME SOURCE_DIR OPTIONS...
  local name="$1" dir="$2"; shift 2
  step "$name-configure" cmake -S "$dir" -B "$work/b-$name" "${cmake_common[@]}" "$@" &&
    step "$name-build" cmake --build "$work/b-$name" -j "$jobs" &&
    step "$name-install" cmake --install "$work/b-$name"
}

build_zlib() {
  local dir; dir=$(src_of "zlib-*")
  # zlib's CMake wants a file Debian's source leaves out; its configure does the job.
  (cd "$dir" && step zlib-configure env CFLAGS="$flags" emconfigure ./configure --static "--prefix=$prefix" &&
    step zlib-build emmake make -j "$jobs" libz.a && step zlib-install emmake make install)
}
build_freetype() {
  # Only what the game's TrueType fonts need: the page weighs less without the other formats'
  # drivers (CFF, Type 1, PCF, BDF, ...), the auto-hinter and the compressed-font readers,
  local dir; dir=$(src_of "freetype-*")
  cat > "$dir/include/freetype/config/ftmodule.h" <<'EOF2'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
EOF2
  # and without what plain TrueType fonts never hold: variations, embedded bitmaps, colour
  # layers, SVG glyphs, PostScript names, BDF properties, WOFF, Mac resource forks. The
  # bytecode interpreter stays: the glyphs are hinted as on the desktop.
  local o
  for o in FT_CONFIG_OPTION_USE_LZW FT_CONFIG_OPTION_USE_ZLIB FT_CONFIG_OPTION_POSTSCRIPT_NAMES \
           FT_CONFIG_OPTION_ADOBE_GLYPH_LIST FT_CONFIG_OPTION_MAC_FONTS FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK \
           FT_CONFIG_OPTION_INCREMENTAL FT_CONFIG_OPTION_SVG TT_CONFIG_OPTION_EMBEDDED_BITMAPS \
           TT_CONFIG_OPTION_COLOR_LAYERS TT_CONFIG_OPTION_POSTSCRIPT_NAMES TT_CONFIG_OPTION_SFNT_NAMES \
           TT_CONFIG_OPTION_BDF TT_CONFIG_OPTION_GX_VAR_SUPPORT; do
    grep -q "^#define $o\b" "$dir/include/freetype/config/ftoption.h" || { say "freetype: no option $o"; return 1; }
    sed -i "s|^#define $o\b|/* #undef $o */|" "$dir/include/freetype/config/ftoption.h"
  done
  cmake_lib freetype "$dir" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
}
build_libzip() {
  # The game only reads archives (the bundles it downloads): no deflating or encrypting, and so
  # none of zlib's compressor in the page.
  local dir; dir=$(src_of "libzip-*")
  (cd "$dir" && step libzip-patch patch -p1 -i "$patches/libzip-read-only.patch")
  cmake_lib libzip "$dir" -DENABLE_COMMONCRYPTO=OFF -DENABLE_GNUTLS=OFF \
    -DENABLE_MBEDTLS=OFF -DENABLE_OPENSSL=OFF -DENABLE_WINDOWS_CRYPTO=OFF -DENABLE_BZIP2=OFF \
    -DENABLE_LZMA=OFF -DENABLE_ZSTD=OFF -DBUILD_TOOLS=OFF -DBUILD_REGRESS=OFF -DBUILD_EXAMPLES=OFF \
    -DBUILD_DOC=OFF "-DZLIB_LIBRARY=$prefix/lib/libz.a" "-DZLIB_INCLUDE_DIR=$prefix/include"
}
build_sdl2() {
  # No threads in the page; no joysticks, haptics, sensors, power, locale or URL opening either:
  # the game uses none of them (video, render, events, timers). No audio: the page's sound is
  # the browser's (platform/web/browser_sound.*). Nor the dummy and offscreen video drivers
  # (only ever used when asked for by name), nor the C library's iconv, whose
  # tables for every legacy encoding weighed some 150 KB (SDL's own converter does UTF-8).
  # No YUV textures either (SDL_internal.h's switch): the game has no video. The software
  # renderer and its blitters stay: the page draws with them where WebGL is slow. But not the
  # blitters from palette pictures (the game's pictures decode to RGB or RGBA, its text to ARGB)
  # nor those to and from 16-bit pixels (no surface of the game has them). No run-length
  # encoded surfaces: SDL encodes only those with a colour key or blended alpha that it is asked
  # to, and the game asks for none (its textures' wish for it never takes).
  local lean="-DSDL_HAVE_YUV=0 -DSDL_HAVE_BLIT_0=0 -DSDL_HAVE_BLIT_1=0 -DSDL_HAVE_BLIT_N_RGB565=0 -DSDL_HAVE_RLE=0"
  local dir; dir=$(src_of "libsdl2-2*")
  # The game draws no points or lines: the software renderer leaves out their blenders, one for
  # each pixel format.
  (cd "$dir" && step sdl2-patch-lines patch -p1 -i "$patches/sdl2-no-software-lines.patch")
  # Nor the special blitters into 8- and 16-bit pixels, from or to 10-bit ones, or with a colour
  # key: the game has none of them, and SDL's generic blitter would still do them.
  (cd "$dir" && step sdl2-patch-blit patch -p1 -i "$patches/sdl2-blit-game-formats.patch")
  # The page's frame is XBGR8888 (a canvas's byte order): its blended rectangles (the fades) take
  # the fast RGB888 fill with red and blue swapped instead of the per-pixel generic one.
  (cd "$dir" && step sdl2-patch patch -p1 -i "$patches/sdl2-xbgr-blend-fill.patch")
  cmake_lib sdl2 "$dir" "-DCMAKE_C_FLAGS_RELEASE=$flags -DNDEBUG $lean" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_SYSTEM_ICONV=OFF \
    -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF -DSDL_AUDIO=OFF
}
sdl_user=("-DSDL2_DIR=$prefix/lib/cmake/SDL2")
build_sdl2_image() {
  local off=()
  for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do off+=("-DSDL2IMAGE_$f=OFF"); done
  cmake_lib sdl2_image "$(src_of "libsdl2-image-*")" "${sdl_user[@]}" -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON "${off[@]}"
}
build_sdl2_ttf() {
  cmake_lib sdl2_ttf "$(src_of "libsdl2-ttf-*")" "${sdl_user[@]}" -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
    "-DFREETYPE_LIBRARY=$prefix/lib/libfreetype.a" "-DFREETYPE_INCLUDE_DIRS=$prefix/include/freetype2"
}
# Independent chains run side by side: SDL2's configure checks are serial and slow.
pids=()
(build_sdl2 && build_sdl2_image) & pids+=($!)
(build_zlib && build_libzip && build_freetype) & pids+=($!)
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
((failed == 0)) || exit 1
build_sdl2_ttf
cp -r /usr/include/nlohmann "$prefix/include/"

printf '%s' "$manifest" > "$prefix/versions.txt"
touch "$prefix/done"
rm -rf "$work"
say "libraries built in $((SECONDS - start)) s"
echo "$prefix"
