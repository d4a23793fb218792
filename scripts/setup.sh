#!/usr/bin/env bash
# Installs the Debian packages the game, its tools and its tests need.
# Idempotent: when everything is present it only checks and returns.
#   setup.sh            everything: the game, its tests (the browser's too), benchmarks, fuzzers
#                       and its package
#   setup.sh --game     only what building and running the game needs
#   setup.sh --package  the game and what making and checking its Debian package needs
#   setup.sh --web      only what building, serving and testing the browser game needs
#   setup.sh --figures  everything, plus what bench/desktop_figures.sh needs (Xvfb, X test
#                       tools and the peer game it is measured beside, Debian's sgt-puzzles)
set -euo pipefail

# The browser build: Debian's emscripten; the sources of its libraries come through apt
# (dpkg-dev unpacks them), fonttools cuts the font (python3-brotli packs it as WOFF2),
# vorbis-tools encodes the sounds, advancecomp recompresses the art, terser shortens the glue
# script, and the page is tested in Debian's chromium, driven from node.
web_packages=(emscripten nodejs chromium dpkg-dev fonttools python3-brotli vorbis-tools advancecomp terser nlohmann-json3-dev
              cmake ninja-build build-essential python3)
packages=(
  build-essential cmake pkg-config ninja-build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev libcurl4-openssl-dev libzip-dev nlohmann-json3-dev
  fonts-dejavu-core xdg-utils
)
# The package: build flags and shared-library dependencies (dpkg-dev), the manual page, the checks.
# librsvg2-bin renders the icons (scripts/render_icons.sh), pngquant reduces the web app's
# screenshots (scripts/web_screenshots.sh).
packaging=(dpkg-dev help2man lintian desktop-file-utils appstream librsvg2-bin pngquant)
case "${1:-}" in
  --game) ;;
  --package) packages+=("${packaging[@]}") ;;
  --web) packages=("${web_packages[@]}") ;;
  *) packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev sqlite3 "${packaging[@]}"
                "${web_packages[@]}") ;;
esac
if [[ "${1:-}" == "--figures" ]]; then
  packages+=(xvfb xauth xdotool libx11-dev libxdamage-dev libxtst-dev sgt-puzzles)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Debian's nodejs comes without npm; a node from elsewhere may bring its own.
if [[ "${1:-}" != "--game" && "${1:-}" != "--package" ]] && ! command -v npm > /dev/null; then missing+=(npm); fi

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: all packages present"
fi
