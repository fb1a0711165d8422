#!/usr/bin/env bash
# Puts the page together: the linked game (soyroad.js, .wasm, .data) with the page's own files of web/,
# each next to a gzipped copy that the server hands to browsers that take gzip. The service worker's list
# of files carries a version made from their contents, so a new build replaces the cached one.
# Usage: assemble-site.sh BUILD_DIR SITE_DIR
set -euo pipefail
build="$1"
site="$2"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
mkdir -p "$site"
for f in soyroad.js soyroad.wasm soyroad.data icon.png; do
    cp "$build/$f" "$site/$f"
done
for f in index.html manifest.webmanifest; do
    cp "$root/web/$f" "$site/$f"
done
files=(index.html soyroad.js soyroad.wasm soyroad.data manifest.webmanifest icon.png)
version="$(cd "$site" && cat "${files[@]}" | sha1sum | cut -c1-12)"
sed "s/@VERSION@/$version/" "$root/web/sw.js" >"$site/sw.js"
for f in "${files[@]}" sw.js; do
    gzip -9 -n -c "$site/$f" >"$site/$f.gz"
done
echo "soyroad: the page is in $site (version $version)"
