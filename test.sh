#!/usr/bin/env bash
# Builds the game and runs every test with ctest; exits with ctest's status.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
soyroad_install_packages
soyroad_build
cd "$SOYROAD_BUILD"
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
