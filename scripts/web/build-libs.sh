#!/usr/bin/env bash
# Builds the libraries the browser version links with (SDL2, Bullet, FreeType, SQLite, pugixml) for wasm
# from Debian's own source packages, once, into a cache folder keyed by their versions; the header-only
# ones (glm, nlohmann-json, stb) are copied from /usr/include. Prints the prefix on stdout. Later builds
# and fresh clones on the same machine reuse the cache.
set -euo pipefail

HERE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
JOBS="${SOYROAD_JOBS:-$(nproc)}"
export NODE_PATH=/usr/share/nodejs

# Source packages and the installed -dev package whose version names the source version.
SOURCES=(libsdl2:libsdl2-dev bullet:libbullet-dev freetype:libfreetype-dev sqlite3:libsqlite3-dev
    pugixml:libpugixml-dev)

key="$(dpkg-query -W -f='${Version}' emscripten)"
for entry in "${SOURCES[@]}"; do
    key+="_$(dpkg-query -W -f='${Version}' "${entry#*:}")"
done
# Raise this with any change of the build settings below: a new cache is built.
RECIPE=1
key+="_r$RECIPE"
key="$(echo "$key" | tr -c 'A-Za-z0-9._\n-' '_')"
CACHE="${XDG_CACHE_HOME:-$HOME/.cache}/soyroad"
PREFIX="$CACHE/wasm-$key"

if [ -f "$PREFIX/.complete" ]; then
    echo "$PREFIX"
    exit 0
fi

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)

# Debian's source packages need deb-src lines for the release's suites.
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    echo "soyroad: adding deb-src lines for Debian's source packages" >&2
    "${as_root[@]}" tee /etc/apt/sources.list.d/soyroad-deb-src.sources >/dev/null <<'SRC'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    "${as_root[@]}" apt-get update -q >&2
fi

WORK="$CACHE/src-$key"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK" "$PREFIX/include" "$PREFIX/lib"
cd "$WORK"
names=()
for entry in "${SOURCES[@]}"; do names+=("${entry%%:*}=$(dpkg-query -W -f='${Version}' "${entry#*:}")"); done
echo "soyroad: fetching Debian sources ${names[*]}" >&2
apt-get source -q "${names[@]}" >&2

srcdir() { find "$WORK" -maxdepth 1 -type d -name "$1-*" | head -n1; }
cmake_lib() {
    local name="$1" src="$2"; shift 2
    echo "soyroad: building $name for wasm" >&2
    emcmake cmake -S "$src" -B "$WORK/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF "$@" >&2
    cmake --build "$WORK/build-$name" --parallel "$JOBS" >&2
    cmake --install "$WORK/build-$name" >&2
}

cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF \
    -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
cmake_lib bullet "$(srcdir bullet)" -DUSE_DOUBLE_PRECISION=OFF -DBUILD_EXTRAS=OFF -DBUILD_CPU_DEMOS=OFF \
    -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF -DINSTALL_LIBS=ON -DINSTALL_CMAKE_FILES=OFF
cmake_lib freetype "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF

echo "soyroad: building sqlite3 for wasm" >&2
sq="$(srcdir sqlite3)"
(cd "$sq" && ./configure --disable-tcl >&2 && make sqlite3.c >&2)
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -c "$sq/sqlite3.c" -o "$WORK/sqlite3.o"
emar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite3.o"
cp "$sq/sqlite3.h" "$PREFIX/include/"
[ -f "$sq/sqlite3ext.h" ] && cp "$sq/sqlite3ext.h" "$PREFIX/include/"

# Header-only libraries: only their own folders, never /usr/include itself (glibc's headers live there).
cp -r /usr/include/glm /usr/include/nlohmann "$PREFIX/include/"
cp -r /usr/include/stb "$PREFIX/include/"

touch "$PREFIX/.complete"
rm -rf "$WORK"
echo "$PREFIX"
