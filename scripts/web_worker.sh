#!/usr/bin/env bash
# Writes the site's service worker from its template: every file the site serves with the
# hash of its contents (a subresource-integrity value), and a version that is a hash of them
# all, so any change makes a new cache.
#   web_worker.sh TEMPLATE SITE_FOLDER
set -euo pipefail
template="$1" site="$2"
cd "$site"
mapfile -t files < <(find . -type f ! -name sw.js ! -name '*.gz' -printf '%P\n' | LC_ALL=C sort)
version=$(cat "${files[@]}" | sha256sum | cut -c1-12)
integrity() { echo "sha256-$(openssl dgst -sha256 -binary "$1" | base64 -w0)"; }
list="\"./\": \"$(integrity index.html)\""
for f in "${files[@]}"; do list+=", \"./$f\": \"$(integrity "$f")\""; done
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$template" > sw.js
