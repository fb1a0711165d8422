#!/usr/bin/env bash
# The soak run: builds the game with the address, leak and undefined-behaviour sanitizers into build-asan/,
# plays RUNS whole delivery runs headless (./scripts/soak.sh [RUNS] [SEED], default 100 runs, seed 1) and
# fails when a sanitizer reports anything, when the autoplay stops early, or when the resident memory grows
# by more than SOYROAD_SOAK_GROWTH_MB (default 5) from run 10 to the last run. It prints a summary; the game's
# report lines, its error output and the summary are kept in build-asan/soak/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
soyroad_install_packages

runs="${1:-100}"
seed="${2:-1}"
growth_limit="${SOYROAD_SOAK_GROWTH_MB:-5}"
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 1 ] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/soak.sh [RUNS] [SEED]  (RUNS of 1 or more, SEED a whole number)" >&2
    exit 2
fi
# Memory is compared from run 10 on (the first runs fill the caches of pictures, sounds and road pieces).
first_run=10
[ "$runs" -lt "$first_run" ] && first_run=1

asan_build="$SOYROAD_ROOT/build-asan"
if [ ! -f "$asan_build/CMakeCache.txt" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    cmake -S "$SOYROAD_ROOT" -B "$asan_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSOYROAD_SANITIZE=ON -DSOYROAD_BUILD_TESTS=OFF -DSOYROAD_BUILD_BENCH=OFF >&2
fi
cmake --build "$asan_build" --target soyroad --parallel "${SOYROAD_JOBS:-4}" >&2

out="$asan_build/soak"
mkdir -p "$out"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
lines="$out/runs.jsonl"
errors="$out/stderr.txt"

# Every report stops the game at once with a non-zero status. The allocator's quarantine of freed memory is
# kept small, so that it is full after the first runs and does not read as growth; the caches that the font
# and graphics libraries keep until the process ends are not leaks of the game.
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:exitcode=23:quarantine_size_mb=32:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$SOYROAD_ROOT/scripts/lsan-suppressions.txt:exitcode=23:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:exitcode=23:${UBSAN_OPTIONS:-}"
export SOYROAD_ASSETS="${SOYROAD_ASSETS:-$SOYROAD_ROOT/assets}"

echo "soak: $runs runs, seed $seed, under the sanitizers ($asan_build/soyroad)" >&2
start=$(date +%s)
status=0
"$asan_build/soyroad" --headless --autoplay "$runs" --seed "$seed" --data-dir "$data" --cloud none \
    >"$lines" 2>"$errors" || status=$?
seconds=$(($(date +%s) - start))

rss_of_run() { grep -o "^{\"run\":$1,.*" "$lines" | grep -o '"rss_mb":[0-9.]*' | cut -d: -f2; }
played=$(grep -c '^{"run":' "$lines" || true)
completed=$(grep -c '"completed":true' "$lines" || true)
reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: (Address|Leak|UndefinedBehavior)Sanitizer' \
    "$errors" || true)
rss_first="$(rss_of_run "$first_run")"
rss_last="$(rss_of_run "$played")"
peak="$(tail -n 1 "$lines" | grep -o '"peak_rss_mb":[0-9.]*' | cut -d: -f2 || true)"

failed=0
summary="soak: $played of $runs runs played ($completed delivered to the finish) in ${seconds}s; exit status $status"
[ "$status" -ne 0 ] && failed=1
[ "$played" -ne "$runs" ] && failed=1
if [ "$reports" -gt 0 ]; then
    summary+=$'\n'"soak: $reports sanitizer report lines in $errors"
    failed=1
fi
if [ -n "$rss_first" ] && [ -n "$rss_last" ]; then
    growth=$(awk -v a="$rss_first" -v b="$rss_last" 'BEGIN { printf "%.1f", b - a }')
    summary+=$'\n'"soak: resident memory ${rss_first} MB at run $first_run, ${rss_last} MB at run $played"
    summary+=" (growth ${growth} MB, limit ${growth_limit} MB); peak ${peak:-?} MB"
    if awk -v g="$growth" -v l="$growth_limit" 'BEGIN { exit !(g > l) }'; then
        summary+=$'\n'"soak: memory is not flat"
        failed=1
    fi
else
    summary+=$'\n'"soak: no memory figures (the runs did not get that far)"
    failed=1
fi
if [ "$failed" -ne 0 ]; then
    summary+=$'\n'"soak: FAILED; the game's last words:"$'\n'"$(tail -n 30 "$errors")"
else
    summary+=$'\n'"soak: passed"
fi
echo "$summary" | tee "$out/summary.txt"
exit "$failed"
