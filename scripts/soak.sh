#!/usr/bin/env bash
# The soak run: RUNS whole delivery runs headless, played by the autoplay (./scripts/soak.sh [RUNS] [SEED];
# default 100 runs, seed 1), twice side by side on the same seed:
#  - in a build with the address, leak and undefined-behaviour sanitizers (build-asan/): it fails on any
#    report of theirs;
#  - in the game as it ships (build/): it fails when the resident memory grows by more than
#    SOYROAD_SOAK_GROWTH_MB (default 5) from run 10 to the last run. (The sanitized game's own memory
#    figures are printed too, but its allocator keeps the allocation stacks and freed blocks of its own.)
# Either also fails when the autoplay stops before all its runs. The report lines, error output and summary
# are kept in build-asan/soak/ (or $SOYROAD_SOAK_OUT).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
soyroad_install_packages

runs="${1:-100}"
seed="${2:-1}"
growth_limit="${SOYROAD_SOAK_GROWTH_MB:-5}"
jobs="${SOYROAD_JOBS:-4}"
if ! [[ "$runs" =~ ^[0-9]+$ ]] || [ "$runs" -lt 1 ] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
    echo "usage: scripts/soak.sh [RUNS] [SEED]  (RUNS of 1 or more, SEED a whole number)" >&2
    exit 2
fi
# Memory is compared from run 10 on: the first runs fill the caches of pictures, sounds and road pieces.
first_run=10
[ "$runs" -lt "$first_run" ] && first_run=1

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
asan_build="$SOYROAD_ROOT/build-asan"
if [ ! -f "$asan_build/CMakeCache.txt" ]; then
    cmake -S "$SOYROAD_ROOT" -B "$asan_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DSOYROAD_SANITIZE=ON -DSOYROAD_BUILD_TESTS=OFF -DSOYROAD_BUILD_BENCH=OFF >&2
fi
if [ ! -f "$SOYROAD_BUILD/CMakeCache.txt" ]; then
    cmake -S "$SOYROAD_ROOT" -B "$SOYROAD_BUILD" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
fi
cmake --build "$asan_build" --target soyroad --parallel "$jobs" >&2
cmake --build "$SOYROAD_BUILD" --target soyroad --parallel "$jobs" >&2

out="${SOYROAD_SOAK_OUT:-$asan_build/soak}"
mkdir -p "$out"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export SOYROAD_ASSETS="${SOYROAD_ASSETS:-$SOYROAD_ROOT/assets}"

# Every sanitizer report ends the game at once with status 23. The caches that the font and graphics
# libraries keep until the process ends are not leaks of the game.
sanitized_env=(
    "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:exitcode=23:quarantine_size_mb=32:${ASAN_OPTIONS:-}"
    "LSAN_OPTIONS=suppressions=$SOYROAD_ROOT/scripts/lsan-suppressions.txt:exitcode=23:${LSAN_OPTIONS:-}"
    "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1:exitcode=23:${UBSAN_OPTIONS:-}"
)

# play NAME PROGRAM [ENV...]: the runs on a fresh data directory; the exit status goes to NAME.status.
play() {
    local name="$1" program="$2"
    shift 2
    mkdir -p "$scratch/$name"
    local status=0
    env "$@" "$program" --headless --autoplay "$runs" --seed "$seed" --data-dir "$scratch/$name" --cloud none \
        >"$out/$name.jsonl" 2>"$out/$name.stderr.txt" || status=$?
    echo "$status" >"$out/$name.status"
}

echo "soak: $runs runs, seed $seed, in $asan_build/soyroad and $SOYROAD_BUILD/soyroad" >&2
start=$(date +%s)
play sanitized "$asan_build/soyroad" "${sanitized_env[@]}" &
play plain "$SOYROAD_BUILD/soyroad" &
wait
seconds=$(($(date +%s) - start))

rss_of_run() { grep "^{\"run\":$2," "$out/$1.jsonl" | grep -o '"rss_mb":[0-9.]*' | cut -d: -f2 || true; }
played() { grep -c '^{"run":' "$out/$1.jsonl" || true; }

failed=0
summary="soak: $runs runs of seed $seed, both builds side by side, in ${seconds}s"
for name in sanitized plain; do
    status="$(cat "$out/$name.status")"
    count="$(played "$name")"
    completed="$(grep -c '"completed":true' "$out/$name.jsonl" || true)"
    first="$(rss_of_run "$name" "$first_run")"
    last="$(rss_of_run "$name" "$count")"
    peak="$(tail -n 1 "$out/$name.jsonl" | grep -o '"peak_rss_mb":[0-9.]*' | cut -d: -f2 || true)"
    summary+=$'\n'"soak: $name: $count of $runs runs played ($completed to the finish), exit status $status"
    if [ -n "$first" ] && [ -n "$last" ]; then
        growth=$(awk -v a="$first" -v b="$last" 'BEGIN { printf "%.1f", b - a }')
        summary+="; resident memory ${first} MB at run $first_run, ${last} MB at run $count"
        summary+=" (growth ${growth} MB), peak ${peak:-?} MB"
    fi
    if [ "$status" -ne 0 ] || [ "$count" -ne "$runs" ]; then
        summary+=$'\n'"soak: $name: FAILED; its last words:"$'\n'"$(tail -n 40 "$out/$name.stderr.txt")"
        failed=1
    fi
done
reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: [A-Za-z]*Sanitizer' \
    "$out/sanitized.stderr.txt" || true)
summary+=$'\n'"soak: $reports sanitizer report lines"
[ "$reports" -gt 0 ] && failed=1
growth="$(awk -v a="$(rss_of_run plain "$first_run")" -v b="$(rss_of_run plain "$runs")" \
    'BEGIN { if (a == "" || b == "") print "none"; else printf "%.1f", b - a }')"
if [ "$growth" = "none" ] || awk -v g="$growth" -v l="$growth_limit" 'BEGIN { exit !(g > l) }'; then
    summary+=$'\n'"soak: the plain game's memory is not flat from run $first_run (growth $growth MB, limit $growth_limit MB)"
    failed=1
fi
if [ "$failed" -ne 0 ]; then summary+=$'\n'"soak: FAILED"; else summary+=$'\n'"soak: passed"; fi
echo "$summary" | tee "$out/summary.txt"
exit "$failed"
