#!/usr/bin/env bash
# Runs every fuzz target of fuzz/ for a bounded time (default 60 s each; ./scripts/fuzz.sh 300 for longer).
# Builds them with clang into build-fuzz/, seeds each corpus from real files (the game's tables, the progress
# files and cloud saves the game itself writes during a short delivery run, and the replies of a real Redis
# server it saved to) and stops with status 1 when a target finds a crash, a hang, a leak or runs out of
# memory; the input is kept in build-fuzz/crashes/ and should become a regression test.
# SOYROAD_JOBS (default: every core) caps the cores used, for the builds and for the targets run side by side.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
SOYROAD_PACKAGES+=(clang libclang-rt-14-dev)
soyroad_install_packages
soyroad_build # the game itself writes the seed files

seconds="${1:-60}"
fuzz_build="$SOYROAD_ROOT/build-fuzz"
if [ ! -f "$fuzz_build/build.ninja" ] && [ ! -f "$fuzz_build/Makefile" ]; then
    generator=()
    command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
    CC=clang CXX=clang++ cmake -S "$SOYROAD_ROOT" -B "$fuzz_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
        -DSOYROAD_FUZZ=ON -DSOYROAD_BUILD_TESTS=OFF -DSOYROAD_BUILD_BENCH=OFF >&2
fi
targets=()
for source in "$SOYROAD_ROOT"/fuzz/*.cpp; do
    targets+=("soyroad_fuzz_$(basename "$source" .cpp)")
done
cmake --build "$fuzz_build" --parallel "$SOYROAD_JOBS" --target "${targets[@]}" >&2

# Seeds: real files of each kind.
seeds="$fuzz_build/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/ProgressFileFuzz" "$seeds/XmlTablesFuzz" "$seeds/CloudSnapshotFuzz"
cp "$SOYROAD_ROOT"/assets/*.xml "$seeds/XmlTablesFuzz/"
scratch="$(mktemp -d)"
redis_pid=""
cleanup() {
    if [ -n "$redis_pid" ]; then kill "$redis_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

# One short delivery run, driven by the autopilot to its paid result, so that the board and the cloud save
# are written as a player's would be.
deliver() { # deliver PROFILE CLOUD
    "$SOYROAD_BUILD/soyroad" --headless --seed 7 --frames 20000 --data-dir "$1" --cloud "$2" --scene TrackScene \
        --autopilot --mission-def OneWay,Grass,40,1,0,0,0 --bench "$1/figures.json" >/dev/null 2>&1 || true
}
mkdir -p "$scratch/profile" "$scratch/cloud"
deliver "$scratch/profile" "dir:$scratch/cloud"
cp "$scratch"/profile/*.dat "$seeds/ProgressFileFuzz/" 2>/dev/null || true
for save in "$scratch"/cloud/*.json; do
    [ -f "$save" ] || continue
    cp "$save" "$seeds/CloudSnapshotFuzz/cloud-file.json"
    # The owned cars, as the JSON array the save holds under "availableCars".
    sed -n 's/^ *"string": "\(\[.*\]\)"$/\1/p' "$save" | sed 's/\\"/"/g' | head -n 1 >"$seeds/CloudSnapshotFuzz/car-list.json"
done

# The same run saving to a real Redis server on loopback: the server's reply with the whole save, its change
# notices as a listener receives them, and the address the game was given.
if command -v redis-server >/dev/null 2>&1; then
    port=$((20000 + RANDOM % 20000))
    redis-server --port "$port" --bind 127.0.0.1 --save "" --appendonly no --dir "$scratch" >/dev/null 2>&1 &
    redis_pid=$!
    for _ in $(seq 50); do
        (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
        sleep 0.1
    done
    hash="soyroad:cloud:player"
    channel="$hash:changes"
    resp() { # the arguments as one Redis command
        printf '*%d\r\n' "$#"
        for arg in "$@"; do printf '$%d\r\n%s\r\n' "${#arg}" "$arg"; done
    }
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        exec 4<>"/dev/tcp/127.0.0.1/$port"
        resp SUBSCRIBE "$channel" >&4
        timeout 60 cat <&4 >"$seeds/CloudSnapshotFuzz/redis-notices.resp" &
        listener=$!
        address="redis://127.0.0.1:$port"
        mkdir -p "$scratch/redis-profile"
        deliver "$scratch/redis-profile" "$address"
        printf '%s' "$address" >"$seeds/CloudSnapshotFuzz/cloud-address.txt"
        sleep 0.5
        kill "$listener" 2>/dev/null || true
        exec 4>&-
        exec 5<>"/dev/tcp/127.0.0.1/$port"
        resp HGETALL "$hash" >&5
        timeout 1 cat <&5 >"$seeds/CloudSnapshotFuzz/redis-save.resp" || true
        exec 5>&-
    fi
fi
find "$seeds" -type f -empty -delete

# The targets run side by side, as many at once as SOYROAD_JOBS allows.
mkdir -p "$fuzz_build/crashes"
status=0
running=()
finish() { # waits for the oldest running target and notes its outcome
    local entry="${running[0]}"
    running=("${running[@]:1}")
    if ! wait "${entry%%:*}"; then
        echo "fuzz: ${entry#*:} found a fault; see $fuzz_build/${entry#*:}.log and $fuzz_build/crashes/" >&2
        status=1
    fi
}
for target in "${targets[@]}"; do
    name="${target#soyroad_fuzz_}"
    corpus="$fuzz_build/corpus/$name"
    mkdir -p "$corpus"
    while [ "${#running[@]}" -ge "$SOYROAD_JOBS" ]; do finish; done
    echo "fuzz: $name for ${seconds}s" >&2
    "$fuzz_build/$target" "$corpus" "$seeds/$name" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$fuzz_build/crashes/$name-" \
        >"$fuzz_build/$name.log" 2>&1 &
    running+=("$!:$name")
done
while [ "${#running[@]}" -gt 0 ]; do finish; done
for target in "${targets[@]}"; do
    name="${target#soyroad_fuzz_}"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$fuzz_build/$name.log")"
    speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$fuzz_build/$name.log")"
    echo "fuzz: $name: ${runs:-?} runs in ${seconds}s, ${speed:-?} per second" >&2
done
exit "$status"
