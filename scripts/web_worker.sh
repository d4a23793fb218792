#!/usr/bin/env bash
# Writes the site's service worker from its template: the list of every file the site
# serves and a version that is a hash of their contents, so any change makes a new cache.
#   web_worker.sh TEMPLATE SITE_FOLDER
set -euo pipefail
template="$1" site="$2"
cd "$site"
mapfile -t files < <(find . -type f ! -name sw.js ! -name '*.gz' -printf '%P\n' | LC_ALL=C sort)
version=$(cat "${files[@]}" | sha256sum | cut -c1-12)
list=$(printf '"./%s",' "${files[@]}")
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|\"./\",${list%,}|" "$template" > sw.js
