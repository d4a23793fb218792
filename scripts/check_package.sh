#!/usr/bin/env bash
# check_package.sh DEB: the package as a player gets it. lintian finds no error or warning; the
# desktop entry and the AppStream metainfo validate, and the entry's program and icon are in the
# package; the program unpacked into a temporary root (dpkg-deb -x) runs headless with no --assets
# or --levels, reaches the game screen and takes a screenshot, reading the data it was unpacked
# with and the system's font.
set -euo pipefail
deb=${1:?usage: check_package.sh DEB}
fail() { echo "check_package: $*" >&2; exit 1; }

echo "-- lintian"
status=0
report=$(lintian --fail-on error,warning "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" | sed 's/^/   /' || true
((status == 0)) || fail "lintian reports errors or warnings"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"

echo "-- desktop entry and metainfo"
entry=$(ls "$root"/unpacked/usr/share/applications/*.desktop)
desktop-file-validate "$entry" || fail "desktop-file-validate: $entry"
appstreamcli validate --no-net --pedantic "$root"/unpacked/usr/share/metainfo/*.metainfo.xml ||
  fail "appstreamcli validate"
program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
[[ -x "$root/unpacked$program" ]] || fail "the entry's program $program is not in the package"
icon=$(sed -n 's/^Icon=//p' "$entry")
for size in 48x48 64x64 128x128 256x256 512x512; do
  [[ -s "$root/unpacked/usr/share/icons/hicolor/$size/apps/$icon.png" ]] || fail "no $size icon '$icon'"
done
[[ -s "$root/unpacked/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon '$icon'"
[[ -s "$root/unpacked/usr/share/man/man6/brindlemoor.6.gz" ]] || fail "no manual page"

echo "-- dependencies"
# What the program loads at run time rather than links: dpkg-shlibdeps does not see these.
depends=$(dpkg-deb -f "$deb" Depends)
for p in libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libcurl4 libzip4 libsdl2-ttf-2.0-0 libsqlite3-0; do
  grep -qE "(^|, )$p( |,|$)" <<<"$depends" || fail "Depends lacks $p: $depends"
done

echo "-- the unpacked game, headless"
# run TREE: the program of TREE opens the game screen, draws it (which reads the font) and dumps
# its state, whose recorded log lines say what it could not read.
run() {
  printf 'frames 2\nwait 1\nscreenshot %s\ndump %s\n' "$root/game.png" "$root/dump.json" > "$root/script"
  rm -f "$root/dump.json" "$root/game.png"
  env -u DISPLAY SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy "$1$program" --headless --start-scene 1 \
    --screen 540x960 --script "$root/script" 2> "$root/log" || { cat "$root/log"; fail "$1$program failed"; }
}
run "$root/unpacked"
grep -q '"scene": 1' "$root/dump.json" || fail "the game screen did not open"
[[ "$(head -c 8 "$root/game.png" | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || fail "no screenshot"
! grep -E '"text": "(text: no font|sprites: |sprite |level list )' "$root/dump.json" ||
  fail "the unpacked game misses its data or the font of fonts-dejavu-core"
# Moved elsewhere, the tree still reads its own data: without one level list, the log names the
# list at the new place.
mv "$root/unpacked" "$root/moved"
rm "$root/moved/usr/share/games/brindlemoor/levels/5x5.txt"
run "$root/moved"
grep -q "level list $root/moved/usr/share/games/brindlemoor/levels/5x5.txt" "$root/dump.json" ||
  fail "the moved tree did not read its own data"

echo "check_package: $(basename "$deb") passes; installed size $(dpkg-deb -f "$deb" Installed-Size) KiB"
