#!/usr/bin/env bash
# Fails when a tracked C++ file of the repository differs from the layout of .clang-format, and names each such
# file; `clang-format -i FILE` lays one out. Installs clang-format when it is missing.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
SOYROAD_PACKAGES=(clang-format)
soyroad_install_packages
cd "$SOYROAD_ROOT"

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
if ! output="$(clang-format --dry-run -Werror "${files[@]}" 2>&1)"; then
    mapfile -t differ < <(grep -oE '^[^:]+\.(cpp|h):[0-9]+:[0-9]+: error' <<< "$output" | cut -d: -f1 | sort -u)
    [ ${#differ[@]} -gt 0 ] || { echo "$output" >&2; exit 1; }
    printf '%s\n' "${differ[@]}" >&2
    echo "check-format: ${#differ[@]} of ${#files[@]} files differ from .clang-format (clang-format -i FILE)" >&2
    exit 1
fi
echo "check-format: all ${#files[@]} files follow .clang-format"
