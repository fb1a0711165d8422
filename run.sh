#!/usr/bin/env bash
# Builds the game if needed and starts it; every argument is passed on to soyroad.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
soyroad_install_packages
soyroad_build
exec "$SOYROAD_BUILD/soyroad" "$@"
