#!/usr/bin/env bash
# Checks the layers of src/, builds the game with warnings as errors and runs every test with ctest; exits with
# the first failure's status.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
soyroad_install_packages
"$SOYROAD_ROOT/scripts/check-layers.sh" >&2
SOYROAD_WERROR=ON soyroad_build
cd "$SOYROAD_BUILD"
exec ctest --output-on-failure --parallel "$(nproc)" "$@"
