#!/usr/bin/env bash
# Builds the game if needed and starts it; every argument is passed on to soyroad.
# ./run.sh --web [--port N] [--host ADDR] builds the browser version instead and serves it (default
# http://127.0.0.1:8080/; --host 0.0.0.0 lets a phone on the same network open it).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
if [ "${1:-}" = "--web" ]; then
    shift
    port=8080
    host=127.0.0.1
    while [ $# -gt 0 ]; do
        case "$1" in
        --port) port="${2:?--port needs a number}"; shift 2 ;;
        --host) host="${2:?--host needs an address}"; shift 2 ;;
        *) echo "soyroad: ./run.sh --web takes --port N and --host ADDR, not $1" >&2; exit 2 ;;
        esac
    done
    soyroad_want_web
    soyroad_install_packages
    soyroad_build
    soyroad_build_web
    exec python3 "$SOYROAD_ROOT/scripts/web/serve.py" --dir "$SOYROAD_BUILD_WEB/site" --port "$port" --host "$host"
fi
soyroad_install_packages
soyroad_build
exec "$SOYROAD_BUILD/soyroad" "$@"
