#!/usr/bin/env bash
# Installs the Debian packages the game builds and runs with (those still missing), then configures
# and builds into build/. Sourced by run.sh and test.sh.
set -euo pipefail

SOYROAD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SOYROAD_BUILD="${SOYROAD_BUILD:-$SOYROAD_ROOT/build}"
# Cores the builds may use (a shared machine sets fewer).
SOYROAD_JOBS="${SOYROAD_JOBS:-$(nproc)}"

SOYROAD_PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri libegl-mesa0
    libbullet-dev libglm-dev libpugixml-dev nlohmann-json3-dev libsqlite3-dev
    libfreetype-dev libfontconfig-dev
    fonts-comfortaa fonts-dejavu-core fonts-wqy-microhei fonts-fork-awesome
    libstb-dev libcurl4-openssl-dev
    libgtest-dev libgmock-dev libbenchmark-dev redis-server redis-tools
    xdg-utils
)

soyroad_install_packages() {
    local missing=()
    for pkg in "${SOYROAD_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "soyroad: installing missing packages: ${missing[*]}" >&2
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            as_root=(sudo)
        else
            echo "soyroad: these Debian packages are missing and neither root nor sudo is available:" >&2
            echo "  ${missing[*]}" >&2
            echo "Install them with apt-get as root, then run this again." >&2
            exit 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q >&2 || true
    if ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}" >&2; then
        echo "soyroad: apt-get could not install: ${missing[*]}" >&2
        exit 1
    fi
}

# Configures build/ when it is new and builds it. With SOYROAD_WERROR=ON (./test.sh, CI) warnings are errors: an
# existing build/ is switched over to that; a player's ./run.sh leaves the setting as it finds it.
soyroad_build() {
    local generator=() werror=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    [ "${SOYROAD_WERROR:-}" = ON ] && werror=(-DSOYROAD_WERROR=ON)
    if [ ! -f "$SOYROAD_BUILD/CMakeCache.txt" ]; then
        cmake -S "$SOYROAD_ROOT" -B "$SOYROAD_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${werror[@]}" >&2
    elif [ ${#werror[@]} -gt 0 ] && ! grep -q '^SOYROAD_WERROR:BOOL=ON$' "$SOYROAD_BUILD/CMakeCache.txt"; then
        cmake -S "$SOYROAD_ROOT" -B "$SOYROAD_BUILD" "${werror[@]}" >&2
    fi
    cmake --build "$SOYROAD_BUILD" --parallel "$SOYROAD_JOBS" >&2
}
