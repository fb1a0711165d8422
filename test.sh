#!/usr/bin/env bash
# Checks the layers of src/ and the layout of the C++ files, builds the game with warnings as errors and runs
# every test with ctest, then builds the browser version and plays it in headless Chromium (tests/web); exits
# non-zero when any of them fails. SOYROAD_WEB=0 leaves the browser version out.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/scripts/setup.sh"
[ "${SOYROAD_WEB:-1}" = 0 ] || soyroad_want_web
soyroad_install_packages
"$SOYROAD_ROOT/scripts/check-layers.sh" >&2
"$SOYROAD_ROOT/scripts/check-format.sh" >&2
SOYROAD_WERROR=ON soyroad_build
if [ "${SOYROAD_WEB:-1}" != 0 ]; then
    soyroad_build_web
    soyroad_web_test_packages
fi
status=0
(cd "$SOYROAD_BUILD" && ctest --output-on-failure --parallel "$(nproc)" "$@") || status=$?
if [ "${SOYROAD_WEB:-1}" != 0 ]; then
    echo "soyroad: the browser version in headless Chromium (tests/web/e2e.mjs)"
    web=0
    SOYROAD_SITE="$SOYROAD_BUILD_WEB/site" node "$SOYROAD_ROOT/tests/web/e2e.mjs" || web=$?
    [ "$web" -eq 0 ] || echo "soyroad: the browser test failed" >&2
    [ "$status" -ne 0 ] || status=$web
fi
exit "$status"
