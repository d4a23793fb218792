#!/usr/bin/env bash
# Builds the browser peer the page is measured beside (bench/web_figures.mjs): Net from
# Debian's sgt-puzzles source, with Debian's emscripten at -Os (MinSizeRel), its page made by
# the source's own html/jspage.pl. No source change.
# The result is cached outside the clone, in
#   ${XDG_CACHE_HOME:-~/.cache}/brindlemoor/web-peer-<key>/   (index.html, net.js, net.wasm)
# where <key> hashes the sgt-puzzles version, the emscripten version and this script; a later
# run with the same key only prints the folder. Prints that folder on standard output, the rest
# of its talk goes to standard error. The source comes through the private apt configuration
# scripts/web_deps.sh keeps (run it first; scripts/web.sh does).
#   web_peer.sh
set -euo pipefail

say() { echo "web_peer: $*" >&2; }

root="${XDG_CACHE_HOME:-$HOME/.cache}/brindlemoor"
apt_dir="$root/web-apt"
[[ -d "$apt_dir/sources" ]] || { say "no $apt_dir: run scripts/web_deps.sh first"; exit 1; }
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")

version=$(apt-cache "${apt_opts[@]}" showsrc sgt-puzzles 2>/dev/null | awk '/^Version:/ { print $2 }' | sort -V | tail -n 1)
[[ -n "$version" ]] || { say "no source package sgt-puzzles in the index"; exit 1; }
emcc_version=$(emcc --version | sed -n 1p)
key=$( (printf 'sgt-puzzles=%s\nemcc=%s\n' "$version" "$emcc_version"; cat "$0") | sha256sum | cut -c1-16)
site="$root/web-peer-$key"
if [[ -f "$site/done" ]]; then
  say "the peer's page is cached in $site"
  echo "$site"
  exit 0
fi

say "building Net $version into $site"
work="$root/web-peer-build-$key"
rm -rf "$work" "$site"
mkdir -p "$work" "$site"
(cd "$work" && apt-get "${apt_opts[@]}" source -qq "sgt-puzzles=$version" > "$work/fetch.log" 2>&1) ||
  { cat "$work/fetch.log" >&2; say "cannot fetch the source of sgt-puzzles"; exit 1; }
src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name "sgt-puzzles-*" -print -quit)

# emcc links at -Os only with Debian's node modules (acorn, terser) in reach.
export NODE_PATH=/usr/share/nodejs
step() {
  local name="$1"; shift
  if ! "$@" > "$work/$name.log" 2>&1; then
    tail -n 40 "$work/$name.log" >&2
    say "$name failed (log: $work/$name.log)"
    exit 1
  fi
}
step configure emcmake cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=MinSizeRel
step build make -C "$work/build" -j "${BM_JOBS:-4}" net
# jspage.pl writes the page into the folder it runs in.
(cd "$work" && step page perl "$src/html/jspage.pl" --jspath=./ /dev/null "$src/html/net.html")
cp "$work/net.html" "$site/index.html"
cp "$work/build/net.js" "$work/build/net.wasm" "$site/"
touch "$site/done"
rm -rf "$work"
say "done"
echo "$site"
